// The page's sound: an AudioContext made on the first key press (a page
// may not sound before the user has done something), the worklet that runs
// the synthesizer, and the tones handed to it as the program queues them.
//
// The context is suspended while nothing sounds (suspender.js) and resumed
// by the next tone; the worklet places that tone on the first frame the
// resumed context renders.

import { BrowserTimers, SampleRateHz } from './clock.js';
import { createSuspender } from './suspender.js';

// How far ahead of its moment the program queues a tone that follows
// another: the time a message takes to the audio thread, with room for a
// page that is busy for a moment.
export const AudioLeadSamples = SampleRateHz / 20;

// The context runs on this long after the sound has ended.
const HoldSamples = SampleRateHz;

// What the page says when it has no sound, in one sentence each.
const Silence = {
  insecure: 'Sound needs https or localhost: this page came over plain http from another address, so the program ' +
            'runs on in silence, with the same timing.',
  refused: 'The browser gave the page no sound: the program runs on in silence, with the same timing.',
  stuck: 'The browser gave the page no sound (it did not start within 2 seconds): the program runs on in silence, ' +
         'with the same timing.',
};

// Tones that waited for the worklet sound late, in their order, from now
// on: the moment the last of them ends, so that the context runs that long.
function lateEnd(messages, now) {
  const tones = messages.filter((message) => message.type === 'tone').map((message) => message.tone);
  if (tones.length === 0) return -Infinity;
  const start = Math.min(...tones.map((tone) => tone.start));
  const end = Math.max(...tones.map((tone) => tone.end));
  return start < now ? now + (end - start) : end;
}

export function createSound({ clock, synthUrl, workletUrl, onSilence = () => {}, timers = BrowserTimers }) {
  const synthBytes = fetch(synthUrl).then((response) => response.arrayBuffer());
  let context = null;
  let node = null;
  let starting = null;
  let outbox = [];
  let silent = false;  // the browser gave no sound: the program runs on in silence
  const suspender = createSuspender({ clock, holdSamples: HoldSamples, timers, onStuck: () => onSilence(Silence.stuck) });
  let tapped = null;

  function post(message) {
    if (node) node.port.postMessage(message);
    else if (!silent) outbox.push(message);
  }

  async function open() {
    // Without a secure context the browser offers no audio worklet.
    if (!window.isSecureContext) throw Object.assign(new Error('not a secure context'), { silence: Silence.insecure });
    context = new AudioContext({ sampleRate: SampleRateHz, latencyHint: 'interactive' });
    // A context closed from outside (another script, the browser freeing
    // its device) is replaced at once: the tones from then on sound in the
    // new one.
    context.addEventListener('statechange', (event) => {
      if (event.target.state === 'closed' && event.target === context) replace();
    });
    await context.audioWorklet.addModule(workletUrl);
    node = new AudioWorkletNode(context, 'cantoplex-sound', {
      numberOfInputs: 0,
      outputChannelCount: [1],
      processorOptions: { synthBytes: await synthBytes },
    });
    node.port.onmessage = (event) => {
      const { type, from, frame, samples } = event.data;
      if (type === 'samples' && tapped) tapped.push({ from, frame, samples });
    };
    node.connect(context.destination);
    // Tones queued while the worklet was loading are all sounded, late if
    // their time has passed: a first note is never lost.
    for (const message of outbox) node.port.postMessage(message);
    suspender.soundUntil(lateEnd(outbox, clock.now()));
    outbox = [];
    suspender.attach(context);
  }

  function start() {
    starting ??= open().catch((error) => {
      console.warn('cantoplex: no sound:', error);
      silent = true;
      outbox = [];
      onSilence(error.silence ?? Silence.refused);
    });
    return starting;
  }

  function replace() {
    console.warn('cantoplex: the audio context was closed: a new one takes its place');
    context = null;
    node = null;
    starting = null;
    // The new worklet copies what it renders too if a copy is wanted: the
    // request waits for it with the tones.
    if (tapped) post({ type: 'tap', on: true });
    start();
  }

  return {
    // Called on every key press; the first one makes the context.
    start,
    tone(span) {
      post({ type: 'tone', tone: span });
      suspender.soundUntil(span.end);
    },
    stop(at) {
      post({ type: 'stop', at });
      suspender.cutAt(at);
    },
    state: () => context?.state ?? 'none',
    // Tests and benchmarks: the worklet sends copies of every sample it
    // renders from now on, on the program's clock.
    tap() {
      tapped = [];
      post({ type: 'tap', on: true });
    },
    tapped: () => tapped ?? [],
    // Benchmarks: the context's output clock against performance.now(), as
    // the browser tells it (its output latency included), while it runs.
    outputClock() {
      if (context?.state !== 'running' || !context.getOutputTimestamp) return null;
      const { contextTime, performanceTime } = context.getOutputTimestamp();
      return performanceTime ? { contextTime, performanceTime, sampleRate: context.sampleRate } : null;
    },
  };
}
