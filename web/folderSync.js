// Keeps the program's folder (emscripten's files in memory) in the
// browser's storage (folderStore.js) beside other tabs of the page that
// keep the same folder. This is the one writer of the stored folder: a tab
// stores only what changed in it since it and the storage last agreed,
// removes only what it deleted itself, and takes in what other tabs changed
// in the files it has left alone, in the same transaction, so that nothing
// another tab stores in between is lost. (Two tabs that change the same
// file: the one that saves last keeps its version, as with two editors.)
//
// Only the files the program can open are stored: the hidden ones are its
// saves in the making, which become files by a rename before they are
// stored. After a failed store the folder is put back to what the storage
// holds, so that the files the page shows are the ones a reload brings.
//
// Each set below maps a path to its modification time in milliseconds.

// What one exchange with the storage does. With store, this tab's new and
// changed files are stored, and the files it deleted that no other tab has
// saved since are removed; a file it deleted that another tab has saved
// since comes back. Either way the files other tabs added, changed or
// removed come in where this tab left them alone.
export function exchangePlan(local, remote, known, { store }) {
  const plan = { put: [], remove: [], load: [], unload: [] };
  for (const path of new Set([...local.keys(), ...remote.keys(), ...known.keys()])) {
    const here = local.get(path);
    const there = remote.get(path);
    const agreed = known.get(path);
    if (here !== agreed) {
      if (!store) continue;
      if (here !== undefined) plan.put.push(path);
      else if (there === agreed) plan.remove.push(path);
      else if (there !== undefined) plan.load.push(path);
    } else if (there !== agreed) {
      plan[there === undefined ? 'unload' : 'load'].push(path);
    }
  }
  for (const paths of Object.values(plan)) paths.sort();
  return plan;
}

// What this tab and the storage agree on after the plan's changes.
export function agreedAfter(plan, local, remote, known) {
  const agreed = new Map(known);
  for (const path of plan.put) agreed.set(path, local.get(path));
  for (const path of plan.load) agreed.set(path, remote.get(path));
  for (const path of [...plan.remove, ...plan.unload]) agreed.delete(path);
  for (const path of agreed.keys()) if (!local.has(path) && !remote.has(path)) agreed.delete(path);
  return agreed;
}

const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);
const isHidden = (path) => baseName(path).startsWith('.');

export function createFolderSync(FS, folder, store) {
  let known = new Map();

  const pathOf = (name) => `${folder}/${name}`;

  // The files of the folder the program can open, with their times.
  function localTimes() {
    const times = new Map();
    for (const name of FS.readdir(folder)) {
      const path = pathOf(name);
      if (isHidden(path)) continue;
      const stat = FS.stat(path);
      if (FS.isFile(stat.mode)) times.set(path, stat.mtime.getTime());
    }
    return times;
  }

  function entryOf(path) {
    const stat = FS.stat(path);
    return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
  }

  // A stored file into the folder: written beside its name and renamed
  // over it, so that a channel reading the old file reads it to its end.
  function takeIn(path, entry) {
    const beside = pathOf(`.${baseName(path)}~in`);
    const ms = new Date(entry.timestamp).getTime();
    try {
      FS.writeFile(beside, entry.contents);
      FS.chmod(beside, entry.mode & 0o7777);
      FS.utime(beside, ms, ms);
      FS.rename(beside, path);
    } catch (error) {
      if (FS.analyzePath(beside).exists) FS.unlink(beside);
      throw error;
    }
    return ms;
  }

  // The taken-in files go into the folder only where it has not changed
  // since the plan was made (the program may have saved a file meanwhile).
  function apply(plan, loaded, local) {
    const now = localTimes();
    for (const path of plan.load) {
      const entry = loaded.get(path);
      if (FS.isFile(entry?.mode) && now.get(path) === local.get(path)) takeIn(path, entry);
    }
    for (const path of plan.unload) if (now.get(path) === local.get(path)) FS.unlink(path);
  }

  async function exchange({ store: storing }) {
    // The folder as it was when the plan was made, in the transaction.
    let local = null;
    const result = await store.transact(storing ? 'readwrite' : 'readonly', (operations) => {
      let plan = null;
      let remote = null;
      const loaded = new Map();
      operations.times((times) => {
        local = localTimes();
        remote = new Map([...times].filter(([path]) => path.startsWith(`${folder}/`) && !isHidden(path)));
        plan = exchangePlan(local, remote, known, { store: storing });
        for (const path of plan.put) operations.put(path, entryOf(path));
        for (const path of plan.remove) operations.delete(path);
        for (const path of plan.load) operations.get(path, (entry) => loaded.set(path, entry));
      });
      return () => ({ plan, remote, loaded });
    }).catch(async (error) => {
      if (storing) await putBack(local ?? localTimes());
      throw error;
    });
    apply(result.plan, result.loaded, local);
    known = agreedAfter(result.plan, local, result.remote, known);
    return result.plan;
  }

  // After a failed store: the files this tab changed become again what the
  // storage holds. If the storage cannot even be read, they stay as they are.
  async function putBack(local) {
    const changed = [...new Set([...local.keys(), ...known.keys()])].filter((path) => local.get(path) !== known.get(path));
    try {
      const stored = await store.transact('readonly', (operations) => {
        const entries = new Map();
        for (const path of changed) operations.get(path, (entry) => entries.set(path, entry));
        return () => entries;
      });
      const now = localTimes();
      for (const path of changed) {
        if (now.get(path) !== local.get(path)) continue;
        const entry = stored.get(path);
        if (entry) {
          known.set(path, takeIn(path, entry));
        } else {
          if (local.has(path)) FS.unlink(path);
          known.delete(path);
        }
      }
    } catch (error) {
      console.warn('cantoplex: the stored files could not be read back:', error);
    }
  }

  // Into the empty folder, every stored file. Hidden entries are what
  // earlier versions of the page left of their saves: never files of the
  // folder, they are removed.
  async function load() {
    const leftovers = await store.transact('readwrite', (operations) => {
      const found = [];
      operations.times((times) => {
        for (const path of times.keys()) {
          if (path.startsWith(`${folder}/`) && isHidden(path)) {
            found.push(path);
            operations.delete(path);
          }
        }
      });
      return () => found;
    });
    await exchange({ store: false });
    return leftovers.length;
  }

  const count = (plan) => Object.values(plan).reduce((sum, paths) => sum + paths.length, 0);

  return {
    load,
    // Stores this tab's changes and takes in the other tabs'; the number of
    // entries written or removed in the storage.
    persist: async () => {
      const plan = await exchange({ store: true });
      return plan.put.length + plan.remove.length;
    },
    // Takes in other tabs' changes; the number of files taken in or removed.
    pull: async () => count(await exchange({ store: false })),
    close: () => store.close(),
  };
}
