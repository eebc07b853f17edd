// The web page's figures on this machine. In each engine (Chromium, Firefox
// ESR, WebKitGTK): the time to the first frame, from a key press to the
// changed frame, and from a key press to its note's first sound as the
// browser says it is heard, for a note after a rest (the context
// suspended) and one right after another. In Chromium: the gzipped size
// of everything the page loads, the browser's idle share of a core at the
// main menu and while Create File waits for a note, and whether the
// worklet's tones are exact to the sample.
//
//   bash scripts/web.sh build && node bench/web-figures.mjs [PROGRAM]
//
// CANTOPLEX_ENGINES=firefox (or a list) measures only those engines.
//
// PROGRAM is the native cantoplex whose script host gives the expected
// tone lengths (default build/release/cantoplex).

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  AllEngines, openProgram, pressStep, settle, SiteFolder, startBrowser, upload,
} from '../tests/web/system/support/browser.mjs';
import { joinChunks, soundRuns, wavSamples } from '../tests/web/system/support/samples.mjs';
import { runScriptHost } from '../tests/web/system/support/scriptHost.mjs';

const Loads = 7;
const KeyPresses = 40;
const NotesAfterRest = 3;
const NotesInARow = 10;
const IdleSeconds = 10;
// The browser compiles the program's wasm again, optimised, in the first
// seconds after a load; the idle share is taken after that.
const WarmUpMs = 5000;
const ClockTicksPerSecond = 100;  // the kernel's USER_HZ, the unit of /proc/PID/stat

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function ms(value) {
  return `${value.toFixed(1)} ms`;
}

