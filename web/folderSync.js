// Keeps the program's folder in IndexedDB beside other tabs of the page
// that keep the same folder. emscripten's own sync makes the storage a copy
// of one tab's folder: a second tab would delete a file the first one had
// added since, or put an old version back over a newer one. Here a tab
// writes out only what changed in it since it and the storage last agreed,
// removes only what it deleted itself, and takes in what other tabs changed
// in the files it has left alone. (Two tabs that change the same file: the
// one that saves last keeps its version, as with two editors.)
//
// Each set below maps a path to its modification time in milliseconds.

// What a tab writes out: its new and changed files, and the removal of the
// files it deleted that no other tab has changed meanwhile.
export function persistPlan(local, remote, known) {
  const store = [...local].filter(([path, time]) => known.get(path) !== time).map(([path]) => path);
  const remove = [...known].filter(([path, time]) => !local.has(path) && remote.get(path) === time).map(([path]) => path);
  return { store: store.sort(), remove: remove.sort().reverse() };
}

// What a tab takes in: files other tabs added or changed and it has not
// touched, and the removal of those other tabs deleted and it has not touched.
export function pullPlan(local, remote, known) {
  const load = [...remote].filter(([path, time]) => time !== known.get(path) && local.get(path) === known.get(path))
    .map(([path]) => path);
  const remove = [...known].filter(([path, time]) => !remote.has(path) && local.get(path) === time).map(([path]) => path);
  return { load: load.sort(), remove: remove.sort().reverse() };
}

function callback(resolve, reject) {
  return (error, value) => (error ? reject(error) : resolve(value));
}

export function createFolderSync(FS, folder) {
  const IDBFS = FS.filesystems.IDBFS;
  let known = new Map();

  const mount = () => FS.lookupPath(folder).node.mount;
  const times = (set) => new Map(Object.entries(set.entries).map(([path, entry]) => [path, entry.timestamp.getTime()]));
  const localSet = () => new Promise((resolve, reject) => IDBFS.getLocalSet(mount(), callback(resolve, reject)));
  const remoteSet = () => new Promise((resolve, reject) => IDBFS.getRemoteSet(mount(), callback(resolve, reject)));

  // Runs the requests in one transaction; resolves once it is complete.
  function inTransaction(db, mode, requests) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const results = [];
      transaction.oncomplete = () => resolve(results);
      transaction.onabort = () => reject(transaction.error ?? new Error('the storage refused the change'));
      requests.forEach((request, i) => request(store, (error, value) => {
        if (error) transaction.abort();
        else results[i] = value;
      }));
    });
  }

  async function pull() {
    const remote = await remoteSet();
    const remoteTimes = times(remote);
    const plan = pullPlan(times(await localSet()), remoteTimes, known);
    const entries = await inTransaction(remote.db, 'readonly',
      plan.load.map((path) => (store, done) => IDBFS.loadRemoteEntry(store, path, done)));
    plan.load.forEach((path, i) => {
      IDBFS.storeLocalEntry(path, entries[i], (error) => { if (error) throw error; });
      known.set(path, remoteTimes.get(path));
    });
    for (const path of plan.remove) {
      IDBFS.removeLocalEntry(path, (error) => { if (error) throw error; });
      known.delete(path);
    }
    return plan.load.length + plan.remove.length;
  }

  async function persist() {
    const remote = await remoteSet();
    const localTimes = times(await localSet());
    const plan = persistPlan(localTimes, times(remote), known);
    const requests = [
      ...plan.store.map((path) => (store, done) => IDBFS.loadLocalEntry(path, (error, entry) => {
        if (error) done(error);
        else IDBFS.storeRemoteEntry(store, path, entry, done);
      })),
      ...plan.remove.map((path) => (store, done) => IDBFS.removeRemoteEntry(store, path, done)),
    ];
    if (requests.length === 0) return 0;
    await inTransaction(remote.db, 'readwrite', requests);
    for (const path of plan.store) known.set(path, localTimes.get(path));
    for (const path of plan.remove) known.delete(path);
    return requests.length;
  }

  return {
    // Brings the stored files into the folder, which is empty before.
    load: () => pull(),
    // Writes out this tab's changes; the number of entries written or removed.
    persist,
    // Takes in other tabs' changes; the number of entries taken in or removed.
    pull,
  };
}
