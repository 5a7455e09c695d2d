// The settings file as the browser keeps it between visits, and the lock that every tab of the
// page shares: what the settings file on disk and its lock are to the desktop windows. The page's
// script takes the lock, puts the kept bytes in place for the core, and keeps what the core left
// there before it lets the lock go, so that every change lands on a fresh reading and no tab
// writes over another's.
"use strict";
const SettingsStore = (() => {
  const kLock = "tessvik-settings";
  const kDatabase = "tessvik";
  const kFiles = "files";
  const kName = "Tessvik.ini";

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  // The browser's database: it keeps bytes as they are, and a write is whole once it completes.
  async function database() {
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(kFiles);
    const db = await done(opening);
    return {
      kept: true,
      read: async () => {
        const bytes = await done(db.transaction(kFiles, "readonly").objectStore(kFiles).get(kName));
        return bytes === undefined ? null : new Uint8Array(bytes);
      },
      write: (bytes) => new Promise((resolve, reject) => {
        const t = db.transaction(kFiles, "readwrite");
        t.objectStore(kFiles).put(bytes, kName);
        t.oncomplete = () => resolve();
        t.onerror = t.onabort = () => reject(t.error);
      }),
    };
  }

  // Where a browser has no database for a page opened from a file: its simple storage, which keeps
  // text, so a byte a character.
  async function simpleStorage() {
    const key = kDatabase + ":" + kName;
    const storage = window.localStorage;
    return {
      kept: true,
      read: async () => {
        const text = storage.getItem(key);
        return text === null ? null : Uint8Array.from(text, (c) => c.charCodeAt(0));
      },
      write: async (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        storage.setItem(key, text);
      },
    };
  }

  // Nothing outlasts the page; the core tells the user so.
  function memory() {
    let kept = null;
    return { kept: false, read: async () => kept, write: async (bytes) => { kept = bytes; } };
  }

  async function open() {
    for (const make of [database, simpleStorage]) {
      try {
        const store = await make();
        await store.read();
        return store;
      } catch (e) {
        // Not offered to a page opened from a file, or switched off: the next one.
      }
    }
    return memory();
  }

  // Runs `use` while this tab alone holds the settings file, among all tabs of the page. A browser
  // without the lock still runs one use after another within the tab.
  let queue = Promise.resolve();
  function locked(use) {
    if (navigator.locks) return navigator.locks.request(kLock, use);
    const run = queue.then(use, use);
    queue = run.catch(() => {});
    return run;
  }

  return { open, locked };
})();
