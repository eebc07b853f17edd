// The page: starts the program (cantoplex.js, made by the build) on the
// page's host, and joins the screen, the keys, the sound and the files to
// it. Module.web is the page's half of the host (src/hosts/web/WebHost.cpp).

import createCantoplex from './cantoplex.js';
import { createClock } from './clock.js';
import { createFolder } from './files.js';
import { openFolderStore } from './folderStore.js';
import { createFolderSync } from './folderSync.js';
import { keepForOffline } from './offline.js';
import { describeKey, holdsBackBrowser } from './keys.js';
import { createScreen } from './screen.js';
import { loadSettings, queryWith, saveSetting, SettingValues } from './settings.js';
import { isShareFragment, readShareFragment } from './share.js';
import { AudioLeadSamples, createSound } from './sound.js';
import { checkUploadWith, toldOfFiles } from './uploads.js';
import { createWaits } from './waits.js';

// The program's folder, the drive its names are found on.
const Folder = '/cantoplex';

// The browser's storage, where the settings are kept; some browsers refuse
// it to a page outright.
function browserStorage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
const storage = browserStorage();
const settings = loadSettings(location.search, storage);

const canvas = document.getElementById('screen');
const screen = createScreen(canvas, document.getElementById('screen-text'));
const messageElement = document.getElementById('message');
// One clock for the page, whichever run of the program is on: the worklet
// keeps its tones on it.
const clock = createClock();
function tell(text) {
  messageElement.textContent = text;
}

const sound = createSound({
  clock, synthUrl: 'cantoplex_synth.wasm', workletUrl: 'worklet.js',
  onSilence: (sentence) => tell(sentence),
});

// One run of the program: its module, its waits, its folder and what it
// told. The page starts a new run when the program has ended and the user
// asks for it.
let run = null;

function focusScreen() {
  canvas.focus({ preventScroll: true });
}

function isTyping(target) {
  return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
    target instanceof HTMLSelectElement || target?.isContentEditable;
}

function onKeyDown(event) {
  if (isTyping(event.target)) return;
  // Buttons and links of the panel keep Enter, Space and Tab for themselves.
  const onControl = event.target instanceof HTMLButtonElement || event.target instanceof HTMLAnchorElement;
  if (onControl && ['Enter', 'Space', 'Tab', 'NumpadEnter'].includes(event.code)) return;
  // The one key the page keeps from the program, which has no use for F6:
  // a way out of the picture to the buttons and files for keyboard users
  // (Shift+Tab comes back).
  if (event.code === 'F6' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
    event.preventDefault();
    document.getElementById('fullscreen').focus();
    return;
  }
  if ((event.code === 'Enter' || event.code === 'NumpadEnter') && event.altKey && !event.ctrlKey) {
    event.preventDefault();
    if (!event.repeat) toggleFullscreen();
    return;
  }
  const description = describeKey(event, { keyboard: settings.keyboard });
  if (holdsBackBrowser(event, description)) event.preventDefault();
  if (description === null || run === null) return;
  sound.start();
  if (run.ended) {
    if (event.code === 'Enter' || event.code === 'NumpadEnter') startRun();
    return;
  }
  run.waits.pressKey(description);
}

async function addFiles(fileList) {
  if (!run?.folder) {
    tell('The program is still starting: add the files again in a moment.');
    return;
  }
  const largest = run.module._cantoplex_largest_upload_bytes();
  const results = [];
  for (const file of fileList) {
    // Only what the check needs is read: one byte past the largest size tells.
    const bytes = new Uint8Array(await file.slice(0, largest + 1).arrayBuffer());
    results.push(await run.folder.addFile(file.name, bytes));
  }
  tell(toldOfFiles(results));
}

async function addSharedFile() {
  // A link opened while the program starts is taken once it has started.
  if (!isShareFragment(location.hash) || !run?.folder) return;
  const fragment = location.hash;
  history.replaceState(null, '', location.pathname + location.search);
  try {
    const { name, bytes } = await readShareFragment(fragment, run.module._cantoplex_largest_upload_bytes());
    tell(`From the link: ${(await run.folder.addFile(name, bytes, { anyName: true })).sentence}`);
  } catch (error) {
    tell(`The link's file was not added: ${error.message}.`);
  }
}

