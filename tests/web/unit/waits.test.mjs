// The program's waits in the page: they end at their moment, on a key, or
// when the page asks the program to end, and never early.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createClock, SampleRateHz } from '../../../web/clock.js';
import { createWaits } from '../../../web/waits.js';
import { fakeTime, settled } from './FakeTime.mjs';

const Reason = { key: 0, tone: 1, idle: 2 };
const NoDeadline = 2 ** 62;

function rig() {
  const time = fakeTime();
  const clock = createClock(time.nowMs);
  const waits = createWaits(clock, time.timers);
  return { time, clock, waits };
}

function watch(promise) {
  const watched = { done: false };
  promise.then(() => { watched.done = true; });
  return watched;
}

test('a wait ends when the clock reaches its moment, not a millisecond before', async () => {
  const { time, clock, waits } = rig();
  const deadline = clock.now() + SampleRateHz / 10 + 1;  // just past 100 ms
  const wait = watch(waits.wait(deadline, Reason.tone));
  assert.equal(waits.waitingFor(), 'tone');
  time.advance(100);
  await settled();
  assert.equal(wait.done, false);
  time.advance(1);
  await settled();
  assert.equal(wait.done, true);
  assert.ok(clock.now() >= deadline);
  assert.equal(waits.waitingFor(), null);
});

test('a key ends a wait at once, and keys are taken in the order pressed', async () => {
  const { time, waits } = rig();
  const wait = watch(waits.wait(NoDeadline, Reason.key));
  assert.equal(time.pendingTimers(), 0, 'a wait for a key alone sets no timer');
  waits.pressKey('C a');
  waits.pressKey('K Enter');
  await settled();
  assert.equal(wait.done, true);
  assert.equal(waits.takeKey(), 'C a');
  assert.equal(waits.takeKey(), 'K Enter');
  assert.equal(waits.takeKey(), null);
});

// A key loop that finds no key waits for a key without waking at its
// moment: Create File waiting for a note takes no time of its own.
test('an idle wait sets no timer and ends on a key, a wake or the end', async (t) => {
  const ends = [
    ['a key', (waits) => waits.pressKey('K F1')],
    ['a wake', (waits) => waits.wake()],
    ['the end', (waits) => waits.requestEnd()],
  ];
  for (const [what, end] of ends) {
    await t.test(what, async () => {
      const { time, clock, waits } = rig();
      const wait = watch(waits.wait(clock.now() + SampleRateHz / 50, Reason.idle));
      assert.equal(time.pendingTimers(), 0);
      time.advance(60000);
      await settled();
      assert.equal(wait.done, false, 'its moment does not end it');
      end(waits);
      await settled();
      assert.equal(wait.done, true);
    });
  }
});

test('a wake ends a wait before its moment with no key to take, and its timer goes', async () => {
  const { time, clock, waits } = rig();
  const wait = watch(waits.wait(clock.now() + SampleRateHz, Reason.tone));
  waits.wake();
  await settled();
  assert.equal(wait.done, true);
  assert.equal(time.pendingTimers(), 0);
  assert.equal(waits.takeKey(), null);
  waits.wake();  // with no wait under way: nothing to end, and no harm
  const next = watch(waits.wait(NoDeadline, Reason.key));
  await settled();
  assert.equal(next.done, false, 'a wake is not kept for the next wait');
});

test('a wait ends at once while keys are waiting to be taken', async () => {
  const { time, waits } = rig();
  waits.pressKey('C 1');
  const wait = watch(waits.wait(NoDeadline, Reason.key));
  await settled();
  assert.equal(wait.done, true);
  assert.equal(time.pendingTimers(), 0);
});

test('asking the program to end ends the wait and every later one', async () => {
  const { waits } = rig();
  const first = watch(waits.wait(NoDeadline, Reason.key));
  waits.requestEnd();
  await settled();
  assert.equal(first.done, true);
  assert.equal(waits.endRequested(), true);
  const second = watch(waits.wait(NoDeadline, Reason.tone));
  await settled();
  assert.equal(second.done, true);
});

test('the clock counts samples at the output rate; a timer for a moment is rounded up', () => {
  const { time, clock } = rig();
  time.advance(1000);
  assert.equal(clock.now(), SampleRateHz);
  const cases = [
    [clock.now(), 0],            // now: no wait
    [clock.now() - 100, 0],      // passed: no wait
    [clock.now() + 1, 1],        // a sample ahead: a whole millisecond
    [clock.now() + 48, 1],       // a millisecond ahead
    [clock.now() + 49, 2],
  ];
  for (const [moment, ms] of cases) assert.equal(clock.msUntil(moment), ms, `moment ${moment}`);
});
