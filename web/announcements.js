// What a screen reader is told when the screen changes: what changed, not
// the whole screen. The screen comes as its 25 rows of text; each change
// becomes short announcements:
//
// - characters typed at a prompt, as they appear ("T");
// - characters rubbed out, as "deleted T";
// - a new line (a prompt, a message, a new screen's rows), whole;
// - in a changed line, the parts that changed ("Curent Note: 3");
// - in the Editor, the note on its top row when the table moves, and the
//   field that is selected when the selection moves.
//
// Each announcement has a key: a later one with the same key tells the same
// thing anew (the note counter while a tune plays), so the page may put it
// in the place of the earlier one instead of queueing both.

const Separator = '│';
// The Editor's header line; the row under it is the note being edited.
const EditorHeader = /^ ?Frequency\s*│Duration\s*│Note #/;
const EditorHeaderRow = 5;
const EditorNoteRow = 6;
// The columns (0-based) where the Editor's marker shows the selected field.
const MarkerColumns = [
  [10, 'frequency'],
  [21, 'duration'],
];

function rowsOf(text) {
  const rows = text.split('\n').map((row) => row.trimEnd());
  while (rows.length < 25) rows.push('');
  return rows;
}

// A line as it is said: the table's separators and runs of blanks as pauses.
function spoken(row) {
  return row.split(Separator).map((part) => part.trim().replace(/\s{2,}/g, ', ')).filter(Boolean).join(', ');
}

// The parts of a line between runs of two or more blanks and the table's
// separators, with the column each starts at.
function partsOf(row) {
  const parts = [];
  const pattern = /[^\s│]+(?: [^\s│]+)*/g;
  for (let match = pattern.exec(row); match !== null; match = pattern.exec(row)) {
    parts.push({ column: match.index, text: match[0] });
  }
  return parts;
}

// What changed in one line, not in the Editor's table.
function lineChanges(row, before, now) {
  if (now === '') return [];
  if (before === '') return [{ key: `row ${row}`, text: spoken(now) }];
  if (now.startsWith(before)) {
    const typed = now.slice(before.length).trim();
    return typed === '' ? [] : [{ key: `typed ${row}:${now.length}`, text: typed }];
  }
  if (before.startsWith(now)) {
    const erased = before.slice(now.length).trim();
    return erased === '' ? [] : [{ key: `erased ${row}:${now.length}`, text: `deleted ${erased}` }];
  }
  const earlier = new Set(partsOf(before).map((part) => `${part.column} ${part.text}`));
  const parts = partsOf(now);
  const changed = parts.filter((part) => !earlier.has(`${part.column} ${part.text}`));
  // A line changed all through is a new line.
  if (changed.length === parts.length) return [{ key: `row ${row}`, text: spoken(now) }];
  return changed.map((part) => ({ key: `part ${row}:${part.column}`, text: spoken(part.text) }));
}

function noteOf(row) {
  const [frequency = '', duration = '', number = ''] = row.split(Separator);
  return { frequency, duration, number: number.trim() };
}

// The field shown with the Editor's marker on the note's row, if any.
function markedField(row) {
  return MarkerColumns.find(([column]) => row[column] === '-')?.[1] ?? null;
}

function value(field) {
  return field.trim().replace(/-$/, '').trim();
}

export function createAnnouncer() {
  let rows = rowsOf('');
  let inEditor = false;
  // The Editor starts with the frequency field selected, and keeps the
  // selection when the table moves and its marker goes.
  let field = 'frequency';

  function noteChanges(before, now) {
    const was = noteOf(before);
    const note = noteOf(now);
    const marked = markedField(now);
    const sameNote = before !== '' && was.number === note.number;
    if (sameNote && marked !== null && marked !== markedField(before)) {
      field = marked;
      return [{ key: 'editor field', text: `${marked} of note ${note.number} selected: ${value(note[marked])}` }];
    }
    // The Editor asks for a field's new value in the field itself, after a "?".
    const edited = ['frequency', 'duration'].filter((name) => was[name].trimEnd() !== note[name].trimEnd());
    if (sameNote && edited.length === 1) {
      const [name] = edited;
      if (note[name].trim() === '?') return [{ key: 'editor question', text: `new ${name} of note ${note.number}?` }];
      const changes = lineChanges(EditorNoteRow, was[name].trimEnd(), note[name].trimEnd());
      if (changes.length > 0 && !changes[0].key.startsWith('part')) return changes;
    }
    return [{
      key: 'editor note',
      text: `note ${note.number}: frequency ${value(note.frequency) || 'none'}, ` +
        `duration ${value(note.duration) || 'none'}; ${field} selected`,
    }];
  }

  return {
    // The announcements for the screen's new text, in the order of its rows.
    changes(text) {
      const now = rowsOf(text);
      const editor = EditorHeader.test(now[EditorHeaderRow]);
      if (editor && !inEditor) field = 'frequency';
      const told = [];
      for (let row = 0; row < now.length; ++row) {
        const before = row < rows.length ? rows[row] : '';
        if (before === now[row]) continue;
        const tableRow = editor && row > EditorHeaderRow && row < 23 && !now[row].includes('Octave:');
        if (!tableRow) told.push(...lineChanges(row, before, now[row]));
        else if (row === EditorNoteRow) told.push(...noteChanges(inEditor ? before : '', now[row]));
      }
      rows = now;
      inEditor = editor;
      return told;
    },
  };
}
