// Files arriving in the page while the program runs, and keys pressed
// from inside the page, each at a moment of the wall clock that every tab
// of a browser shares, so that two tabs can be made to act a few
// milliseconds apart.

// Drops a file on the page as a user does.
function dropInPage({ name, text }) {
  const transfer = new DataTransfer();
  transfer.items.add(new File([text], name));
  document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
}

// Presses a letter key in the picture.
function pressInPage({ key }) {
  const code = `Key${key.toUpperCase()}`;
  document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true }));
}

const Actions = { drop: dropInPage, press: pressInPage };

// Runs the action in the page at the moment (Date.now() milliseconds);
// resolves once it has run.
export function atMoment(page, moment, action, arg) {
  return page.evaluate(({ moment, source, arg }) => new Promise((resolve) => {
    // eslint-disable-next-line no-new-func
    const run = new Function(`return (${source})`)();
    setTimeout(() => {
      run(arg);
      resolve();
    }, Math.max(0, moment - Date.now()));
  }), { moment, source: Actions[action].toString(), arg });
}

export const dropFile = (page, name, text) => atMoment(page, 0, 'drop', { name, text });

// Waits until the page's message tells of the name.
export async function toldOf(page, name) {
  await page.waitForFunction((n) => document.getElementById('message').textContent.includes(n), name);
  return page.locator('#message').textContent();
}
