// Reading tones off samples: the synthesizer writes exactly 0 for silence.
// Inside a tone an edge may pass 0 on a sample, and a tone's start and end
// ring for up to RingingSamples on either side of their moments, so only a
// silence longer than the ringing on both sides parts two stretches of
// sound.

import { SampleRateHz } from '../../../../web/clock.js';

export { SampleRateHz };

export const RingingSamples = 16;
const ShortestSilence = 2 * RingingSamples + 1;

export function soundRuns(samples) {
  const runs = [];
  for (let i = 0; i < samples.length; ++i) {
    if (samples[i] === 0) continue;
    if (runs.length === 0 || i - runs.at(-1).end >= ShortestSilence) runs.push({ start: i, end: i });
    runs.at(-1).end = i + 1;
  }
  return runs;
}

// The longest stretch of samples at exactly 0 in [start, end): inside a
// tone an edge may pass 0 on one sample, but a gap is silence.
export function longestSilence(samples, start, end) {
  let longest = 0;
  let current = 0;
  for (let i = start; i < Math.min(end, samples.length); ++i) {
    current = samples[i] === 0 ? current + 1 : 0;
    longest = Math.max(longest, current);
  }
  return longest;
}

// The pitch of a square wave over [start, end), from its rising zero
// crossings: whole periods between the first and the last of them.
export function pitchHz(samples, start, end) {
  let first = 0;
  let last = 0;
  let crossings = 0;
  for (let i = start + 1; i < Math.min(end, samples.length); ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) {
      if (crossings === 0) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings < 2 ? 0 : ((crossings - 1) * SampleRateHz) / (last - first);
}

// The samples of the script host's mono 16-bit WAV file.
export function wavSamples(bytes) {
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error('not a WAV file');
  }
  return new Int16Array(bytes.buffer.slice(bytes.byteOffset + 44, bytes.byteOffset + bytes.length));
}

// The lines of the tone log: start in seconds, frequency, timer periods.
export function toneLog(text) {
  return text.trim().split('\n').filter((line) => !line.endsWith('stop')).map((line) => {
    const [seconds, frequencyHz, periods] = line.trim().split(/\s+/).map(Number);
    return { seconds, frequencyHz, periods };
  });
}

// What the worklet has tapped so far (the page's tapSound), as one run of
// samples joined as joinChunks does.
export async function tappedSamples(page) {
  const chunks = await page.evaluate(() => window.cantoplexPage.tappedSound().map((c) => ({ from: c.from, samples: [...c.samples] })));
  return joinChunks(chunks.map((c) => ({ from: c.from, samples: Int16Array.from(c.samples) }))).samples;
}

// The tapped chunks of the worklet as one run of samples from the first
// chunk's moment, with silence where nothing was rendered.
export function joinChunks(chunks) {
  if (chunks.length === 0) return { from: 0, samples: new Int16Array(0) };
  const from = Math.min(...chunks.map((chunk) => chunk.from));
  const to = Math.max(...chunks.map((chunk) => chunk.from + chunk.samples.length));
  const samples = new Int16Array(to - from);
  for (const chunk of chunks) samples.set(chunk.samples, chunk.from - from);
  return { from, samples };
}
