// The program's clock in the page: samples at the output rate since the
// page's program started, from the browser's steady clock. The sound keeps
// in step with it: the worklet places each run of tones on its own frames
// from the moment the first tone of the run reaches it (worklet.js).

export const SampleRateHz = 48000;

// The browser's timers, set for a real time in milliseconds; tests hand
// the waits and the suspender timers of their own.
export const BrowserTimers = { set: (run, ms) => setTimeout(run, ms), clear: (timer) => clearTimeout(timer) };

export function createClock(nowMs = () => performance.now()) {
  const originMs = nowMs();
  return {
    now: () => Math.floor((nowMs() - originMs) * SampleRateHz / 1000),
    // Real time until a moment, rounded up so that a timer set for it does
    // not go off before the clock has reached it.
    msUntil: (moment) => Math.max(0, Math.ceil((moment - (nowMs() - originMs) * SampleRateHz / 1000) * 1000 / SampleRateHz)),
  };
}
