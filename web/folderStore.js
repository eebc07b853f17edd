// The browser's IndexedDB database that keeps the program's folder: one
// entry per file, keyed by its path, holding its contents, mode and time,
// with an index of the times. Earlier versions of the page kept the folder
// in the same database in the same form, so their files are found.
//
// Every failure reaches the caller as a rejected promise: a database that
// cannot be opened (storage switched off, a newer version of the database),
// a write that throws, a request that fails, a transaction that aborts (a
// full quota among them). Nothing here waits for an event that may never
// come.

const Version = 21;
export const StoreName = 'FILE_DATA';
const TimeIndex = 'timestamp';

function refused(what) {
  return new Error(`the browser's storage ${what}`);
}

// The database named after the folder; rejects when the browser refuses it.
export function openFolderStore(name, factory = globalThis.indexedDB) {
  return new Promise((resolve, reject) => {
    let request;
    try {
      if (!factory) throw refused('is not there');
      request = factory.open(name, Version);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(StoreName)
        ? request.transaction.objectStore(StoreName)
        : db.createObjectStore(StoreName);
      if (!store.indexNames.contains(TimeIndex)) store.createIndex(TimeIndex, TimeIndex, { unique: false });
    };
    request.onsuccess = () => {
      const db = request.result;
      // A newer version of the page in another tab may need the database
      // for itself: this tab lets go, and its later writes fail as errors.
      db.onversionchange = () => db.close();
      resolve(folderStoreOf(db));
    };
    request.onerror = (event) => {
      event?.preventDefault?.();
      reject(request.error ?? refused('refused the page'));
    };
  });
}

// What a transaction's work may ask of the store. Each call takes a
// function for its answer where it has one; a call that throws, a request
// that fails and an answer that throws all abort the transaction.
function operationsOf(objectStore, fail) {
  const guarded = (then) => (value) => {
    try {
      then?.(value);
    } catch (error) {
      fail(error);
    }
  };
  const issue = (makeRequest, then) => {
    try {
      const request = makeRequest();
      request.onsuccess = () => guarded(then)(request.result);
      request.onerror = (event) => {
        event?.preventDefault?.();
        fail(request.error ?? refused('failed a request'));
      };
    } catch (error) {
      fail(error);
    }
  };
  return {
    get: (key, then) => issue(() => objectStore.get(key), then),
    put: (key, entry, then) => issue(() => objectStore.put(entry, key), then),
    delete: (key, then) => issue(() => objectStore.delete(key), then),
    // Every key with its time in milliseconds, without the contents.
    times(then) {
      const times = new Map();
      const step = guarded((cursor) => {
        if (!cursor) {
          then(times);
          return;
        }
        times.set(cursor.primaryKey, cursor.key instanceof Date ? cursor.key.getTime() : Number(cursor.key));
        cursor.continue();
      });
      try {
        const request = objectStore.index(TimeIndex).openKeyCursor();
        request.onsuccess = () => step(request.result);
        request.onerror = (event) => {
          event?.preventDefault?.();
          fail(request.error ?? refused('failed a request'));
        };
      } catch (error) {
        fail(error);
      }
    },
  };
}

function folderStoreOf(db) {
  return {
    // Runs work(operations) in one transaction ('readonly' or 'readwrite');
    // resolves to what the function work returned gives once the
    // transaction has completed, and rejects with the first failure.
    transact(mode, work) {
      return new Promise((resolve, reject) => {
        let transaction;
        try {
          transaction = db.transaction([StoreName], mode);
        } catch (error) {
          reject(error);
          return;
        }
        let failure = null;
        let finish = () => undefined;
        const fail = (error) => {
          if (failure !== null) return;
          failure = error ?? refused('failed');
          try {
            transaction.abort();
          } catch {
            // Already finished: oncomplete or onabort tells.
          }
        };
        transaction.oncomplete = () => {
          if (failure !== null) reject(failure);
          else resolve(finish());
        };
        // The browser's own reason first (a full quota), else the first
        // failure seen here.
        transaction.onabort = () => reject(transaction.error ?? failure ?? refused('refused the change'));
        try {
          finish = work(operationsOf(transaction.objectStore(StoreName), fail)) ?? finish;
        } catch (error) {
          fail(error);
        }
      });
    },
    close: () => db.close(),
  };
}

// Whether a failure is the browser's storage being full.
export function isStorageFull(error) {
  return error?.name === 'QuotaExceededError' || /quota/i.test(String(error?.message ?? error));
}
