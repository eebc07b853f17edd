// The page's key events in the PC's terms: what each becomes, as a table.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { describeKey, describeKeyName, holdsBackBrowser, isBrowserKey } from '../../../web/keys.js';

function keyEvent({ key, code, shift = false, ctrl = false, alt = false, meta = false, altGraph = false, capsLock = false }) {
  return {
    key, code, shiftKey: shift, ctrlKey: ctrl, altKey: alt, metaKey: meta,
    getModifierState: (name) => (name === 'AltGraph' && altGraph) || (name === 'CapsLock' && capsLock),
  };
}

const Cases = [
  // Characters follow the layout, after Shift and AltGr.
  ['a letter', { key: 'a', code: 'KeyA' }, 'C a'],
  ['a capital', { key: 'A', code: 'KeyA', shift: true }, 'C A'],
  ['a shifted sign', { key: '!', code: 'Digit1', shift: true }, 'C !'],
  ['a letter of a French layout', { key: 'é', code: 'Digit2' }, 'C é'],
  ['a German layout\'s Z where a US Y is', { key: 'z', code: 'KeyY' }, 'C z'],
  ['AltGr reported as Ctrl+Alt', { key: '@', code: 'KeyQ', ctrl: true, alt: true, altGraph: true }, 'C @'],
  ['AltGr+ß typing a backslash', { key: '\\', code: 'Minus', ctrl: true, alt: true, altGraph: true }, 'C \\'],
  // Ctrl and Alt take the key's own letter, whatever Shift or the script.
  ['Ctrl+C', { key: 'c', code: 'KeyC', ctrl: true }, 'Cc c'],
  ['Ctrl+Shift+C', { key: 'C', code: 'KeyC', ctrl: true, shift: true }, 'Cc c'],
  ['Ctrl with a Cyrillic layout', { key: 'с', code: 'KeyC', ctrl: true }, 'Cc c'],
  ['Alt+1', { key: '1', code: 'Digit1', alt: true }, 'Ca 1'],
  ['Ctrl+Shift+2', { key: '@', code: 'Digit2', ctrl: true, shift: true }, 'Cc 2'],
  ['Ctrl+]', { key: ']', code: 'BracketRight', ctrl: true }, 'Cc ]'],
  // Named keys with their modifiers.
  ['F1', { key: 'F1', code: 'F1' }, 'K F1'],
  ['Shift+F1', { key: 'F1', code: 'F1', shift: true }, 'Ks F1'],
  ['Ctrl+F5', { key: 'F5', code: 'F5', ctrl: true }, 'Kc F5'],
  ['Alt+F10', { key: 'F10', code: 'F10', alt: true }, 'Ka F10'],
  ['F12', { key: 'F12', code: 'F12' }, 'K F12'],
  ['Enter', { key: 'Enter', code: 'Enter' }, 'K Enter'],
  ['the keypad\'s Enter', { key: 'Enter', code: 'NumpadEnter' }, 'K Enter'],
  ['Esc', { key: 'Escape', code: 'Escape' }, 'K Esc'],
  ['Shift+Tab', { key: 'Tab', code: 'Tab', shift: true }, 'Ks Tab'],
  ['Backspace', { key: 'Backspace', code: 'Backspace' }, 'K Backspace'],
  ['Space', { key: ' ', code: 'Space' }, 'K Space'],
  ['cursor up', { key: 'ArrowUp', code: 'ArrowUp' }, 'K Up'],
  ['Ctrl+cursor left', { key: 'ArrowLeft', code: 'ArrowLeft', ctrl: true }, 'Kc Left'],
  ['Ctrl+End', { key: 'End', code: 'End', ctrl: true }, 'Kc End'],
  ['PgDn', { key: 'PageDown', code: 'PageDown' }, 'K PgDn'],
  ['Del', { key: 'Delete', code: 'Delete' }, 'K Del'],
  // The keypad's 8, 4, 6 and 2 are event keys; NumLock follows what the
  // browser typed, so that the PC comes to the same digit or cursor key.
  ['keypad 8, NumLock on', { key: '8', code: 'Numpad8' }, 'Kn KP8'],
  ['keypad 2, NumLock off', { key: 'ArrowDown', code: 'Numpad2' }, 'K KP2'],
  ['Shift+keypad 4, NumLock on', { key: 'ArrowLeft', code: 'Numpad4', shift: true }, 'Ksn KP4'],
  ['Shift+keypad 6, NumLock off', { key: '6', code: 'Numpad6', shift: true }, 'Ks KP6'],
  ['keypad 7, NumLock on', { key: '7', code: 'Numpad7' }, 'C 7'],
  ['keypad 7, NumLock off', { key: 'Home', code: 'Numpad7' }, 'K Home'],
  ['keypad point, NumLock off', { key: 'Delete', code: 'NumpadDecimal' }, 'K Del'],
  ['keypad plus', { key: '+', code: 'NumpadAdd' }, 'C +'],
  // Break and pause, with the stand-in for keyboards without Pause.
  ['Pause', { key: 'Pause', code: 'Pause' }, 'K Pause'],
  ['Ctrl+Pause', { key: 'Cancel', code: 'Pause', ctrl: true }, 'K Break'],
  ['Ctrl+ScrollLock', { key: 'ScrollLock', code: 'ScrollLock', ctrl: true }, 'K Break'],
  ['Ctrl+NumLock', { key: 'NumLock', code: 'NumLock', ctrl: true }, 'K Pause'],
  ['Ctrl+\\', { key: '\\', code: 'Backslash', ctrl: true }, 'K Break'],
  // Keys the program does not take.
  ['Shift alone', { key: 'Shift', code: 'ShiftLeft', shift: true }, null],
  ['Ctrl alone', { key: 'Control', code: 'ControlLeft', ctrl: true }, null],
  ['NumLock alone', { key: 'NumLock', code: 'NumLock' }, null],
  ['a dead key', { key: 'Dead', code: 'BracketLeft' }, null],
  ['a Meta combination', { key: 'c', code: 'KeyC', meta: true }, null],
  ['a key the browser cannot name', { key: 'Unidentified', code: '' }, null],
];

