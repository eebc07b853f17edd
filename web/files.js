// The program's folder in the page: emscripten's files in memory, kept in
// IndexedDB beside other tabs of the page (folderSync.js), and the panel
// that lists them with a download link, a share link and a delete button
// each. Files come in by the upload field, by dropping them on the page and
// by share links, each through the same check the program's side makes
// (src/app/web/UploadCheck.h), and never in place of a different file
// already there.

import { shareFragment } from './share.js';

// What persist() resolves to, as the program's side reads it
// (src/hosts/web/PageFileSystem.cpp).
const Persisted = 0;
const StorageFailed = 1;
const StorageFull = 2;

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function splitName(name) {
  const dot = name.lastIndexOf('.');
  return [name.slice(0, dot), name.slice(dot)];
}

// Tabs of the page tell each other that the stored folder has changed.
const ChannelName = 'cantoplex-folder';

function isStorageFull(error) {
  return error?.name === 'QuotaExceededError' || /quota/i.test(String(error));
}

// menuChoice(number) says how to choose from the program's menu: "(2)",
// or where there is no keyboard "(tap 2, then Enter)".
export function createFolder({
  module, folder, sync, checkUpload, listElement, onChange = () => {}, menuChoice = (number) => `(${number})`,
}) {
  const FS = module.FS;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(ChannelName) : null;
  let saving = Promise.resolve();
  let blobUrls = [];
  let rendering = Promise.resolve();

  const pathOf = (name) => `${folder}/${name}`;

  function exists(name) {
    return FS.analyzePath(pathOf(name)).exists;
  }

  // One change of the stored folder at a time, in order.
  function queued(change) {
    const next = saving.then(change);
    saving = next.catch(() => {});
    return next;
  }

  // Writes this tab's changes out to IndexedDB and tells the other tabs.
  // Without a storage (the page said so when it started) there is nothing
  // to write to.
  function persist() {
    if (sync === null) return Promise.resolve(Persisted);
    return queued(async () => {
      try {
        if (await sync.persist() > 0) channel?.postMessage('changed');
        return Persisted;
      } catch (error) {
        console.warn('cantoplex: the files could not be stored:', error);
        return isStorageFull(error) ? StorageFull : StorageFailed;
      }
    });
  }

  // Another tab stored a change: takes it in where this tab left the file alone.
  if (channel && sync !== null) {
    channel.onmessage = () => queued(async () => {
      if (await sync.pull() > 0) await render();
    }).catch((error) => console.warn('cantoplex: another tab\'s files could not be read:', error));
  }

  // Whether the program is writing a file: its saves in the making are
  // hidden files beside their names until they are complete.
  function writing() {
    return FS.readdir(folder).some((name) => name.startsWith('.') && name !== '.' && name !== '..');
  }

  // The files the program can open: the hidden ones are its saves in the making.
  function names() {
    return FS.readdir(folder)
      .filter((name) => !name.startsWith('.') && FS.isFile(FS.stat(pathOf(name)).mode))
      .sort();
  }

  function readFile(name) {
    return FS.readFile(pathOf(name));
  }

  // A name for a file that would otherwise take the place of a different
  // one: digits at the end of its first part, within eight characters.
  function freeName(name) {
    const [base, extension] = splitName(name);
    for (let n = 2; ; ++n) {
      const digits = String(n);
      const candidate = base.slice(0, 8 - digits.length) + digits + extension;
      if (!exists(candidate)) return candidate;
    }
  }

  async function renderEntry(name) {
    const bytes = readFile(name);
    const item = document.createElement('li');
    const label = document.createElement('span');
    label.className = 'name';
    label.textContent = name;

    const download = document.createElement('a');
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    blobUrls.push(url);
    download.href = url;
    download.download = name;
    download.textContent = 'Download';
    download.setAttribute('aria-label', `Download ${name}`);

    const share = document.createElement('a');
    share.className = 'share';
    share.href = new URL(await shareFragment(name, bytes), location.href).href;
    share.textContent = 'Share link';
    share.setAttribute('aria-label', `Share link of ${name}`);
    // Told next to the link clicked.
    const copied = document.createElement('span');
    copied.className = 'copied';
    copied.setAttribute('role', 'status');
    share.addEventListener('click', (event) => {
      event.preventDefault();
      navigator.clipboard.writeText(share.href).then(
        () => { copied.textContent = 'Copied: whoever opens the link gets the file.'; },
        () => { copied.textContent = 'Copy it with the link\'s menu (right click, or a long press).'; });
    });

    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'delete';
    remove.textContent = 'Delete';
    remove.setAttribute('aria-label', `Delete ${name}`);
    remove.addEventListener('click', () => removeFile(name));

    item.append(label, ' ', download, ' ', share, ' ', remove, ' ', copied);
    return item;
  }

  async function renderNow() {
    const entries = await Promise.all(names().map(renderEntry));
    for (const url of blobUrls.splice(0, blobUrls.length - entries.length)) URL.revokeObjectURL(url);
    listElement.replaceChildren(...entries);
    if (entries.length === 0) {
      const empty = document.createElement('li');
      empty.textContent = `No files yet: Create File ${menuChoice(1)} makes one.`;
      listElement.append(empty);
    }
    listElement.dataset.files = String(entries.length);
  }

  // Renders one after the other, so that a slow render never overwrites a newer one.
  function render() {
    rendering = rendering.then(renderNow, renderNow);
    return rendering;
  }

  async function removeFile(name) {
    if (!confirm(`Delete ${name} from your files? This cannot be undone.`)) return;
    FS.unlink(pathOf(name));
    const saved = await persist();
    await render();
    onChange(saved === Persisted ? `${name} is deleted.` : `${name} is deleted here, but the browser could not store that.`);
  }

  // Takes a file into the folder; the sentence that tells what became of it.
  async function addFile(offeredName, bytes) {
    const verdict = checkUpload(offeredName, bytes);
    if (!verdict.accepted) return `Not added: ${verdict.reason}.`;
    let name = verdict.name;
    if (exists(name)) {
      if (sameBytes(readFile(name), bytes)) return `${name} is already in your files.`;
      name = freeName(name);
    }
    FS.writeFile(pathOf(name), bytes);
    const saved = await persist();
    await render();
    const renamed = name === verdict.name ? '' : ` (a different ${verdict.name} is there already)`;
    const stored = saved === Persisted ? '' : ' It could not be stored in the browser, so a reload loses it.';
    return `${name} is in your files${renamed}: Play File ${menuChoice(2)} plays it by that name.${stored}`;
  }

  return { persist, names, readFile, addFile, render, writing, close: () => channel?.close() };
}
