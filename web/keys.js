// The keys of the page in the PC's terms. A key event becomes a short
// description that the program's side turns into the PC's key press
// (src/hosts/web/PageKeys.h):
//
//   "K<flags> <name>"       a key by its name: "F5", "KP8", "Up", "Break"
//   "C<flags> <character>"  a key that types a character
//
// with flags s (Shift), c (Ctrl), a (Alt) and n (NumLock on). Characters
// follow the keyboard layout, as the window's do; Ctrl and Alt combinations
// take the key's own letter. Read by position ({ keyboard: 'us' }), every
// key of the main block types what it types on a US keyboard, as on a PC
// without a keyboard driver, whatever the layout: for layouts that move the
// piano rows' keys (QWERTZ's Z where Y is) or put the digits under Shift.

const NamedKeys = new Map([
  ['Enter', 'Enter'], ['NumpadEnter', 'Enter'], ['Escape', 'Esc'], ['Backspace', 'Backspace'],
  ['Tab', 'Tab'], ['Space', 'Space'],
  ['ArrowUp', 'Up'], ['ArrowDown', 'Down'], ['ArrowLeft', 'Left'], ['ArrowRight', 'Right'],
  ['Home', 'Home'], ['End', 'End'], ['PageUp', 'PgUp'], ['PageDown', 'PgDn'],
  ['Insert', 'Ins'], ['Delete', 'Del'],
]);

// The keypad's 8, 4, 6 and 2 are the program's event keys 11 to 14
// whatever NumLock says; the PC decides what they type.
const KeypadEventKeys = new Map([
  ['Numpad8', 'KP8'], ['Numpad4', 'KP4'], ['Numpad6', 'KP6'], ['Numpad2', 'KP2'],
]);

// What a US keyboard's keys other than the letters type, without and with
// Shift, by the key's position (its code).
const UsSigns = new Map([
  ['Backquote', '`~'], ['Digit1', '1!'], ['Digit2', '2@'], ['Digit3', '3#'], ['Digit4', '4$'],
  ['Digit5', '5%'], ['Digit6', '6^'], ['Digit7', '7&'], ['Digit8', '8*'], ['Digit9', '9('],
  ['Digit0', '0)'], ['Minus', '-_'], ['Equal', '=+'], ['BracketLeft', '[{'], ['BracketRight', ']}'],
  ['Backslash', '\\|'], ['Semicolon', ';:'], ['Quote', '\'"'], ['Comma', ',<'], ['Period', '.>'],
  ['Slash', '/?'],
]);

// The character of the key in this position on a US keyboard, or null for
// a key a US keyboard does not have (the 102nd key, say). CapsLock makes
// the letters capitals, and Shift small again, as on the PC.
function usCharacter(code, shift, capsLock) {
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return shift !== capsLock ? letter[1] : letter[1].toLowerCase();
  return UsSigns.get(code)?.[shift ? 1 : 0] ?? null;
}

const ModifierKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock', 'NumLock',
  'ScrollLock', 'Fn', 'FnLock', 'Hyper', 'Super', 'Symbol', 'SymbolLock']);

// Keys the browser keeps for itself as well: the program gets them, and the
// browser still does what it does with them.
const SharedWithBrowser = new Set(['F11', 'F12']);

function flagsOf(event, { shift = event.shiftKey, numLock = false } = {}) {
  return (shift ? 's' : '') + (event.ctrlKey ? 'c' : '') + (event.altKey ? 'a' : '') + (numLock ? 'n' : '');
}

function named(event, name, options) {
  return `K${flagsOf(event, options)} ${name}`;
}

function isDigit(key) {
  return key.length === 1 && key >= '0' && key <= '9';
}

// The key's own character for a Ctrl or Alt combination: the letter of the
// layout, or for the signs the key of a US keyboard.
function combinationCharacter(event) {
  if (/^Key[A-Z]$/.test(event.code) && /^[a-zA-Z]$/.test(event.key)) return event.key.toLowerCase();
  return usCharacter(event.code, false, false) ?? ([...event.key].length === 1 ? event.key : null);
}

function breakOrPause(event) {
  // Ctrl+Pause arrives as "Cancel" in some browsers; Ctrl+\ stands in for
  // Ctrl+Break on keyboards without a Pause key, as in the terminal.
  if (event.code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel') {
    return event.ctrlKey || event.key === 'Cancel' ? 'K Break' : 'K Pause';
  }
  if (event.ctrlKey && event.code === 'ScrollLock') return 'K Break';
  if (event.ctrlKey && event.code === 'NumLock') return 'K Pause';
  if (event.ctrlKey && !event.altKey && (event.code === 'Backslash' || event.key === '\\')) return 'K Break';
  return null;
}

function keypadKey(event) {
  if (KeypadEventKeys.has(event.code)) {
    // The browser has applied NumLock and Shift already: whatever NumLock
    // is said to be, the PC must come to the same digit or cursor key.
    const digits = isDigit(event.key);
    return named(event, KeypadEventKeys.get(event.code), { numLock: digits !== event.shiftKey });
  }
  return null;
}

