// The servers a browser of the tests needs beside it, each started for one
// test file and ended with it: a sound server whose only output is a null
// sink (Firefox and WebKit give a page no sound without one), and an X
// server for the browser that has no headless mode.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const StartTimeoutMs = 10000;

function waitUntil(check, what) {
  const startMs = Date.now();
  return new Promise((resolve, reject) => {
    const look = async () => {
      if (await check()) return resolve();
      if (Date.now() - startMs > StartTimeoutMs) return reject(new Error(`${what} did not start`));
      setTimeout(look, 50);
    };
    look();
  });
}

function stopped(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
}

// A child whose output is kept for the message should it fail to start.
function spawnKept(command, args, options = {}) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
  child.output = '';
  const keep = (chunk) => { child.output = (child.output + chunk).slice(-4000); };
  child.stdout?.on('data', keep);
  child.stderr?.on('data', keep);
  child.on('error', (error) => keep(String(error)));
  return child;
}

// A PulseAudio server of the test's own, in a folder of its own, with one
// null sink: what a page sounds goes nowhere, in real time. The browser
// reaches it through PULSE_SERVER in its environment.
export async function startSoundServer() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cantoplex-sound-'));
  const socket = path.join(folder, 'native');
  const env = {
    ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder,
    PULSE_RUNTIME_PATH: path.join(folder, 'run'), PULSE_STATE_PATH: path.join(folder, 'state'),
  };
  const child = spawnKept('pulseaudio', [
    '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '-n', '--log-target=stderr',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    '--load=module-null-sink sink_name=cantoplex_tests',
    '--load=module-always-sink',
  ], { env });
  try {
    await waitUntil(() => child.exitCode === null && fs.existsSync(socket), 'the sound server');
  } catch (error) {
    await stopped(child);
    throw new Error(`${error.message} (is pulseaudio installed? bash scripts/install-deps.sh): ${child.output}`);
  }
  return {
    env: { PULSE_SERVER: `unix:${socket}` },
    async close() {
      await stopped(child);
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// An X server on a display number it picks itself.
export async function startXServer() {
  const child = spawnKept('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'pipe', 'pipe'],
  });
  let display = '';
  child.stdio[3].on('data', (chunk) => { display += chunk; });
  try {
    await waitUntil(() => child.exitCode === null && display.endsWith('\n'), 'the X server');
  } catch (error) {
    await stopped(child);
    throw new Error(`${error.message} (is xvfb installed?): ${child.output}`);
  }
  return { display: `:${display.trim()}`, close: () => stopped(child) };
}

// A port on the loopback that nothing listens on just now.
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A program that answers on a port once it is up; ended by close().
export async function startListening(command, args, { port, env, ready }) {
  const child = spawnKept(command, args, { env: { ...process.env, ...env } });
  try {
    await waitUntil(async () => child.exitCode === null && await ready(port).catch(() => false), command);
  } catch (error) {
    await stopped(child);
    throw new Error(`${error.message}: ${child.output}`);
  }
  return { child, close: () => stopped(child) };
}