async function loadedSizes(site) {
  const profile = await site.newProfile();
  const page = await profile.newPage();
  const loaded = new Set();
  page.on('response', (response) => loaded.add(new URL(response.url()).pathname));
  await page.goto(site.url);
  await settle(page);
  await page.keyboard.press('1');  // the first key loads the worklet and its synthesizer
  await page.waitForFunction(() => window.cantoplexPage.state().sound !== 'none');
  await settle(page);
  await profile.close();
  const files = [...loaded].map((name) => (name === '/' ? 'index.html' : name.slice(1)));
  return files.map((file) => {
    const bytes = fs.readFileSync(path.join(SiteFolder, file));
    return { file, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

async function firstFrames(site) {
  const times = [];
  for (let i = 0; i < Loads; ++i) {
    const profile = await site.newProfile();
    const page = await profile.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => window.cantoplexPage?.state().frames >= 1);
    // performance.now() counts from the start of the navigation.
    times.push(await page.evaluate(() => window.cantoplexPage.state().firstFrameMs));
    await profile.close();
  }
  return times;
}

async function keyToFrame(site) {
  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  await page.evaluate(() => {
    window.keyDownMs = null;
    window.addEventListener('keydown', (event) => { window.keyDownMs = event.timeStamp; }, { capture: true });
  });
  const delays = [];
  for (let i = 0; i < KeyPresses; ++i) {
    const framesBefore = await page.evaluate(() => window.cantoplexPage.state().frames);
    // A digit at the menu's question is echoed; Backspace takes it away.
    await page.keyboard.press(i % 2 === 0 ? '7' : 'Backspace');
    await page.waitForFunction((before) => window.cantoplexPage.state().frames > before, framesBefore);
    delays.push(await page.evaluate(() => window.cantoplexPage.state().lastFrameMs - window.keyDownMs));
    await page.waitForTimeout(30);
  }
  await profile.close();
  return delays;
}

// From a key press to the first sound of its note as the browser says it
// is heard: the worklet tells the context's frame of each sample it
// renders, and the context when a frame reaches the output.
async function keyToSound(page, { afterRest }) {
  await page.evaluate(() => {
    window.keyDownMs = null;
    window.addEventListener('keydown', (event) => { window.keyDownMs = event.timeStamp; }, { capture: true, once: true });
    window.cantoplexPage.tapSound();
  });
  if (afterRest) {
    // Firefox, slow to resume, holds its context 30 s after the sound.
    await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: 45000 });
  }
  // The output clock is read while the context runs; WebKit hands the
  // worklet's samples over late, when the frame's time is long past.
  await page.evaluate(() => {
    window.outputClock = null;
    window.clockWatch = setInterval(() => { window.outputClock = window.cantoplexPage.outputClock() ?? window.outputClock; }, 10);
    // From the key to the context running, looked at every 2 ms.
    window.runningMs = null;
    const watchRunning = () => {
      if (window.keyDownMs !== null && window.cantoplexPage.state().sound === 'running') {
        window.runningMs = performance.now() - window.keyDownMs;
      } else {
        setTimeout(watchRunning, 2);
      }
    };
    watchRunning();
  });
  await page.keyboard.press('q');
  return page.evaluate(() => new Promise((resolve, reject) => {
    const startMs = performance.now();
    const look = () => {
      for (const chunk of window.cantoplexPage.tappedSound()) {
        const at = chunk.samples.findIndex((sample) => sample !== 0);
        if (at < 0) continue;
        // Right after a resume the browser's output clock may still tell of
        // the time before it: the latest reading while the note sounds or
        // the context holds after it is the one taken.
        return setTimeout(() => {
          clearInterval(window.clockWatch);
          const clock = window.outputClock;
          if (!clock) return resolve({ soundMs: null, runningMs: window.runningMs });
          const heardMs = clock.performanceTime + ((chunk.frame + at) / clock.sampleRate - clock.contextTime) * 1000;
          return resolve({ soundMs: heardMs - window.keyDownMs, runningMs: window.runningMs });
        }, 150);
      }
      if (performance.now() - startMs > 5000) reject(new Error('no sound within 5 s of the key'));
      else setTimeout(look, 5);
    };
    look();
  }));
}

async function keyToSounds(site) {
  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  for (const step of [{ type: '1' }, { key: 'Enter' }, { type: 'BENCH' }, { key: 'Enter' }]) await pressStep(page, step);
  const afterRest = [];
  for (let i = 0; i < NotesAfterRest; ++i) afterRest.push(await keyToSound(page, { afterRest: true }));
  const inARow = [];
  for (let i = 0; i < NotesInARow; ++i) {
    inARow.push(await keyToSound(page, { afterRest: false }));
    await page.waitForTimeout(250);  // the note is over; the context runs on in the hold
  }
  await profile.close();
  return { afterRest, inARow };
}

// Every process of the browser this script started: its children's trees.
function browserProcesses() {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([process.pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (!ours.has(pid) && ours.has(parent)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  return [...ours];
}

function cpuTicks(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}

async function idleShare(page) {
  const pids = browserProcesses();
  const before = cpuTicks(pids);
  const startMs = performance.now();
  await page.waitForTimeout(IdleSeconds * 1000);
  const seconds = (performance.now() - startMs) / 1000;
  return (cpuTicks(pids) - before) / ClockTicksPerSecond / seconds;
}

async function idleShares(site) {
  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  await page.waitForTimeout(WarmUpMs);
  const fresh = await idleShare(page);
  // A note played and over: the audio context exists and has been suspended.
  for (const key of ['1', 'Enter']) await page.keyboard.press(key);
  await settle(page);
  await page.keyboard.type('IDLE');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.press('q');
  await settle(page);
  await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: 10000 });
  // Create File's key loop, waiting for the next note.
  const recording = await idleShare(page);
  await page.keyboard.press('z');
  await settle(page);
  await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: 10000 });
  const afterSound = await idleShare(page);
  await profile.close();
  return { fresh, recording, afterSound };
}

// A tune of notes of many lengths, each followed by a rest, so that every
// note's samples stand apart.
function toneTune() {
  const lines = ['; Lengths'];
  const lengths = [1, 2, 3, 5, 7, 10, 13, 20, 27, 40, 55, 77, 100];
  lengths.forEach((hundredths, i) => {
    lines.push(` ${[262, 440, 1047, 2093, 131][i % 5]} ,  ${hundredths}`, ' 32000 ,  3');
  });
  return `${lines.join('\r\n')}\r\n`;
}

async function toneLengths(site) {
  const tune = toneTune();
  const steps = [{ type: '2' }, { key: 'Enter' }, { type: 'TUNE' }, { key: 'Enter', seconds: 8 }];
  const script = runScriptHost(steps, { 'TUNE.SND': tune });
  const expected = soundRuns(wavSamples(script.read('sound.wav'))).map((r) => r.end - r.start);
  script.remove();

  const profile = await site.newProfile();
  const page = await openProgram(profile, site.url);
  await upload(page, [['TUNE.SND', tune]]);
  await page.evaluate(() => window.cantoplexPage.tapSound());
  for (const key of ['2', 'Enter']) await page.keyboard.press(key);
  await settle(page);
  await page.keyboard.type('TUNE');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.waitForFunction(() => window.cantoplexPage.state().sound === 'suspended', null, { timeout: 20000 });
  const chunks = await page.evaluate(() => window.cantoplexPage.tappedSound().map((c) => ({ from: c.from, samples: [...c.samples] })));
  await profile.close();
  const played = soundRuns(joinChunks(chunks.map((c) => ({ from: c.from, samples: Int16Array.from(c.samples) }))).samples)
    .map((r) => r.end - r.start);
  const exact = expected.filter((length, i) => played[i] === length).length;
  return { expected, played, exact };
}