test('key events become the PC\'s keys', async (t) => {
  for (const [what, event, expected] of Cases) {
    await t.test(what, () => assert.equal(describeKey(keyEvent(event)), expected));
  }
});

// Read by position, as a US keyboard: what the key in each place types,
// whatever the layout put on it.
const UsCases = [
  // The piano rows on a German keyboard: the key in Y's place is Y, in Z's Z.
  ['German Z in Y\'s place', { key: 'z', code: 'KeyY' }, 'C y'],
  ['German Y in Z\'s place', { key: 'y', code: 'KeyZ' }, 'C z'],
  ['German Z in Y\'s place, Shift', { key: 'Z', code: 'KeyY', shift: true }, 'C Y'],
  // French digits need no Shift, and Shift gives the US signs.
  ['French 2 unshifted', { key: 'é', code: 'Digit2' }, 'C 2'],
  ['French 7 unshifted', { key: 'è', code: 'Digit7' }, 'C 7'],
  ['French 2 with Shift', { key: '2', code: 'Digit2', shift: true }, 'C @'],
  ['French A in Q\'s place', { key: 'a', code: 'KeyQ' }, 'C q'],
  ['Shift+0', { key: '=', code: 'Digit0', shift: true }, 'C )'],
  ['German ß in the minus place', { key: 'ß', code: 'Minus' }, 'C -'],
  ['Shift+minus', { key: '?', code: 'Minus', shift: true }, 'C _'],
  ['German ü in the bracket place', { key: 'ü', code: 'BracketLeft' }, 'C ['],
  ['Shift+quote', { key: 'Ä', code: 'Quote', shift: true }, 'C "'],
  ['Shift+backslash', { key: '\'', code: 'Backslash', shift: true }, 'C |'],
  ['a dead key\'s place', { key: 'Dead', code: 'Backquote' }, 'C `'],
  // CapsLock makes capitals of the letters only, and Shift undoes it.
  ['CapsLock on a letter', { key: 'Q', code: 'KeyQ', capsLock: true }, 'C Q'],
  ['CapsLock and Shift on a letter', { key: 'q', code: 'KeyQ', capsLock: true, shift: true }, 'C q'],
  ['CapsLock on a digit', { key: '5', code: 'Digit5', capsLock: true }, 'C 5'],
  // Combinations take the US key's own character; AltGr is a plain Alt.
  ['Ctrl in Y\'s place', { key: 'z', code: 'KeyY', ctrl: true }, 'Cc y'],
  ['Alt+Shift in the 2 place', { key: '"', code: 'Digit2', alt: true, shift: true }, 'Ca 2'],
  ['AltGr reported as Ctrl+Alt', { key: '@', code: 'KeyQ', ctrl: true, alt: true, altGraph: true }, 'Ca q'],
  ['AltGr alone', { key: '{', code: 'Digit7', altGraph: true }, 'Ca 7'],
  // Keys outside the US main block are read as with the layout.
  ['the 102nd key', { key: '<', code: 'IntlBackslash' }, 'C <'],
  ['the keypad\'s digits', { key: '7', code: 'Numpad7' }, 'C 7'],
  ['the keypad\'s cursor keys', { key: 'ArrowDown', code: 'Numpad2' }, 'K KP2'],
  ['F1', { key: 'F1', code: 'F1' }, 'K F1'],
  ['Space', { key: ' ', code: 'Space' }, 'K Space'],
  ['Ctrl+\\ is still Break', { key: '#', code: 'Backslash', ctrl: true }, 'K Break'],
  ['Shift alone', { key: 'Shift', code: 'ShiftLeft', shift: true }, null],
];

