// Keeps the audio context running only while there is something to hear:
// a running context costs the browser a share of a core even in silence.
// It runs from a tone's arrival until a hold after the last tone's end, so
// that notes played one by one do not each wait for it to resume.
//
// Suspending and resuming take a moment each; what is wanted is looked at
// again once one is done, so a tone that comes while the context is being
// suspended is still heard.

import { BrowserTimers } from './clock.js';

export function createSuspender({ clock, holdSamples, timers = BrowserTimers }) {
  let context = null;
  let soundEnd = -Infinity;  // the program moment at which the last tone queued ends
  let changing = false;
  let timer = null;

  const wanted = () => (clock.now() < soundEnd + holdSamples ? 'running' : 'suspended');

  function settle() {
    if (context === null || changing) return;
    const state = wanted();
    if (context.state === state || context.state === 'closed') return;
    changing = true;
    const change = state === 'running' ? context.resume() : context.suspend();
    change.catch(() => {}).finally(() => {
      changing = false;
      settle();
    });
  }

  // Looks again once the hold after the sound's end has passed.
  function settleAfterHold() {
    if (timer !== null) timers.clear(timer);
    timer = timers.set(() => {
      timer = null;
      settle();
      if (wanted() === 'running') settleAfterHold();
    }, clock.msUntil(soundEnd + holdSamples));
  }

  return {
    attach(audioContext) {
      context = audioContext;
      settle();
      settleAfterHold();
    },
    // A tone queued that sounds until the moment `end`.
    soundUntil(end) {
      soundEnd = Math.max(soundEnd, end);
      settle();
      settleAfterHold();
    },
    // Everything sounding or queued is cut off at the moment.
    cutAt(at) {
      soundEnd = Math.min(soundEnd, at);
      settleAfterHold();
    },
  };
}
