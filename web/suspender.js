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

import { BrowserTimers, SampleRateHz } from './clock.js';

export const StartLimitMs = 2000;

// A browser that takes longer than this to resume (Firefox takes from half
// a second to two) would start every note after a pause that late: its
// context is held running this many times as long after the sound instead.
const SlowResumeMs = 100;
const SlowResumeHoldFactor = 30;

export function createSuspender({ clock, holdSamples, timers = BrowserTimers, onStuck = () => {} }) {
  let context = null;
  let soundEnd = -Infinity;  // the program moment at which the last tone queued ends
  let changing = false;
  let timer = null;
  let startWatch = null;
  let stuckTold = false;
  // A run of tones that came while the context was suspended starts when
  // it runs again (worklet.js), so all of it sounds that much later than
  // the program's clock says: the hold counts from its real end.
  let resumeAskedAt = null;
  let lateSamples = 0;

  let hold = holdSamples;

  const heardEnd = () => soundEnd + lateSamples;
  const wanted = () => (clock.now() < heardEnd() + hold ? 'running' : 'suspended');

  function watchStart() {
    if (startWatch !== null || stuckTold || context.state === 'running') return;
    startWatch = timers.set(() => {
      startWatch = null;
      // Seen running meanwhile, the watch would have been ended.
      if (context?.state === 'running') return;
      stuckTold = true;
      onStuck();
    }, StartLimitMs);
  }

  function settle() {
    if (context === null) return;
    const state = wanted();
    // Watched even while a change is under way: a resume may never settle.
    if (state === 'running') watchStart();
    if (changing || context.state === state || context.state === 'closed') return;
    changing = true;
    if (state === 'running') resumeAskedAt ??= clock.now();
    const change = state === 'running' ? context.resume() : context.suspend();
    change.catch(() => {}).finally(() => {
      changing = false;
      noteRunning();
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
    }, clock.msUntil(heardEnd() + hold));
  }

  // Seen from the state change or from the resume's end, whichever comes first.
  function noteRunning() {
    if (context?.state !== 'running') return;
    if (startWatch !== null) timers.clear(startWatch);
    startWatch = null;
    if (resumeAskedAt === null) return;
    const resumeSamples = clock.now() - resumeAskedAt;
    lateSamples = Math.max(lateSamples, resumeSamples);
    if (resumeSamples > (SlowResumeMs * SampleRateHz) / 1000) hold = holdSamples * SlowResumeHoldFactor;
    resumeAskedAt = null;
    settleAfterHold();
  }

  function onStateChange() {
    noteRunning();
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
      // A tone after the last one has been heard starts a new run.
      if (clock.now() >= heardEnd()) lateSamples = 0;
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