test('read by position, the keys are a US keyboard\'s', async (t) => {
  for (const [what, event, expected] of UsCases) {
    await t.test(what, () => assert.equal(describeKey(keyEvent(event), { keyboard: 'us' }), expected));
  }
});

test('the browser\'s own use of a key is held back, except for its own keys and F11 and F12', () => {
  const cases = [
    [{ key: 'F1', code: 'F1' }, true],
    [{ key: 'F3', code: 'F3' }, true],
    [{ key: 'Tab', code: 'Tab' }, true],
    [{ key: 'w', code: 'KeyW', ctrl: true }, true],
    [{ key: 'd', code: 'KeyD', alt: true, shift: true }, true],
    [{ key: 'F5', code: 'F5' }, false],
    [{ key: 'r', code: 'KeyR', ctrl: true }, false],
    [{ key: 'F11', code: 'F11' }, false],
    [{ key: 'F12', code: 'F12' }, false],
    [{ key: 'Shift', code: 'ShiftLeft', shift: true }, false],
  ];
  for (const [fields, expected] of cases) {
    const event = keyEvent(fields);
    assert.equal(holdsBackBrowser(event, describeKey(event)), expected, fields.key);
  }
});

// The browser's zoom, Back and Forward, Find, Print, address bar and Reload,
// on the layouts that move their keys, and the look-alikes that stay the
// program's.
const BrowserKeyCases = [
  ['Ctrl+= (zoom in)', { key: '=', code: 'Equal', ctrl: true }, true],
  ['Ctrl+Shift+= typing +', { key: '+', code: 'Equal', ctrl: true, shift: true }, true],
  ['Ctrl++ where a German keyboard has +', { key: '+', code: 'BracketRight', ctrl: true }, true],
  ['Ctrl+- (zoom out)', { key: '-', code: 'Minus', ctrl: true }, true],
  ['Ctrl+- where a German keyboard has -', { key: '-', code: 'Slash', ctrl: true }, true],
  ['Ctrl+0 (zoom back)', { key: '0', code: 'Digit0', ctrl: true }, true],
  ['Ctrl+0 on a French keyboard', { key: 'à', code: 'Digit0', ctrl: true }, true],
  ['Ctrl and the keypad\'s plus', { key: '+', code: 'NumpadAdd', ctrl: true }, true],
  ['Ctrl+F (find)', { key: 'f', code: 'KeyF', ctrl: true }, true],
  ['Ctrl+G (find again)', { key: 'g', code: 'KeyG', ctrl: true }, true],
  ['Ctrl+L (address bar)', { key: 'l', code: 'KeyL', ctrl: true }, true],
  ['Alt+D (address bar)', { key: 'd', code: 'KeyD', alt: true }, true],
  ['Ctrl+P (print)', { key: 'p', code: 'KeyP', ctrl: true }, true],
  ['Ctrl+R (reload)', { key: 'r', code: 'KeyR', ctrl: true }, true],
  ['Ctrl+Shift+R (reload)', { key: 'R', code: 'KeyR', ctrl: true, shift: true }, true],
  ['Ctrl+R with a Cyrillic layout', { key: 'к', code: 'KeyR', ctrl: true }, true],
  ['F5 (reload)', { key: 'F5', code: 'F5' }, true],
  ['Ctrl+F5 (reload)', { key: 'F5', code: 'F5', ctrl: true }, true],
  ['Alt+Left (back)', { key: 'ArrowLeft', code: 'ArrowLeft', alt: true }, true],
  ['Alt+Right (forward)', { key: 'ArrowRight', code: 'ArrowRight', alt: true }, true],
  // The program's keys.
  ['F3, the program\'s shorter notes', { key: 'F3', code: 'F3' }, false],
  ['F6, the page\'s way out of the picture', { key: 'F6', code: 'F6' }, false],
  ['Alt+F5', { key: 'F5', code: 'F5', alt: true }, false],
  ['the digit 0', { key: '0', code: 'Digit0' }, false],
  ['the letter r', { key: 'r', code: 'KeyR' }, false],
  ['Ctrl+W', { key: 'w', code: 'KeyW', ctrl: true }, false],
  ['AltGr+0 typing } on a German keyboard', { key: '}', code: 'Digit0', ctrl: true, alt: true, altGraph: true }, false],
  ['AltGr+Q typing @, reported as Ctrl+Alt', { key: '@', code: 'KeyQ', ctrl: true, alt: true, altGraph: true }, false],
  ['Alt+Shift+D', { key: 'D', code: 'KeyD', alt: true, shift: true }, false],
  ['Ctrl+Left', { key: 'ArrowLeft', code: 'ArrowLeft', ctrl: true }, false],
  ['cursor left', { key: 'ArrowLeft', code: 'ArrowLeft' }, false],
];

