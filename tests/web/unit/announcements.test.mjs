// What a screen reader is told as the screen changes: short announcements
// of what changed, never the whole screen again.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createAnnouncer } from '../../../web/announcements.js';

const Banner = ['', ' Cantoplex V0.01 - Music File Creator         (C) Copyright 1991 Brasswig Inc.', ' By:Brasswig', '', ''];
const Status = (note, octave = 4) => ` Octave: ${octave}     Duration: 20 /100 sec   Curent Note: ${note}`;

// A screen of 25 rows: the banner, the given rows from row 6, the status line.
function screen(rows, { status = Status(1) } = {}) {
  const all = [...Banner, ...rows];
  while (all.length < 22) all.push('');
  all.push(status, '', '');
  return all.join('\n');
}

const Menu = [' 1) Create File', ' 2) Play File', ' 3) Edit File', ' 4) Quit to DOS', '', ' Choice?'];

function editor(notes, { marker = null, top = 1 } = {}) {
  const rows = [' Frequency │Duration  │Note #'];
  for (let k = top; k < top + 17; ++k) {
    const [frequency = '', duration = ''] = notes[k - 1] ?? [];
    let row = ` ${frequency.padEnd(10)}│${duration.padEnd(10)}│ ${k}`;
    if (k === top && marker !== null) row = row.slice(0, marker) + '-' + row.slice(marker + 1);
    rows.push(row);
  }
  return [...Banner, ...rows, '', ''].join('\n');
}

// The announcements of each screen in turn after the first.
function told(screens) {
  const announcer = createAnnouncer();
  announcer.changes(screens[0]);
  return screens.slice(1).map((text) => announcer.changes(text).map((a) => a.text));
}

test('the first screen is told row by row, and the same screen again tells nothing', () => {
  const announcer = createAnnouncer();
  const first = announcer.changes(screen(Menu)).map((a) => a.text);
  assert.deepEqual(first, [
    'Cantoplex V0.01 - Music File Creator, (C) Copyright 1991 Brasswig Inc.', 'By:Brasswig',
    '1) Create File', '2) Play File', '3) Edit File', '4) Quit to DOS', 'Choice?',
    'Octave: 4, Duration: 20 /100 sec, Curent Note: 1',
  ]);
  assert.deepEqual(announcer.changes(screen(Menu)), []);
});

test('typed characters are told one by one as they appear, and rubbed-out ones as deleted', () => {
  const prompt = (text) => screen([` File name to write to?${text ? ` ${text}` : ''}`]);
  assert.deepEqual(told([prompt(''), prompt('T'), prompt('TU'), prompt('TUN'), prompt('TUNE'), prompt('TUN')]),
    [['T'], ['U'], ['N'], ['E'], ['deleted E']]);
});

test('a new screen tells its new rows only, not the banner or the status line it shares', () => {
  assert.deepEqual(told([screen(Menu), screen([' File name to write to?'])]), [['File name to write to?']]);
  assert.deepEqual(told([screen([' File name to write to? TUNE']), screen([' File:TUNE.SND', ' Awaiting input:'])]),
    [['File:TUNE.SND', 'Awaiting input:']]);
});

test('a changed line tells the part that changed', () => {
  const recording = [' File:TUNE.SND', ' Awaiting input:'];
  assert.deepEqual(told([
    screen(recording, { status: Status(1) }),
    screen(recording, { status: Status(2) }),
    screen(recording, { status: Status(2, 5) }),
  ]), [['Curent Note: 2'], ['Octave: 5']]);
});

test('the same part told anew keeps its key, a typed character never does', () => {
  const recording = [' File:TUNE.SND', ' Awaiting input:'];
  const announcer = createAnnouncer();
  announcer.changes(screen(recording, { status: Status(1) }));
  const [second] = announcer.changes(screen(recording, { status: Status(2) }));
  const [third] = announcer.changes(screen(recording, { status: Status(3) }));
  assert.equal(second.key, third.key);
  const prompt = (text) => screen([` Choice? ${text}`]);
  announcer.changes(prompt(''));
  const [one] = announcer.changes(prompt('1'));
  const [two] = announcer.changes(prompt('11'));
  assert.notEqual(one.key, two.key);
});

test('the Editor tells the note on its top row and the selected field as the selection moves', () => {
  const notes = [['262', '20'], ['587', '20'], ['659', '40']];
  assert.deepEqual(told([
    screen([' File name to read from? TUNE']),
    editor(notes),
    editor(notes, { top: 2 }),
    editor(notes, { top: 2, marker: 21 }),
    editor(notes, { top: 3 }),
    editor(notes, { top: 3, marker: 10 }),
  ]), [
    ['Frequency, Duration, Note #', 'note 1: frequency 262, duration 20; frequency selected'],
    ['note 2: frequency 587, duration 20; frequency selected'],
    ['duration of note 2 selected: 20'],
    ['note 3: frequency 659, duration 40; duration selected'],
    ['frequency of note 3 selected: 659'],
  ]);
});

test('a value typed into the Editor\'s field is told as typed', () => {
  const notes = (duration) => [['262', '20'], ['587', duration]];
  assert.deepEqual(told([
    editor(notes('20'), { top: 2, marker: 21 }),
    editor(notes('?'), { top: 2 }),
    editor(notes('? 4'), { top: 2 }),
    editor(notes('? 44'), { top: 2 }),
    editor(notes('? 4'), { top: 2 }),
  ]), [['new duration of note 2?'], ['4'], ['4'], ['deleted 4']]);
});

test('a row past the last note reads as empty fields', () => {
  assert.deepEqual(told([editor([['262', '20']]), editor([['262', '20']], { top: 2 })]),
    [['note 2: frequency none, duration none; frequency selected']]);
});
