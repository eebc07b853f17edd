// The page: starts the program (cantoplex.js, made by the build) on the
// page's host, and joins the screen, the keys, the sound and the files to
// it. Module.web is the page's half of the host (src/hosts/web/WebHost.cpp).

import createCantoplex from './cantoplex.js';
import { createClock } from './clock.js';
import { createFolder } from './files.js';
import { openFolderStore } from './folderStore.js';
import { createFolderSync } from './folderSync.js';
import { endMessage } from './endMessage.js';
import { keepForOffline } from './offline.js';
import { describeKey, describeKeyName, holdsBackBrowser, isBrowserKey } from './keys.js';
import { createPicture } from './picture.js';
import { createScreen } from './screen.js';
import { loadSettings, queryWith, saveSetting, SettingValues } from './settings.js';
import { isShareFragment, readShareFragment } from './share.js';
import { AudioLeadSamples, createSound } from './sound.js';
import { createTouchKeys } from './touchKeys.js';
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
const view = document.getElementById('screen-view');
const screen = createScreen({
  canvas, view, textElement: document.getElementById('screen-text'), newsElement: document.getElementById('screen-news'),
});
const picture = createPicture({
  area: document.getElementById('screen-box'), canvases: [canvas, view], screen, pixels: () => settings.pixels,
});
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

// The keys go back to the picture, and the picture into sight: every prompt
// is at its top.
function focusScreen() {
  canvas.focus({ preventScroll: true });
  const box = document.getElementById('picture').getBoundingClientRect();
  if (box.top < 0 || box.bottom > window.innerHeight) {
    document.getElementById('picture').scrollIntoView({ block: box.height > window.innerHeight ? 'start' : 'nearest' });
  }
}

// A touch screen, where the page shows its own keys and says "tap"; and
// whether a key has come from a physical keyboard, which the page then
// takes to be there.
const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
const narrowScreen = matchMedia('(max-width: 999px)');
let physicalKeyboard = false;
const noKeyboard = () => touchScreen && !physicalKeyboard;
const pressWord = () => (noKeyboard() ? 'Tap' : 'Press');

const touchToggle = document.getElementById('touch-toggle');
let touchKeysChosen = null;  // the user's choice with the button, over the page's own
const touchKeys = createTouchKeys({
  element: document.getElementById('touch-keys'),
  press: (name) => pressProgramKey(describeKeyName(name)),
  onTyped: () => {
    touchKeys.field.blur();
    focusScreen();
  },
});

function showTouchKeys() {
  touchKeys.shown = touchKeysChosen ?? (touchScreen || (narrowScreen.matches && !physicalKeyboard));
  touchToggle.setAttribute('aria-pressed', String(touchKeys.shown));
}

// Keys reach the program only while the picture or the on-screen keys have
// the focus: a focused link, button, checkbox or field keeps its own, and
// none of them goes to the program as well.
function takesProgramKeys(target) {
  return target === canvas || (target instanceof HTMLButtonElement && touchKeys.element.contains(target));
}

// A key press of the program's, from the keyboard or the on-screen keys.
function pressProgramKey(description) {
  if (description === null || run === null) return;
  sound.start();
  if (run.ended) {
    if (description === 'K Enter') startRun();
    return;
  }
  run.waits.pressKey(description);
}

function notePhysicalKey(event) {
  // A system keyboard's keys come to its field, or unnamed.
  if (event.target === touchKeys.field || event.key === 'Unidentified' || event.keyCode === 229) return;
  if (physicalKeyboard) return;
  physicalKeyboard = true;
  showTouchKeys();
}

function onKeyDown(event) {
  notePhysicalKey(event);
  if (isBrowserKey(event)) return;
  if (!takesProgramKeys(event.target)) {
    // Typed with nothing in focus: say where the keys go.
    if (event.target === document.body && describeKey(event) !== null) document.getElementById('focus-hint').hidden = false;
    return;
  }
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
  pressProgramKey(description);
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
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, largest + 1).arrayBuffer());
    } catch (error) {
      // Moved or deleted since it was chosen, say: told, never passed over.
      results.push({ sentence: `Not added: "${file.name}" could not be read (${error.message}).`, name: null });
      continue;
    }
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
      tell(endMessage(state.told, status, pressWord()));
    },
  };
}

async function startRun() {
  run?.folder?.close();
  const state = { waits: createWaits(clock), folder: null, sync: null, module: null, told: [], ended: false };
  run = state;
  document.body.dataset.program = 'starting';
  // What the last run told at its end is over.
  tell('');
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
    menuChoice: (number) => (noKeyboard() ? `(tap ${number}, then Enter)` : `(${number})`),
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
bindSetting('pixels', document.getElementById('pixels-exact'), () => picture.place());

showTouchKeys();
narrowScreen.addEventListener('change', showTouchKeys);
touchToggle.addEventListener('click', () => {
  touchKeysChosen = !touchKeys.shown;
  showTouchKeys();
});
// A tap on the picture brings up the system's keyboard, in the on-screen
// keys' field: once the tap has given the picture the focus.
let lastPointer = null;
canvas.addEventListener('pointerdown', (event) => {
  lastPointer = event.pointerType;
});
canvas.addEventListener('click', () => {
  if (lastPointer === 'touch' && touchKeys.shown) touchKeys.field.focus({ preventScroll: true });
});
// The space around the picture is the picture's too.
document.getElementById('picture').addEventListener('click', (event) => {
  if (event.target !== canvas) canvas.focus({ preventScroll: true });
});
canvas.addEventListener('focus', () => {
  document.getElementById('focus-hint').hidden = true;
});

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