const program = path.resolve(process.argv[2] ?? process.env.CANTOPLEX_BINARY ?? 'build/release/cantoplex');
if (!fs.existsSync(program)) {
  console.error(`no program at ${program}: build it (scripts/start.sh does) or name it: node bench/web-figures.mjs PROGRAM`);
  process.exit(2);
}
process.env.CANTOPLEX_BINARY = program;

// A time the browser's output clock gives is taken for what it says only
// when it is after the key and no later than the note's own length: WebKitGTK's
// clock is not (it runs seconds apart from the frames its worklet renders).
function soundFigure(values) {
  const sound = values.map((value) => value.soundMs);
  const told = sound.every((value) => value !== null && value > 0 && value < 1000)
    ? `median ${ms(median(sound))}, slowest ${ms(Math.max(...sound))}`
    : `not told reliably by this browser's output clock (${sound.map((v) => (v === null ? '-' : v.toFixed(0))).join(' ')} ms)`;
  const running = values.map((value) => value.runningMs).filter((value) => value !== null);
  const resumed = running.length === values.length && running.some((value) => value > 0)
    ? `; the context running again after median ${ms(median(running))}, slowest ${ms(Math.max(...running))}`
    : '';
  return told + resumed;
}

// What every engine is measured on.
async function engineFigures(engine) {
  const site = await startBrowser(engine);
  try {
    console.log(`${engine} (${site.browser.version()}):`);
    const first = await firstFrames(site);
    console.log(`  first frame after load, ${Loads} fresh profiles: median ${ms(median(first))}, slowest ${ms(Math.max(...first))} (goal: at most 300 ms)`);
    const delays = await keyToFrame(site);
    console.log(`  key press to changed frame, ${KeyPresses} keys: median ${ms(median(delays))}, slowest ${ms(Math.max(...delays))} (goal: at most 16 ms)`);
    const sounds = await keyToSounds(site).catch((error) => ({ error }));
    if (sounds.error) {
      console.log(`  key press to sound: none (${sounds.error.message})`);
    } else {
      console.log(`  key press to sound, a note after a rest (context suspended), ${NotesAfterRest} notes: ${soundFigure(sounds.afterRest)}`);
      console.log(`  key press to sound, a note after a note (context running), ${NotesInARow} notes: ${soundFigure(sounds.inARow)}`);
    }
  } finally {
    await site.close();
  }
}

async function chromiumFigures() {
  const site = await startBrowser('chromium');
  try {
    const sizes = await loadedSizes(site);
    const total = sizes.reduce((sum, s) => sum + s.gzipped, 0);
    console.log('Everything the page loads, gzipped (level 9):');
    for (const s of sizes.sort((a, b) => b.gzipped - a.gzipped)) {
      console.log(`  ${s.file.padEnd(22)} ${String(s.bytes).padStart(8)} B  ${String(s.gzipped).padStart(7)} B gzipped`);
    }
    console.log(`  total ${(total / 1024).toFixed(1)} KB gzipped (goal: at most 250 KB)`);

    const idle = await idleShares(site);
    console.log(`Chromium's share of a core at the main menu over ${IdleSeconds} s: ${(100 * idle.fresh).toFixed(2)} % before any sound, ` +
                `${(100 * idle.afterSound).toFixed(2)} % after a note, its context suspended (goal: at most 2 %); ` +
                `${(100 * idle.recording).toFixed(2)} % while Create File waits for a note`);

    const tones = await toneLengths(site);
    console.log(`Tone lengths in Chromium's worklet output: ${tones.exact} of ${tones.expected.length} exact to the sample ` +
                `(lengths ${tones.expected.join(' ')} samples)`);
    if (tones.exact !== tones.expected.length) console.log(`  the worklet's: ${tones.played.join(' ')}`);
  } finally {
    await site.close();
  }
}

const engines = AllEngines.filter((name) => !process.env.CANTOPLEX_ENGINES || process.env.CANTOPLEX_ENGINES.split(',').includes(name));
if (engines.includes('chromium')) await chromiumFigures();
for (const engine of engines) await engineFigures(engine);
