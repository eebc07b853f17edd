// The audio context runs while there is something to hear and is suspended
// after a hold once the sound has ended, however its changes interleave.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createClock, SampleRateHz } from '../../../web/clock.js';
import { createSuspender } from '../../../web/suspender.js';
import { fakeTime, settled } from './FakeTime.mjs';

const HoldSamples = SampleRateHz;  // one second

// A context whose suspend and resume finish when the test says.
function fakeContext(state = 'running') {
  const context = {
    state,
    calls: [],
    unfinished: [],
    change(to) {
      context.calls.push(to);
      return new Promise((resolve) => context.unfinished.push(() => {
        context.state = to;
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
  const suspender = createSuspender({ clock, holdSamples: HoldSamples, timers: time.timers });
  const context = fakeContext(contextState);
  return { time, clock, suspender, context };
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
