// Keeps the audio context running only while there is something to hear:
// a running context costs the browser a share of a core even in silence.
// It runs from a tone's arrival until a hold after the last tone's end, so
// that notes played one by one do not each wait for it to resume.
//
// Suspending and resuming take a moment each; what is wanted is looked at
// again once one is done, so a tone that comes while the context is being
// suspended is still heard. The browser changes the state on its own too
// (Firefox starts a context it made suspended a second later, with nothing
// to sound): every change of state is looked at again.
//
// A context asked to run that has not started within StartLimitMs (no
// audio device, or a browser that never settles the resume) is told of
// once through onStuck; the program runs on with its timing meanwhile.

import { BrowserTimers } from './clock.js';

export const StartLimitMs = 2000;

export function createSuspender({ clock, holdSamples, timers = BrowserTimers, onStuck = () => {} }) {
  let context = null;
  let soundEnd = -Infinity;  // the program moment at which the last tone queued ends
  let changing = false;
  let timer = null;
  let startWatch = null;
  let stuckTold = false;

  const wanted = () => (clock.now() < soundEnd + holdSamples ? 'running' : 'suspended');

  function watchStart() {
    if (startWatch !== null || stuckTold) return;
    startWatch = timers.set(() => {
      startWatch = null;
      if (context?.state === 'running' || wanted() !== 'running') return;
      stuckTold = true;
      onStuck();
    }, StartLimitMs);
  }

  function settle() {
    if (context === null || changing) return;
    const state = wanted();
    if (state === 'running') watchStart();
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

  function onStateChange() {
    if (context?.state === 'running' && startWatch !== null) {
      timers.clear(startWatch);
      startWatch = null;
    }
    settle();
  }

  return {
    attach(audioContext) {
      context?.removeEventListener?.('statechange', onStateChange);
      context = audioContext;
      context.addEventListener?.('statechange', onStateChange);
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
