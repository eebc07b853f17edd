// The program's waits, as promises: a wait ends when a key comes, when its
// moment has come, or when the page asks the program to end. The page's
// keys wait here, in the order they were pressed, until the program takes
// them; the program only ever takes them at its polls.

import { BrowserTimers } from './clock.js';

// What the program waits for (the console's WaitReason).
export const WaitReasons = ['key', 'tone', 'idle'];

// Moments this far ahead are "no deadline": the program waits for a key.
const NoDeadlineSamples = 2 ** 52;

export function createWaits(clock, timers = BrowserTimers) {
  const keys = [];
  let pending = null;  // { resolve, timer, reason }
  let endRequested = false;

  function finish() {
    if (pending === null) return;
    const { resolve, timer } = pending;
    pending = null;
    if (timer !== null) timers.clear(timer);
    resolve();
  }

  return {
    wait(deadline, reasonNumber) {
      finish();
      return new Promise((resolve) => {
        const reason = WaitReasons[reasonNumber] ?? 'key';
        pending = { resolve, timer: null, reason };
        if (keys.length > 0 || endRequested) {
          finish();
          return;
        }
        // A key loop that found no key (Create File waiting for a note)
        // looks again only when something has come: a key, the page's
        // wake or its end. Its moment would only turn the loop.
        if (deadline < NoDeadlineSamples && reason !== 'idle') pending.timer = timers.set(finish, clock.msUntil(deadline));
      });
    },
    pressKey(description) {
      keys.push(description);
      finish();
    },
    takeKey: () => keys.shift() ?? null,
    // Ends the wait with nothing to take: the program looks at the page's
    // settings again and, its moment not come, waits on.
    wake: () => finish(),
    requestEnd() {
      endRequested = true;
      finish();
    },
    endRequested: () => endRequested,
    // What the program is waiting for, null while it runs; for the tests
    // and the benchmark, which act once the program is waiting for a key.
    waitingFor: () => pending?.reason ?? null,
    keysWaiting: () => keys.length,
  };
}
