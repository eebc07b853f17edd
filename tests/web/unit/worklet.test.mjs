// The worklet on the audio thread, with a stand-in synthesizer: a tone that
// comes after its moment is placed whole on the frames it renders next, and
// the copy of what it rendered, which tests ask for, keeps the silence
// before it apart.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const Source = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../web/worklet.js'), 'utf8');
const BlockFrames = 128;
const LookaheadFrames = 16;
const Level = 1000;

// A synthesizer that writes Level on every frame a tone covers and 0 elsewhere.
function standInSynth() {
  const memory = { buffer: new ArrayBuffer(BlockFrames * 2) };
  const tones = [];
  return {
    memory,
    _initialize() {},
    cantoplex_synth_create: () => 1,
    cantoplex_synth_block_frames: () => BlockFrames,
    cantoplex_synth_lookahead_frames: () => LookaheadFrames,
    cantoplex_synth_block: () => 0,
    cantoplex_synth_add_tone: (synth, start, end) => tones.push({ start, end }),
    cantoplex_synth_render(synth, from) {
      const block = new Int16Array(memory.buffer, 0, BlockFrames);
      for (let i = 0; i < BlockFrames; ++i) {
        block[i] = tones.some((tone) => from + i >= tone.start && from + i < tone.end) ? Level : 0;
      }
    },
  };
}

// The worklet's processor in a context of its own, with what it sends the page.
function startWorklet() {
  const sent = [];
  const context = vm.createContext({
    currentFrame: 0,
    WebAssembly: {
      Module: Object.assign(class {}, { imports: () => [] }),
      Instance: class {
        constructor() {
          this.exports = standInSynth();
        }
      },
    },
    AudioWorkletProcessor: class {
      constructor() {
        this.port = { postMessage: (message) => sent.push(message) };
      }
    },
    registerProcessor(name, Processor) {
      context.Processor = Processor;
    },
  });
  vm.runInContext(Source, context);
  const processor = new context.Processor({ processorOptions: { synthBytes: new ArrayBuffer(0) } });
  const output = [new Float32Array(BlockFrames)];
  return {
    sent,
    receive: (message) => processor.port.onmessage({ data: message }),
    render(blocks) {
      for (let i = 0; i < blocks; ++i) {
        processor.process([], [output]);
        context.currentFrame += BlockFrames;
      }
    },
  };
}

// The copy's samples, on the program's clock, from its first moment.
function tappedSamples(sent) {
  const chunks = sent.filter((message) => message.type === 'samples');
  const from = Math.min(...chunks.map((chunk) => chunk.from));
  const to = Math.max(...chunks.map((chunk) => chunk.from + chunk.samples.length));
  const samples = new Int16Array(to - from);
  for (const chunk of chunks) samples.set(chunk.samples, chunk.from - from);
  return samples;
}

const Tone = { type: 'tone', tone: { start: 96000, end: 105887, exactStart: 96000, exactEnd: 105887, frequencyHz: 440 } };

test('the copy of silence rendered before a late tone came is kept apart from the tone, which sounds whole', () => {
  const worklet = startWorklet();
  worklet.receive({ type: 'tap', on: true });
  worklet.render(10);
  worklet.receive(Tone);
  worklet.render(200);
  const samples = tappedSamples(worklet.sent);
  const first = samples.indexOf(Level);
  assert.equal(samples.lastIndexOf(Level) + 1 - first, Tone.tone.end - Tone.tone.start);
  assert.ok(samples.subarray(first, first + Tone.tone.end - Tone.tone.start).every((sample) => sample === Level));
});