test('the browser keeps its zoom, Back, Find, Print, address bar and Reload keys', async (t) => {
  for (const [what, event, expected] of BrowserKeyCases) {
    await t.test(what, () => assert.equal(isBrowserKey(keyEvent(event)), expected));
  }
});

test('a key named as the key scripts name it is the same key as the keyboard\'s', () => {
  const cases = [
    ['1', { key: '1', code: 'Digit1' }],
    ['q', { key: 'q', code: 'KeyQ' }],
    ['Enter', { key: 'Enter', code: 'Enter' }],
    ['Backspace', { key: 'Backspace', code: 'Backspace' }],
    ['Space', { key: ' ', code: 'Space' }],
    [' ', { key: ' ', code: 'Space' }],
    ['F2', { key: 'F2', code: 'F2' }],
    ['F10', { key: 'F10', code: 'F10' }],
    ['KP8', { key: '8', code: 'Numpad8' }],
    ['KP2', { key: '2', code: 'Numpad2' }],
    ['Ctrl+Break', { key: 'Cancel', code: 'Pause', ctrl: true }],
  ];
  for (const [name, event] of cases) assert.equal(describeKeyName(name), describeKey(keyEvent(event)), name);
  assert.equal(describeKeyName('Ü'), 'C Ü', 'a character of the text field, as typed');
  assert.equal(describeKeyName('Nothing'), null);
});
