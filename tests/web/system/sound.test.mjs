// The page's sound: the worklet's samples of a played tune are the script
// host's, each tone held at its pitch from its first sample to its last,
// and the audio context rests once the tune is over.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openProgram, pressStep, settle, upload, BrowserEngines, forEachEngine } from './support/browser.mjs';
import {
  longestSilence, pitchHz, RingingSamples, SampleRateHz, soundRuns, tappedSamples, toneLog, wavSamples,
} from './support/samples.mjs';
import { runScriptHost } from './support/scriptHost.mjs';

// Notes and rests of several lengths, low and high.
const Tune = '; A tune\r\n;\r\n 262 ,  20\r\n 32000 ,  10\r\n 330 ,  7\r\n 392 ,  40\r\n 32000 ,  5\r\n' +
             ' 1047 ,  15\r\n 523 ,  3\r\n 2093 ,  20\r\n';
const PlayTune = [{ type: '2' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter', seconds: 3 }, { screen: 'played' }];

const TimerInputHz = 1193180;
// A browser slow to resume its context (Firefox) has it held running 30 s
// after the sound before it rests, counted from the sound's end as heard,
// which is as late as the resume was slow: seconds, on a loaded machine.
const RestTimeoutMs = 90000;
// A context asked to run starts within a couple of seconds, or is told of
// after two: on a loaded machine either may come many seconds late.
const StartTimeoutMs = 30000;

// Until the worklet has sounded something of what it was given; the sound
// must be tapped.
async function waitForSound(page) {
  await page.waitForFunction(() => window.cantoplexPage.tappedSound().some((chunk) => chunk.samples.some((s) => s !== 0)),
                             null, { timeout: RestTimeoutMs });
}

// And until the context rests again: a context that has not started yet
// (Firefox starts its first one a second or more late) is suspended too.
async function waitForSoundToRest(page) {
  await waitForSound(page);
  await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: RestTimeoutMs });
}
const HighestPitchHz = 20000;

// A note played while recording lasts 20 hundredths: 120 timer periods.
const NoteSamples = Math.round(120 * 2048 * SampleRateHz / TimerInputHz);

// One such note, whole: its sound spans that, and the ringing of its start
// and its end at most.
function assertOneWholeNote(runs) {
  assert.equal(runs.length, 1, `${runs.length} sounds`);
  assert.ok(Math.abs(runs[0].end - runs[0].start - NoteSamples) <= 2 * RingingSamples,
            `${runs[0].end - runs[0].start} samples for ${NoteSamples}`);
}

let script;

before(async () => {
  script = runScriptHost(PlayTune, { 'TUNE.SND': Tune });
});

after(() => {
  script?.remove();
});

