// The program's folder in the page: emscripten's files in memory, kept in
// IndexedDB beside other tabs of the page (folderSync.js), and the panel
// that lists them with a download link, a share link and a delete button
// each. Files come in by the upload field, by dropping them on the page and
// by share links, each through the same check the program's side makes
// (src/app/web/UploadCheck.h), and never in place of a different file
// already there.

import { isStorageFull } from './folderStore.js';
import { offerForCopying, shareFragment } from './share.js';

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

// The music file a backup was kept of: "TUNE.BAK" gives "TUNE.SND"; null
// for a name that is not a backup's.
function musicNameOf(name) {
  return /\.BAK$/i.test(name) ? `${name.slice(0, -4)}.SND` : null;
}

function splitName(name) {
  const dot = name.lastIndexOf('.');
  return [name.slice(0, dot), name.slice(dot)];
}

// Tabs of the page tell each other that the stored folder has changed.
const ChannelName = 'cantoplex-folder';

// menuChoice(number) says how to choose from the program's menu: "(2)",
// or where there is no keyboard "(tap 2, then Enter)".
export function createFolder({
  module, folder, sync, checkUpload, listElement, onChange = () => {}, menuChoice = (number) => `(${number})`,
}) {
  const FS = module.FS;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(ChannelName) : null;
  let saving = Promise.resolve();
  let storing = 0;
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

  // Runs one exchange with the storage in turn; what it came to. The panel
  // shows the folder as it is then: a failed store has put the folder back
  // to what the storage holds.
  async function exchange(run, what) {
    if (sync === null) {
      render();
      return Persisted;
    }
    try {
      if (await queued(run) > 0) render();
      return Persisted;
    } catch (error) {
      console.warn(`cantoplex: the files could not be ${what}:`, error);
      render();
      return isStorageFull(error) ? StorageFull : StorageFailed;
    }
  }

  // Stores this tab's changes and tells the other tabs. Without a storage
  // (the page said so when it started) there is nothing to store to.
  async function persist() {
    ++storing;
    try {
      return await exchange(async () => {
        const changes = await sync.persist();
        if (changes > 0) channel?.postMessage('changed');
        return changes;
      }, 'stored');
    } finally {
      --storing;
    }
  }

  // Takes in what other tabs have stored; the program's side asks for it
  // whenever it looks at a file of the folder. A storage that cannot be
  // read leaves the folder as it is: the file the program looks at is in
  // memory either way, and the next store tells of a failing storage.
  const takeIn = () => exchange(() => sync.pull(), 'read');

  // Another tab stored a change: takes it in where this tab left the file alone.
  if (channel && sync !== null) channel.onmessage = () => takeIn();

  // Whether leaving now would lose a file: the program is writing one (its
  // saves in the making are hidden files beside their names) or one is on
  // its way to the storage.
  function writing() {
    const hidden = FS.readdir(folder).some((name) => name.startsWith('.') && name !== '.' && name !== '..');
    return hidden || storing > 0;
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
      const offer = () => {
        offerForCopying(share, share.href);
        onChange(`The share link of ${name} is selected beside it: copy it (Ctrl+C) to send it.`);
      };
      if (!navigator.clipboard) return offer();
      navigator.clipboard.writeText(share.href).then(
        () => { copied.textContent = 'Copied: whoever opens the link gets the file.'; }, offer);
    });

    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'delete';
    remove.textContent = 'Delete';
    remove.setAttribute('aria-label', `Delete ${name}`);
    remove.addEventListener('click', () => removeFile(name));

    item.append(label, ' ', download, ' ', share, ' ', remove);
    if (musicNameOf(name)) item.append(' ', restoreButton(name));
    item.append(' ', copied);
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

  function restoreButton(backup) {
    const restore = document.createElement('button');
    restore.type = 'button';
    restore.className = 'restore';
    restore.textContent = 'Restore';
    restore.setAttribute('aria-label', `Restore ${musicNameOf(backup)} from ${backup}`);
    restore.addEventListener('click', () => restoreBackup(backup));
    return restore;
  }

  // Puts a backup back as its music file. The music file it replaces
  // becomes the backup, so that a second Restore undoes the first. The
  // names are swapped in memory in one go and stored as two changed files.
  async function restoreBackup(backup) {
    const music = musicNameOf(backup);
    const had = exists(music);
    if (had) FS.rename(pathOf(music), pathOf(`.${music}~restore`));
    FS.rename(pathOf(backup), pathOf(music));
    if (had) FS.rename(pathOf(`.${music}~restore`), pathOf(backup));
    // The stored folder goes by modification times: both are new now.
    const nowMs = Date.now();
    for (const name of had ? [music, backup] : [music]) FS.utime(pathOf(name), nowMs, nowMs);
    const saved = await persist();
    await render();
    if (saved !== Persisted) {
      onChange(`${music} is not restored: the browser could not store that.`);
      return;
    }
    const swapped = had ? ` and what it held is ${backup} (Restore again undoes this)` : '';
    onChange(`${music} is back as ${backup} kept it${swapped}.`);
  }

  async function removeFile(name) {
    if (!confirm(`Delete ${name} from your files? This cannot be undone.`)) return;
    FS.unlink(pathOf(name));
    const saved = await persist();
    await render();
    if (saved === Persisted) onChange(`${name} is deleted.`);
    else if (exists(name)) onChange(`${name} is not deleted: the browser could not store that.`);
    else onChange(`${name} is deleted here, but the browser could not store that: a reload brings it back.`);
  }

  // Takes a file into the folder: { sentence, name }, the sentence telling
  // what became of it and the name it is under (null when it was not added).
  // A file already there under its name is not added again; with anyName
  // (a share link, opened again and again), nor one there under any name.
  async function addFile(offeredName, bytes, { anyName = false } = {}) {
    const verdict = checkUpload(offeredName, bytes);
    if (!verdict.accepted) return { sentence: `Not added: ${verdict.reason}.`, name: null };
    const copy = (anyName ? names() : [verdict.name]).find((name) => exists(name) && sameBytes(readFile(name), bytes));
    if (copy) return { sentence: `${copy} is already in your files.`, name: copy };
    let name = verdict.name;
    if (exists(name)) name = freeName(name);
    FS.writeFile(pathOf(name), bytes);
    const saved = await persist();
    await render();
    const notes = [verdict.note, name === verdict.name ? '' : `a different ${verdict.name} is there already`];
    const renamed = notes.filter(Boolean).map((note) => ` (${note})`).join('');
    if (saved === Persisted) return { sentence: `${name} is in your files${renamed}: Play File ${menuChoice(2)} plays it by that name.`, name };
    const why = saved === StorageFull ? 'the browser\'s storage is full' : 'the browser could not store it';
    if (!exists(name)) return { sentence: `Not added: ${why}.`, name: null };
    return { sentence: `${name} is in your files${renamed} until the page is closed: ${why}.`, name };
  }

  function close() {
    channel?.close();
    sync?.close();
  }

  return { persist, takeIn, names, readFile, addFile, render, writing, close };
}
