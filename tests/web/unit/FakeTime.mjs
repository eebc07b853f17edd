// A clock and timers that move only when a test moves them.

export function fakeTime() {
  let ms = 0;
  let nextId = 1;
  const timers = new Map();
  return {
    nowMs: () => ms,
    timers: {
      set(run, delayMs) {
        timers.set(nextId, { atMs: ms + delayMs, run });
        return nextId++;
      },
      clear(id) {
        timers.delete(id);
      },
    },
    // Moves the time on, running every timer that falls due on the way.
    advance(deltaMs) {
      const endMs = ms + deltaMs;
      for (;;) {
        const due = [...timers].filter(([, t]) => t.atMs <= endMs).sort((a, b) => a[1].atMs - b[1].atMs)[0];
        if (!due) break;
        timers.delete(due[0]);
        ms = Math.max(ms, due[1].atMs);
        due[1].run();
      }
      ms = endMs;
    },
    pendingTimers: () => timers.size,
  };
}

// Lets promise callbacks run.
export const settled = () => new Promise((resolve) => setImmediate(resolve));