forEachEngine(BrowserEngines, (site) => {
  test('an uploaded tune plays: the screen and every sample as in the script host, each tone at its pitch without a gap', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await upload(page, [['TUNE.SND', Tune]]);
    await page.evaluate(() => window.cantoplexPage.tapSound());
    for (const step of PlayTune.filter((s) => !s.screen)) await pressStep(page, step);
    assert.equal(await page.locator('#screen-text').textContent(), script.read('played.txt').toString('utf8'));

    // The context rests once the last tone and the hold after it are over,
    // and by then the worklet has rendered every sample of the tune.
    await waitForSoundToRest(page);
    const played = await tappedSamples(page);
    const expected = wavSamples(script.read('sound.wav'));

    const heard = soundRuns(played);
    const made = soundRuns(expected);
    assert.ok(made.length >= 2, 'the tune has sounds between its rests');
    assert.deepEqual(heard.map((r) => r.end - r.start), made.map((r) => r.end - r.start), 'the lengths of the sounds');
    const shift = heard[0].start - made[0].start;
    assert.deepEqual(heard.map((r) => r.start - shift), made.map((r) => r.start), 'the rests between them');
    const end = made.at(-1).end;
    const firstDifference = played.subarray(made[0].start + shift, end + shift)
      .findIndex((sample, i) => sample !== expected[made[0].start + i]);
    assert.equal(firstDifference, -1, 'every sample as the script host made it');

    // Each tone of the log, at the timer's pitch and without a gap.
    const tones = toneLog(script.read('tones.log').toString('utf8'));
    for (let i = 0; i < tones.length; ++i) {
      const tone = tones[i];
      const start = Math.round(tone.seconds * SampleRateHz) + shift;
      const stop = i + 1 < tones.length ? Math.round(tones[i + 1].seconds * SampleRateHz) + shift
        : start + Math.round(tone.periods * 2048 * SampleRateHz / TimerInputHz);
      if (tone.frequencyHz >= HighestPitchHz) {
        // Silent but for the ringing of the edges on either side of it.
        const inside = played.subarray(start + RingingSamples, stop - RingingSamples);
        assert.ok(inside.every((sample) => sample === 0), `the rest at ${tone.seconds} s is silent`);
        continue;
      }
      assert.ok(longestSilence(played, start, stop) <= 1, `no gap in the ${tone.frequencyHz} Hz tone at ${tone.seconds} s`);
      const timerPitchHz = TimerInputHz / Math.floor(TimerInputHz / tone.frequencyHz);
      const measured = pitchHz(played, start, stop);
      assert.ok(Math.abs(measured - timerPitchHz) / timerPitchHz < 0.01, `${tone.frequencyHz} Hz sounded at ${measured} Hz`);
    }
    assert.deepEqual(page.problems, []);
    await profile.close();
  });

  test('the audio context starts with the first key, rests in silence and wakes for the next tone', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    const soundState = () => page.evaluate(() => window.cantoplexPage.state().sound);
    assert.equal(await soundState(), 'none', 'no sound before a key is pressed');
    for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }]) await pressStep(page, step);
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: RestTimeoutMs });
    await page.evaluate(() => window.cantoplexPage.tapSound());
    await page.keyboard.press('q');
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'running', null, { timeout: StartTimeoutMs });
    await settle(page);
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: RestTimeoutMs });
    // Whole, though the context had to wake up for it.
    assertOneWholeNote(soundRuns(await tappedSamples(page)));
    await profile.close();
  });

  test('a browser that gives no sound is told of, and the tune plays on in silence with its timing', async () => {
    const profile = await site.newProfile();
    await profile.addInitScript(() => {
      window.AudioContext = class {
        constructor() {
          throw new Error('no audio device');
        }
      };
    });
    const page = await openProgram(profile, site.url);
    await upload(page, [['TUNE.SND', Tune]]);
    const startMs = Date.now();
    for (const step of PlayTune.filter((s) => !s.screen)) await pressStep(page, step);
    const playedMs = Date.now() - startMs;
    assert.match(await page.locator('#message').textContent(), /no sound: the program runs on in silence/);
    assert.equal(await page.locator('#screen-text').textContent(), script.read('played.txt').toString('utf8'));
    // The program waits for each tone but the last, as it does with sound:
    // those last a second, less the lead with which a tone is queued.
    assert.ok(playedMs >= 900, `played in ${playedMs} ms`);
    await profile.close();
  });

  const StartRecording = [{ type: '1' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter' }];

  test('with nothing to sound the context rests, whatever the browser does with it on its own', async () => {
    const profile = await site.newProfile();
    const page = await openProgram(profile, site.url);
    await pressStep(page, { type: '1' });
    await page.waitForFunction(() => window.cantoplexPage.state().sound !== 'none');
    const suspended = () => window.cantoplexPage.state().sound === 'suspended';
    await page.waitForFunction(suspended, null, { timeout: RestTimeoutMs });
    // Firefox starts a context it made suspended a second or so later: it
    // is put to rest again.
    await page.waitForTimeout(2500);
    await page.waitForFunction(suspended, null, { timeout: RestTimeoutMs });
    await profile.close();
  });

  test('a note played before the worklet has loaded is sounded whole, late', async () => {
    const profile = await site.newProfile();
    // The worklet loads when the test lets it, after the note: a fixed delay
    // would be shorter than the keys before the note on a loaded machine.
    await profile.addInitScript(() => {
      const addModule = AudioWorklet.prototype.addModule;
      const released = new Promise((resolve) => {
        window.loadWorklet = resolve;
      });
      AudioWorklet.prototype.addModule = function whenLetLoad(...args) {
        return released.then(() => addModule.apply(this, args));
      };
    });
    const page = await openProgram(profile, site.url);
    await page.evaluate(() => window.cantoplexPage.tapSound());
    for (const step of StartRecording) await pressStep(page, step);
    await pressStep(page, { type: 'q' });
    // The note's whole time passes before the worklet is there to sound it.
    const played = await page.evaluate(() => window.cantoplexPage.now());
    await page.waitForFunction((over) => window.cantoplexPage.now() > over, played + NoteSamples);
    await page.evaluate(() => window.loadWorklet());
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'running', null, { timeout: StartTimeoutMs });
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: RestTimeoutMs });
    assertOneWholeNote(soundRuns(await tappedSamples(page)));
    await profile.close();
  });

  test('a context that does not start within 2 seconds is told of', async () => {
    const profile = await site.newProfile();
    await profile.addInitScript(() => {
      // A browser whose device never comes: the context stays suspended and
      // its resume never settles.
      AudioContext.prototype.resume = () => new Promise(() => {});
      const Original = AudioContext;
      window.AudioContext = class extends Original {
        constructor(options) {
          super(options);
          Original.prototype.suspend.call(this);
        }
      };
    });
    const page = await openProgram(profile, site.url);
    for (const step of [...StartRecording, { type: 'q' }]) await pressStep(page, step);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '', null, { timeout: StartTimeoutMs });
    assert.equal(await page.locator('#message').textContent(), 'The browser gave the page no sound (it did not start ' +
                 'within 2 seconds): the program runs on in silence, with the same timing.');
    await pressStep(page, { type: 'w' });
    assert.match(await page.locator('#screen-text').textContent(), /Curent Note: 3/, 'the recording goes on');
    await profile.close();
  });

  test('a context closed from outside is replaced, and the next note sounds', async () => {
    const profile = await site.newProfile();
    await profile.addInitScript(() => {
      const Original = AudioContext;
      window.madeContexts = [];
      window.AudioContext = class extends Original {
        constructor(options) {
          super(options);
          window.madeContexts.push(this);
        }
      };
    });
    const page = await openProgram(profile, site.url);
    await page.evaluate(() => window.cantoplexPage.tapSound());
    for (const step of [...StartRecording, { type: 'q' }]) await pressStep(page, step);
    // Closed once it has sounded, whether it rests by then or not.
    await waitForSound(page);
    await page.evaluate(() => window.madeContexts[0].close());
    await page.waitForFunction(() => window.madeContexts.length === 2);
    await page.evaluate(() => window.cantoplexPage.tapSound());
    await pressStep(page, { type: 'w' });
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'running', null, { timeout: StartTimeoutMs });
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: RestTimeoutMs });
    assertOneWholeNote(soundRuns(await tappedSamples(page)));
    assert.deepEqual(page.problems, []);
    await profile.close();
  });
});
