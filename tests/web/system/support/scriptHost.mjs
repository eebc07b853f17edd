// The same key session through the script host, the program's own
// headless host, for comparing with the page.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The native program whose script host runs the sessions.
const programBinary = () => process.env.CANTOPLEX_BINARY ?? path.resolve('build/release/cantoplex');

// A key script from session steps: { type }, { key }, and { screen: NAME },
// which writes NAME.png and NAME.txt. Each step comes `seconds` after the
// one before, time enough for what it starts to finish.
export function scriptOf(steps) {
  const lines = [];
  for (const step of steps) {
    if (step.screen) {
      lines.push(`screen ${step.screen}.png`, `screen ${step.screen}.txt`);
      continue;
    }
    if (step.type !== undefined) lines.push(`type ${step.type}`);
    if (step.key) lines.push(`key ${step.key}`);
    lines.push(`wait ${step.seconds ?? 1}`);
  }
  return `${lines.join('\n')}\n`;
}

// Runs the steps in a folder of their own holding the given files; what
// the run left there can be read back.
export function runScriptHost(steps, files = {}) {
  const program = programBinary();
  if (!fs.existsSync(program)) throw new Error(`no program at ${program} (set CANTOPLEX_BINARY)`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cantoplex-script-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  fs.writeFileSync(path.join(folder, 'session.txt'), scriptOf(steps));
  const result = spawnSync(program, ['--script', 'session.txt', '--tones', 'tones.log', '--wav', 'sound.wav'],
                        { cwd: folder, encoding: 'utf8', timeout: 60000 });
  if (result.status !== 0) throw new Error(`the script host ended with ${result.status}: ${result.stderr}`);
  const run = {
    folder,
    keep: false,  // set when a test names a file of the folder in its failure
    read: (name) => fs.readFileSync(path.join(folder, name)),
    remove: () => {
      if (!run.keep) fs.rmSync(folder, { recursive: true, force: true });
    },
  };
  return run;
}
