// Share links: one music file's name and text in the link's fragment, the
// text compressed (deflate) and in base64url, so that the link alone
// brings the file to whoever opens it. Nothing goes to any server.
//
//   https://.../#file=TUNE.SND&z=<base64url of the deflated text>

const FileKey = 'file';
const DataKey = 'z';

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

const Damaged = 'the link is damaged (it may have been cut short when it was copied)';

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error(Damaged);
  let binary;
  try {
    binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  } catch {
    // A length that no base64 text has (4k + 1 characters).
    throw new Error(Damaged);
  }
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

class TooLarge extends Error {}

// Read with a reader: WebKit cannot loop over a stream with for await.
async function collect(stream, largestBytes) {
  const reader = stream.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value: chunk } = await reader.read();
    if (done) break;
    length += chunk.length;
    // A small link may inflate to a great deal: stop reading in time.
    if (length > largestBytes) {
      reader.cancel().catch(() => {});
      throw new TooLarge();
    }
    chunks.push(chunk);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The fragment (with its "#") that carries the file.
export async function shareFragment(name, bytes) {
  const deflated = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
  const data = toBase64Url(await collect(deflated, Infinity));
  return `#${new URLSearchParams({ [FileKey]: name, [DataKey]: data })}`;
}

// Whether the fragment is a share link's, with or without its file.
export function isShareFragment(fragment) {
  const fields = new URLSearchParams(fragment.replace(/^#/, ''));
  return fields.has(FileKey) || fields.has(DataKey);
}

// The file a fragment carries, as { name, bytes }; throws an Error whose
// message says what is wrong with the link.
export async function readShareFragment(fragment, largestBytes) {
  const fields = new URLSearchParams(fragment.replace(/^#/, ''));
  const name = fields.get(FileKey);
  const data = fields.get(DataKey);
  if (!name || !data) throw new Error('the link holds no tune');
  const inflated = new Blob([fromBase64Url(data)]).stream().pipeThrough(new DecompressionStream('deflate'));
  try {
    return { name, bytes: await collect(inflated, largestBytes) };
  } catch (error) {
    if (error instanceof TooLarge) throw new Error(`the file in the link is larger than ${largestBytes / 1024} KB`);
    throw new Error(Damaged);
  }
}

// Where the browser gives no clipboard to the page (plain http from
// another address), the link is shown beside its anchor, selected, for
// the user to copy; a second click selects it again.
export function offerForCopying(anchor, link) {
  let field = anchor.nextElementSibling;
  if (!field?.classList.contains('share-copy')) {
    field = document.createElement('input');
    field.className = 'share-copy';
    field.readOnly = true;
    field.setAttribute('aria-label', 'The share link, selected for copying');
    anchor.after(field);
  }
  field.value = link;
  field.focus();
  field.select();
}
