// The page's words at the program's end: sentences for a person, with no
// exit status, and how to start the program again.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { endMessage } from '../../../web/endMessage.js';

test('the program\'s end in sentences', () => {
  const cases = [
    ['a quit', [], 0, 'Press', 'The program has ended. Press Enter to start it again.'],
    ['an error', ['cantoplex: error 5: Illegal function call'], 1, 'Press',
      'The program stopped with error 5: Illegal function call. Press Enter to start it again.'],
    ['an error where there is no keyboard', ['cantoplex: error 61: Disk full'], 1, 'Tap',
      'The program stopped with error 61: Disk full. Tap Enter to start it again.'],
    ['a file left incomplete, then the error', [
      'cantoplex: a file on channel 1 could not be completed: Disk full', 'cantoplex: error 61: Disk full'], 1, 'Press',
    'A file on channel 1 could not be completed: Disk full. The program stopped with error 61: Disk full. ' +
      'Press Enter to start it again.'],
    ['a failure that told nothing', [], 1, 'Press', 'The program stopped because of an error. Press Enter to start it again.'],
    ['a line with its own full stop', ['The files are kept in memory only.'], 0, 'Press',
      'The files are kept in memory only. The program has ended. Press Enter to start it again.'],
  ];
  for (const [what, told, status, key, expected] of cases) assert.equal(endMessage(told, status, key), expected, what);
});
