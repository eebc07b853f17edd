// The page's settings: how the keys are read (the layout's characters, or
// by position as on a US keyboard), which colours the picture shows (the
// PC's, or the high-contrast set) and how it is enlarged (smoothly to the
// 4:3 of the period's monitors, or by whole numbers to sharp pixels). The
// page's address may set each (?keyboard=us, ?palette=contrast,
// ?pixels=exact); otherwise the browser's storage keeps what was chosen
// last, and a setting from the address is kept there too.

// Each setting's values, its default first.
export const SettingValues = {
  keyboard: ['layout', 'us'],
  palette: ['pc', 'contrast'],
  pixels: ['smooth', 'exact'],
};

const StoragePrefix = 'cantoplex.';

// Storage that is switched off or full throws; the page then forgets its
// settings when it is closed, and works as before.
function stored(storage, name) {
  try {
    return storage?.getItem(StoragePrefix + name) ?? null;
  } catch {
    return null;
  }
}

export function saveSetting(storage, name, value) {
  try {
    storage?.setItem(StoragePrefix + name, value);
  } catch {
    // Kept for this page only.
  }
}

// The settings for a page opened at an address with this query; values the
// page does not know are passed over.
export function loadSettings(search, storage) {
  const query = new URLSearchParams(search);
  const settings = {};
  for (const [name, values] of Object.entries(SettingValues)) {
    const asked = query.get(name);
    if (values.includes(asked)) {
      saveSetting(storage, name, asked);
      settings[name] = asked;
      continue;
    }
    const kept = stored(storage, name);
    settings[name] = values.includes(kept) ? kept : values[0];
  }
  return settings;
}

// The query of the page's address once a setting has changed: a setting the
// address names follows the change, so that a reload does not undo it.
export function queryWith(search, name, value) {
  const query = new URLSearchParams(search);
  if (!query.has(name)) return search;
  query.set(name, value);
  return `?${query}`;
}