function bridgeFor(state) {
  return {
    now: () => clock.now(),
    wait: (deadline, reason) => state.waits.wait(deadline, reason),
    takeKey: () => state.waits.takeKey(),
    endRequested: () => state.waits.endRequested(),
    show: (rgba, width, height) => screen.show(rgba, width, height),
    showText: (text) => screen.showText(text),
    palette: () => settings.palette,
    audioLeadSamples: () => AudioLeadSamples,
    tone: (span) => sound.tone(span),
    stopSound: (at) => sound.stop(at),
    persist: () => state.folder.persist(),
    takeIn: () => state.folder.takeIn(),
    tell: (line) => {
      state.told.push(line);
      tell(line);
    },
    programEnded: (status) => {
      state.ended = true;
      document.body.dataset.program = 'ended';
      const how = status === 0 ? 'The program has ended.' : `The program ended with an error (status ${status}).`;
      tell([...state.told, how, 'Press Enter to start it again.'].join(' '));
    },
  };
}

async function startRun() {
  run?.folder?.close();
  const state = { waits: createWaits(clock), folder: null, sync: null, module: null, told: [], ended: false };
  run = state;
  document.body.dataset.program = 'starting';
  const module = await createCantoplex({
    web: bridgeFor(state),
    preRun: [(m) => {
      m.FS.mkdir(Folder);
      m.addRunDependency('files');
      // The stored folder's database is named after the folder.
      openFolderStore(Folder).then(async (store) => {
        const sync = createFolderSync(m.FS, Folder, store);
        await sync.load().catch((error) => {
          store.close();
          throw error;
        });
        state.sync = sync;
      }).catch((error) => {
        // Without its storage the folder lasts as long as the page.
        console.warn('cantoplex: the stored files could not be read:', error);
        tell('This browser keeps no files for this page now (its storage is off or failed): files last until ' +
             'the page is closed, so download the ones to keep.');
      }).finally(() => m.removeRunDependency('files'));
    }],
    onAbort: (what) => tell(`The program stopped unexpectedly (${what}). Reload the page to start it again.`),
  });
  state.module = module;
  state.folder = createFolder({
    module, folder: Folder, sync: state.sync, checkUpload: checkUploadWith(module),
    listElement: document.getElementById('file-list'), onChange: tell,
  });
  await state.folder.render();
  await addSharedFile();
  document.body.dataset.program = 'running';
  focusScreen();
  module.callMain([Folder]);
}

// A setting's checkbox, ticked for its second value. A change is kept, and
// follows in the page's address where that names the setting.
function bindSetting(name, checkbox, onChange) {
  const [off, on] = SettingValues[name];
  checkbox.checked = settings[name] === on;
  checkbox.addEventListener('change', () => {
    settings[name] = checkbox.checked ? on : off;
    saveSetting(storage, name, settings[name]);
    history.replaceState(null, '', location.pathname + queryWith(location.search, name, settings[name]) + location.hash);
    onChange();
    // Ticked with the mouse, the keys go back to the picture; from the
    // keyboard, the focus stays where the user has put it.
    if (!checkbox.matches(':focus-visible')) focusScreen();
  });
}

function toggleFullscreen() {
  const box = document.getElementById('screen-box');
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return;
  }
  box.requestFullscreen().then(() => {
    // Where the browser allows it, keys such as Ctrl+W and Esc reach the
    // program in full screen; holding Esc still leaves it.
    navigator.keyboard?.lock?.().catch(() => {});
    focusScreen();
  }).catch(() => tell('The browser did not allow full screen.'));
}

bindSetting('keyboard', document.getElementById('keyboard-us'), () => {});
// The program draws its next frame in the new colours at once, even while it
// waits for a key.
bindSetting('palette', document.getElementById('palette-contrast'), () => run?.waits.wake());

document.addEventListener('keydown', onKeyDown);
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
});
const upload = document.getElementById('upload');
upload.addEventListener('change', async () => {
  await addFiles([...upload.files]);
  upload.value = '';
  focusScreen();
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  if (event.dataTransfer?.files.length) addFiles([...event.dataTransfer.files]);
});
window.addEventListener('hashchange', () => addSharedFile());
// Leaving while the program writes a file (a recording, say) would lose
// it: the browser asks first.
window.addEventListener('beforeunload', (event) => {
  if (run?.folder?.writing() && !run.ended) event.preventDefault();
});
// A closed tab ends the program as a closed window does: files it has
// open are closed.
window.addEventListener('pagehide', () => run?.waits.requestEnd());

// What tests and the benchmark look at.
window.cantoplexPage = {
  state: () => ({
    program: document.body.dataset.program,
    waitingFor: run?.waits.waitingFor() ?? null,
    keysWaiting: run?.waits.keysWaiting() ?? 0,
    frames: screen.frames(),
    firstFrameMs: screen.firstFrameMs(),
    lastFrameMs: screen.lastFrameMs(),
    sound: sound.state(),
  }),
  tapSound: () => sound.tap(),
  tappedSound: () => sound.tapped(),
  outputClock: () => sound.outputClock(),
  now: () => clock.now(),
};

startRun();
keepForOffline();