function combination(ctrl, alt, character) {
  return `C${ctrl ? 'c' : ''}${alt ? 'a' : ''} ${character}`;
}

// A key of a US keyboard's main block read by its position, or null for a
// key that has none there.
function usPositionKey(event, altGraph) {
  const capsLock = event.getModifierState?.('CapsLock') ?? false;
  const character = usCharacter(event.code, event.shiftKey, capsLock);
  if (character === null) return null;
  // A US keyboard has no AltGr: the right Alt is an Alt like the left one,
  // and the Ctrl that some systems report with AltGr is not pressed.
  const ctrl = event.ctrlKey && !altGraph;
  const alt = event.altKey || altGraph;
  if (ctrl || alt) return combination(ctrl, alt, usCharacter(event.code, false, false));
  return `C ${character}`;
}

function characterKey(event, keyboard) {
  const altGraph = event.getModifierState?.('AltGraph') ?? false;
  const byPosition = keyboard === 'us' ? usPositionKey(event, altGraph) : null;
  if (byPosition !== null) return byPosition;
  if ((event.ctrlKey || event.altKey) && !altGraph) {
    const character = combinationCharacter(event);
    if (character === null) return null;
    return combination(event.ctrlKey, event.altKey, character);
  }
  // One character typed, after Shift, AltGr and the layout.
  if ([...event.key].length !== 1) return null;
  return `C ${event.key}`;
}

// The description of a key-down event, or null for a key the program does
// not take (a modifier alone, a dead key, a key with the Meta key held).
// The keyboard is 'layout' (its characters) or 'us' (by position).
export function describeKey(event, { keyboard = 'layout' } = {}) {
  if (event.metaKey || ModifierKeys.has(event.key) && !event.ctrlKey) return null;
  const special = breakOrPause(event) ?? keypadKey(event);
  if (special) return special;
  if (ModifierKeys.has(event.key)) return null;
  if (/^F([1-9]|1[0-2])$/.test(event.key)) return named(event, event.key);
  if (/^F([1-9]|1[0-2])$/.test(event.code)) return named(event, event.code);
  if (NamedKeys.has(event.code)) return named(event, NamedKeys.get(event.code));
  // By the key the browser says it is: the rest of the keypad with NumLock off, say.
  if (NamedKeys.has(event.key)) return named(event, NamedKeys.get(event.key));
  return characterKey(event, keyboard);
}

// The letters of the browser's own Ctrl combinations that stay the
// browser's: Find and find again, the address bar, Print and Reload.
const BrowserCtrlLetters = new Set(['f', 'g', 'l', 'p', 'r']);
// Zoom in, out and back to 100 %, by the character or by the key's place
// (the layouts differ in where they put + and -).
const ZoomCharacters = new Set(['+', '=', '-', '0']);
const ZoomCodes = new Set(['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0']);

// The letter a Ctrl or Alt combination names, as the browser reads its
// shortcuts: the layout's letter, or the key's place for other scripts.
function shortcutLetter(event) {
  if (/^[a-z]$/i.test(event.key)) return event.key.toLowerCase();
  return /^Key([A-Z])$/.exec(event.code)?.[1].toLowerCase() ?? null;
}

// Whether the key is one of the browser's own that the page leaves to it
// and the program never sees: zoom, Back and Forward, Find, Print, the
// address bar and Reload. A person with low vision zooms without knowing
// any key of the page's first.
export function isBrowserKey(event) {
  if (event.metaKey) return false;
  const altGraph = event.getModifierState?.('AltGraph') ?? false;
  const ctrl = event.ctrlKey && !event.altKey && !altGraph;
  const alt = event.altKey && !event.ctrlKey && !altGraph && !event.shiftKey;
  if (ctrl && (ZoomCharacters.has(event.key) || ZoomCodes.has(event.code))) return true;
  if (ctrl && BrowserCtrlLetters.has(shortcutLetter(event))) return true;
  if (alt && (event.code === 'ArrowLeft' || event.code === 'ArrowRight' || shortcutLetter(event) === 'd')) return true;
  return event.code === 'F5' && !event.altKey;
}

// Whether the browser's own use of the key is held back while the picture
// has the focus. Some it never gives up (Ctrl+W, Ctrl+T, Ctrl+N outside full
// screen); holding them back is then simply without effect.
export function holdsBackBrowser(event, description) {
  if (description === null || isBrowserKey(event)) return false;
  return !SharedWithBrowser.has(event.code) && !SharedWithBrowser.has(event.key);
}

// The description of a key named as the key scripts name it ("Enter", "F2",
// "KP8", "Ctrl+Break", or the one character it types): the page's own keys
// press the program's through it, as the keyboard's would. The keypad's
// keys are pressed with NumLock on, as a key script presses them.
export function describeKeyName(name) {
  if (name === 'Ctrl+Break') return 'K Break';
  if (name === ' ' || name === 'Space') return 'K Space';
  if (/^KP[2468]$/.test(name)) return `Kn ${name}`;
  if (/^F([1-9]|1[0-2])$/.test(name) || [...NamedKeys.values()].includes(name)) return `K ${name}`;
  return [...name].length === 1 ? `C ${name}` : null;
}
