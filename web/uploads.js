// Files offered to the program's folder from outside (uploads, dropped
// files, share links): the program's own check of each (the rules of a
// typed name, the lines of a music file: src/app/web/UploadCheck.h), and
// what the page says of many at once.

// The check, through the program's module: { accepted, name, note } or
// { accepted: false, reason }. The name goes with its length in bytes, so
// that a NUL inside it reaches the check.
export function checkUploadWith(module) {
  return (name, bytes) => {
    const nameBytes = module.lengthBytesUTF8(name);
    const namePointer = module._malloc(nameBytes + 1);
    const dataPointer = module._malloc(Math.max(bytes.length, 1));
    try {
      module.stringToUTF8(name, namePointer, nameBytes + 1);
      module.HEAPU8.set(bytes, dataPointer);
      const answerPointer = module._cantoplex_check_upload(namePointer, nameBytes, dataPointer, bytes.length);
      const answer = module.UTF8ToString(answerPointer);
      module._free(answerPointer);
      if (!answer.startsWith('+')) return { accepted: false, reason: answer.slice(1) };
      const [stored, note] = answer.slice(1).split('\t');
      return { accepted: true, name: stored, note };
    } finally {
      module._free(namePointer);
      module._free(dataPointer);
    }
  };
}

// Past this many files, the page sums them up instead of telling each.
const LongestList = 3;

function listed(names) {
  if (names.length <= LongestList) return names.join(', ');
  return `${names.slice(0, LongestList).join(', ')} and ${names.length - LongestList} more`;
}

// One short sentence of what became of several files, from the folder's
// results ({ sentence, name } with name null for a file not added).
export function toldOfFiles(results) {
  if (results.length <= 1) return results[0]?.sentence ?? '';
  const added = results.filter((result) => result.name !== null);
  const refused = results.length - added.length;
  const parts = [];
  if (added.length > 0) {
    const are = added.length === 1 ? 'file is' : 'files are';
    parts.push(`${added.length} ${are} in your files (${listed(added.map((r) => r.name))})`);
  }
  if (refused > 0) {
    const first = results.find((result) => result.name === null).sentence.replace(/^Not added: /, '').replace(/\.$/, '');
    parts.push(`${refused} ${refused === 1 ? 'was' : 'were'} not added (the first: ${first})`);
  }
  return `${parts.join('; ')}.`;
}
