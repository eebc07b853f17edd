// The page's side of the sound: what waited for the worklet to load is
// handed to it once it is there, in order, and a copy of the sound asked
// for meanwhile is asked for once.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createClock } from '../../../web/clock.js';
import { createSound } from '../../../web/sound.js';
import { fakeTime, settled } from './FakeTime.mjs';

// A browser whose worklets load when the test lets them, and that keeps
// every context and node made and every message handed to a node.
function fakeBrowser() {
  const made = { contexts: [], nodes: [], loads: [] };
  globalThis.window = { isSecureContext: true };
  globalThis.fetch = async () => ({ arrayBuffer: async () => new ArrayBuffer(0) });
  globalThis.AudioContext = class {
    constructor() {
      this.state = 'running';
      this.listeners = [];
      this.destination = {};
      this.audioWorklet = { addModule: () => new Promise((resolve) => made.loads.push(resolve)) };
      made.contexts.push(this);
    }
    addEventListener(type, listener) {
      this.listeners.push(listener);
    }
    removeEventListener() {}
    async resume() {}
    async suspend() {}
    close() {
      this.state = 'closed';
      for (const listener of this.listeners) listener({ target: this });
    }
  };
  globalThis.AudioWorkletNode = class {
    constructor() {
      this.messages = [];
      this.port = { postMessage: (message) => this.messages.push(message) };
      made.nodes.push(this);
    }
    connect() {}
  };
  return made;
}

function startSound() {
  const time = fakeTime();
  const clock = createClock(time.nowMs);
  return createSound({ clock, synthUrl: 'synth.wasm', workletUrl: 'worklet.js', timers: time.timers });
}

const Span = { start: 0, end: 9887, exactStart: 0, exactEnd: 9887, frequencyHz: 262 };
const kinds = (node) => node.messages.map((message) => message.type);

test('a copy and a tone asked for while the worklet loads reach it once it has loaded, the copy asked for once', async () => {
  const made = fakeBrowser();
  const sound = startSound();
  sound.tap();
  const started = sound.start();
  sound.tone(Span);
  await settled();
  made.loads[0]();
  await started;
  assert.deepEqual(kinds(made.nodes[0]), ['tap', 'tone']);
});

test('a context closed from outside is replaced by one whose worklet copies too, and takes the next tone', async () => {
  const made = fakeBrowser();
  const sound = startSound();
  sound.tap();
  const started = sound.start();
  await settled();
  made.loads[0]();
  await started;
  made.contexts[0].close();
  await settled();
  made.loads[1]();
  await sound.start();
  sound.tone(Span);
  assert.deepEqual(kinds(made.nodes[1]), ['tap', 'tone']);
});
