// The page's sound: an AudioContext made on the first key press (a page
// may not sound before the user has done something), the worklet that runs
// the synthesizer, and the tones handed to it as the program queues them.
//
// A running audio context costs the browser a share of a core even in
// silence, so the context is suspended once the sound has ended and
// resumed by the next tone; the worklet places that tone on the first frame
// the resumed context renders.

import { SampleRateHz } from './clock.js';

// How far ahead of its moment the program queues a tone that follows
// another: the time a message takes to the audio thread, with room for a
// page that is busy for a moment.
export const AudioLeadSamples = SampleRateHz / 20;

// The context runs on this long after the sound has ended, so that notes
// played one by one do not each wait for it to resume.
const HoldSamples = SampleRateHz;

const browserTimers = { set: (run, ms) => setTimeout(run, ms), clear: (timer) => clearTimeout(timer) };

export function createSound({ clock, synthUrl, workletUrl, timers = browserTimers }) {
  const synthBytes = fetch(synthUrl).then((response) => response.arrayBuffer());
  let context = null;
  let node = null;
  let starting = null;
  let outbox = [];
  let lastEnd = 0;
  let suspendTimer = null;
  let tapped = null;

  function post(message) {
    if (node) node.port.postMessage(message);
    else outbox.push(message);
  }

  function resumeIfSuspended() {
    if (context && context.state === 'suspended') context.resume();
  }

  function suspendWhenQuiet() {
    if (suspendTimer !== null) timers.clear(suspendTimer);
    suspendTimer = timers.set(() => {
      suspendTimer = null;
      if (clock.now() < lastEnd + HoldSamples) return suspendWhenQuiet();
      if (context && context.state === 'running') context.suspend();
    }, clock.msUntil(lastEnd + HoldSamples));
  }

  async function open() {
    context = new AudioContext({ sampleRate: SampleRateHz, latencyHint: 'interactive' });
    await context.audioWorklet.addModule(workletUrl);
    node = new AudioWorkletNode(context, 'cantoplex-sound', {
      numberOfInputs: 0,
      outputChannelCount: [1],
      processorOptions: { synthBytes: await synthBytes },
    });
    node.port.onmessage = (event) => {
      if (event.data.type === 'samples' && tapped) tapped.push({ from: event.data.from, samples: event.data.samples });
    };
    node.connect(context.destination);
    // Tones whose time has passed while the worklet was loading are dropped.
    const now = clock.now();
    for (const message of outbox) {
      if (message.type !== 'tone' || message.tone.end > now) node.port.postMessage(message);
    }
    outbox = [];
    suspendWhenQuiet();
  }

  return {
    // Called on every key press; the first one makes the context.
    start() {
      starting ??= open().catch((error) => console.warn('cantoplex: no sound:', error));
      return starting;
    },
    tone(span) {
      post({ type: 'tone', tone: span });
      lastEnd = Math.max(lastEnd, span.end);
      resumeIfSuspended();
      suspendWhenQuiet();
    },
    stop(at) {
      post({ type: 'stop', at });
      lastEnd = Math.min(lastEnd, at);
      suspendWhenQuiet();
    },
    state: () => context?.state ?? 'none',
    // Tests and benchmarks: the worklet sends copies of every sample it
    // renders from now on, on the program's clock.
    tap() {
      tapped = [];
      post({ type: 'tap', on: true });
    },
    tapped: () => tapped ?? [],
  };
}
