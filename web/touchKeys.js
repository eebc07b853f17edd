// The on-screen keys, for a phone or a tablet (or a mouse alone): what the
// program needs, each a button named by its key as the key scripts name it
// (data-key), and a field that brings up the system's keyboard for file
// names and answers. A tap presses the key as the keyboard would; the
// field's text is typed into the program as it is typed, Enter included.

// [key, what the button shows, what the key does in short, and in words
// for a screen reader where the short form is not clear]
const FunctionKeys = [
  ['F1', 'F1', 'octave −'], ['F2', 'F2', 'octave +'], ['F3', 'F3', 'shorter'], ['F4', 'F4', 'longer'],
  ['F10', 'F10', 'quit'], ['Ctrl+Break', 'Break', 'stop'],
];
const MenuKeys = [['1', '1', 'Create'], ['2', '2', 'Play'], ['3', '3', 'Edit'], ['4', '4', 'Quit'], ['Enter', 'Enter', '']];
// The piano's white keys, and its black keys with the white key they
// stand after (the place of their middle, in white keys from the left).
const WhiteKeys = [['q', 'Q', 'C'], ['w', 'W', 'D'], ['e', 'E', 'E'], ['r', 'R', 'F'], ['t', 'T', 'G'], ['y', 'Y', 'A'], ['u', 'U', 'B']];
const BlackKeys = [['2', '2', 'C♯', 1], ['3', '3', 'D♯', 2], ['5', '5', 'F♯', 4], ['6', '6', 'G♯', 5], ['7', '7', 'A♯', 6]];
const RecordingKeys = [['p', 'P', 'rest'], ['z', 'Z', 'end']];
const EditorKeys = [
  ['KP8', '▲ 8', 'prev.', 'previous note'], ['KP2', '▼ 2', 'next', 'next note'],
  ['KP4', '◀ 4', 'pitch', 'frequency field'], ['KP6', '▶ 6', 'length', 'duration field'],
  ['Enter', 'Enter', 'change'], ['p', 'P', 'play'], ['s', 'S', 'save'],
];

function keyButton([key, shown, does, spoken = does], className = '') {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.key = key;
  if (className) button.className = className;
  button.append(shown);
  if (does) {
    const small = document.createElement('small');
    small.textContent = does;
    button.append(small);
    button.setAttribute('aria-label', `${shown}: ${spoken}`);
  }
  return button;
}

function group(name, label, ...children) {
  const element = document.createElement('div');
  element.className = `group ${name}`;
  element.setAttribute('role', 'group');
  element.setAttribute('aria-label', label);
  element.append(...children);
  return element;
}

function piano() {
  const keys = document.createElement('div');
  keys.className = 'piano';
  keys.append(...WhiteKeys.map((key) => keyButton(key, 'white')));
  for (const [key, shown, does, place] of BlackKeys) {
    const button = keyButton([key, shown, does], 'black');
    button.style.setProperty('--place', place);
    keys.append(button);
  }
  return keys;
}

function typingField() {
  const form = document.createElement('form');
  form.className = 'type';
  const label = document.createElement('label');
  label.htmlFor = 'type-text';
  label.textContent = 'Type';
  const field = document.createElement('input');
  Object.assign(field, { id: 'type-text', type: 'text', autocomplete: 'off', spellcheck: false });
  field.setAttribute('autocapitalize', 'characters');
  field.setAttribute('autocorrect', 'off');
  field.setAttribute('enterkeyhint', 'enter');
  field.placeholder = 'a file name or an answer, then Enter';
  form.append(label, field);
  return { form, field };
}

// Builds the keys into element; press(name) presses the key of that name.
// onTyped runs when the field has had its Enter.
export function createTouchKeys({ element, press, onTyped = () => {} }) {
  const { form, field } = typingField();
  const also = document.createElement('p');
  also.className = 'also hint';
  also.textContent = 'A physical keyboard works too: its keys are in the card of keys.';
  // The field first, right under the picture: the system's keyboard then
  // leaves both in sight.
  element.append(
    form,
    group('menu', 'Menu', ...MenuKeys.map((key) => keyButton(key))),
    group('function', 'Octave, note length, quit and stop', ...FunctionKeys.map((key) => keyButton(key))),
    group('recording', 'Create File: a piano octave, a rest and the end', piano(),
      ...RecordingKeys.map((key) => keyButton(key))),
    group('editor', 'Edit File', ...EditorKeys.map((key) => keyButton(key))),
    also);

  // A tap leaves the focus where it was: the field keeps the system's
  // keyboard up, the picture its keys.
  element.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button')) event.preventDefault();
  });
  element.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (button) press(button.dataset.key);
  });

  // What the field holds has been typed into the program: a change of it
  // rubs out what was taken back and types what is new, so that a system
  // keyboard's corrections and compositions arrive as they end.
  let typed = '';
  field.addEventListener('input', () => {
    const now = [...field.value];
    const before = [...typed];
    let same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) ++same;
    for (let i = same; i < before.length; ++i) press('Backspace');
    for (const character of now.slice(same)) press(character);
    typed = field.value;
  });
  field.addEventListener('keydown', (event) => {
    // With nothing left in the field, Backspace rubs out in the program.
    if (event.key === 'Backspace' && field.value === '') press('Backspace');
  });
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    press('Enter');
    field.value = '';
    typed = '';
    onTyped();
  });

  return {
    element,
    field,
    set shown(shown) {
      element.hidden = !shown;
    },
    get shown() {
      return !element.hidden;
    },
  };
}
