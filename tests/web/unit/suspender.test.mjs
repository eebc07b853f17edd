// The audio context runs while there is something to hear and is suspended
// after a hold once the sound has ended, however its changes interleave.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createClock, SampleRateHz } from '../../../web/clock.js';
import { createSuspender } from '../../../web/suspender.js';
import { fakeTime, settled } from './FakeTime.mjs';

const HoldSamples = SampleRateHz;  // one second

// A context whose suspend and resume finish when the test says.
// The browser may change its state on its own too (becomes()), and tells
// of every change as a browser does.
function fakeContext(state = 'running') {
  const listeners = [];
  const context = {
    state,
    calls: [],
    unfinished: [],
    addEventListener: (type, listener) => listeners.push(listener),
    removeEventListener: () => {},
    becomes(to) {
      context.state = to;
      for (const listener of listeners) listener({ target: context });
    },
    change(to) {
      context.calls.push(to);
      return new Promise((resolve) => context.unfinished.push(() => {
        context.becomes(to);
        resolve();
      }));
    },
    resume: () => context.change('running'),
    suspend: () => context.change('suspended'),
    async finishChanges() {
      while (context.unfinished.length > 0) {
        context.unfinished.shift()();
        await settled();
      }
    },
  };
  return context;
}

function rig(contextState) {
  const time = fakeTime();
  const clock = createClock(time.nowMs);
  const stuck = [];
  const suspender = createSuspender({
    clock, holdSamples: HoldSamples, timers: time.timers, onStuck: () => stuck.push(time.nowMs()),
  });
  const context = fakeContext(contextState);
  return { time, clock, suspender, context, stuck };
}

test('a context made with nothing to sound is suspended at once', async () => {
  const { suspender, context } = rig('running');
  suspender.attach(context);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
});

test('a tone resumes the context, which runs through the tone and the hold', async () => {
  const { time, clock, suspender, context } = rig('suspended');
  suspender.attach(context);
  suspender.soundUntil(clock.now() + SampleRateHz / 2);  // half a second
  await context.finishChanges();
  assert.equal(context.state, 'running');
  time.advance(1499);
  await context.finishChanges();
  assert.equal(context.state, 'running', 'still within the hold');
  time.advance(1);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
  assert.deepEqual(context.calls, ['running', 'suspended']);
});

test('a tone that comes while the context is being suspended is heard', async () => {
  const { time, clock, suspender, context } = rig('running');
  suspender.attach(context);  // starts suspending
  suspender.soundUntil(clock.now() + SampleRateHz / 5);
  await context.finishChanges();
  assert.equal(context.state, 'running');
  assert.deepEqual(context.calls, ['suspended', 'running']);
  time.advance(1200);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
});

test('sound cut off early is followed by the hold from the cut, not from its planned end', async () => {
  const { time, clock, suspender, context } = rig('suspended');
  suspender.attach(context);
  suspender.soundUntil(clock.now() + 10 * SampleRateHz);
  await context.finishChanges();
  suspender.cutAt(clock.now() + SampleRateHz / 10);
  time.advance(1100);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
});

test('a context the browser starts on its own with nothing to sound is suspended again', async () => {
  const { suspender, context } = rig('suspended');
  suspender.attach(context);
  await context.finishChanges();
  assert.deepEqual(context.calls, []);
  context.becomes('running');  // as Firefox does a second after the context was made
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
  assert.deepEqual(context.calls, ['suspended']);
});

test('a context slow to run sounds its tones late, and the hold counts from their late end', async () => {
  const { time, clock, suspender, context } = rig('suspended');
  suspender.attach(context);
  suspender.soundUntil(clock.now() + SampleRateHz / 5);  // 200 ms, asked for at 0
  time.advance(1500);  // the browser takes 1.5 s to run it
  await context.finishChanges();
  assert.equal(context.state, 'running');
  time.advance(1150);  // the tone ends at 1.7 s as heard: the hold lasts until 2.7 s
  await context.finishChanges();
  assert.equal(context.state, 'running', 'still within the hold after the late end');
  time.advance(29000);
  await context.finishChanges();
  assert.equal(context.state, 'running', 'a context that slow to resume is held 30 s after the sound');
  time.advance(1100);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
});

test('a context that resumes at once keeps the short hold', async () => {
  const { time, clock, suspender, context } = rig('suspended');
  suspender.attach(context);
  suspender.soundUntil(clock.now() + SampleRateHz / 5);
  time.advance(50);
  await context.finishChanges();
  time.advance(1200);
  await context.finishChanges();
  assert.equal(context.state, 'suspended');
});

test('a context that has not started 2 s after a tone is told of once; one that starts in time is not', async (t) => {
  await t.test('stuck', async () => {
    const { time, clock, suspender, context, stuck } = rig('suspended');
    suspender.attach(context);
    suspender.soundUntil(clock.now() + 10 * SampleRateHz);
    time.advance(1999);
    assert.deepEqual(stuck, []);
    time.advance(1);
    assert.deepEqual(stuck, [2000]);
    suspender.soundUntil(clock.now() + 20 * SampleRateHz);
    time.advance(5000);
    assert.deepEqual(stuck, [2000], 'told once');
  });
  await t.test('running already, then resting', async () => {
    const { time, clock, suspender, context, stuck } = rig('running');
    suspender.attach(context);
    suspender.soundUntil(clock.now() + SampleRateHz / 5);
    time.advance(1300);
    await context.finishChanges();
    time.advance(1000);
    assert.equal(context.state, 'suspended');
    assert.deepEqual(stuck, []);
  });
  await t.test('in time', async () => {
    const { time, clock, suspender, context, stuck } = rig('suspended');
    suspender.attach(context);
    suspender.soundUntil(clock.now() + 10 * SampleRateHz);
    time.advance(1900);
    await context.finishChanges();
    time.advance(1000);
    assert.deepEqual(stuck, []);
  });
});
