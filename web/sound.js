// The page's sound: an AudioContext made on the first key press (a page
// may not sound before the user has done something), the worklet that runs
// the synthesizer, and the tones handed to it as the program queues them.
//
// The context is suspended while nothing sounds (suspender.js) and resumed
// by the next tone; the worklet places that tone on the first frame the
// resumed context renders.

import { SampleRateHz } from './clock.js';
import { createSuspender } from './suspender.js';

// How far ahead of its moment the program queues a tone that follows
// another: the time a message takes to the audio thread, with room for a
// page that is busy for a moment.
export const AudioLeadSamples = SampleRateHz / 20;

// The context runs on this long after the sound has ended.
const HoldSamples = SampleRateHz;

export function createSound({ clock, synthUrl, workletUrl, onSilence = () => {} }) {
  const synthBytes = fetch(synthUrl).then((response) => response.arrayBuffer());
  let context = null;
  let node = null;
  let starting = null;
  let outbox = [];
  let silent = false;  // the browser gave no sound: the program runs on in silence
  const suspender = createSuspender({ clock, holdSamples: HoldSamples });
  let tapped = null;

  function post(message) {
    if (node) node.port.postMessage(message);
    else if (!silent) outbox.push(message);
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
    suspender.attach(context);
  }

  return {
    // Called on every key press; the first one makes the context.
    start() {
      starting ??= open().catch((error) => {
        console.warn('cantoplex: no sound:', error);
        silent = true;
        outbox = [];
        onSilence(error);
      });
      return starting;
    },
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
  };
}
