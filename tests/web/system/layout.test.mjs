// The page on the screens people have: the whole picture and the top of the
// files panel in sight without scrolling, the picture as large as the space
// beside the panel allows, in 4:3 and centred; the panel under the picture
// on a narrow screen; the picture back in sight when the keys go back to
// it; and every one-pixel stem of the font drawn alike, smoothly in 4:3 and
// as whole blocks with sharp pixels.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { canvasFrame, openProgram, pngFrame, settle, upload, BrowserEngines, forEachEngine } from './support/browser.mjs';

const Tune = '; A tune\r\n 262 ,  20\r\n';
const Files = ['ONE', 'TWO', 'THREE', 'FOUR', 'FIVE'].map((name) => [`${name}.SND`, Tune]);

// Where the elements are, once the page has laid itself out after the
// last change (a message that went, say).
async function boxesOf(page, selectors) {
  return page.evaluate(async (all) => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return all.map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height, right: box.right, bottom: box.bottom };
    });
  }, selectors);
}

async function boxOf(page, selector) {
  return (await boxesOf(page, [selector]))[0];
}

function assertInside(box, viewport, what) {
  const inside = box.x >= 0 && box.y >= 0 && box.right <= viewport.width + 0.5 && box.bottom <= viewport.height + 0.5;
  assert.ok(inside, `${what} at ${JSON.stringify(box)} is not inside ${viewport.width}x${viewport.height}`);
}

async function openWithFiles(site, viewport, address = site.url) {
  const profile = await site.newProfile({ viewport });
  const page = await openProgram(profile, address);
  await upload(page, Files);
  await settle(page);
  return { profile, page };
}

const WideScreens = [[1280, 720], [1366, 768], [1440, 900], [1536, 864], [1920, 1080], [2560, 1440]];

forEachEngine(BrowserEngines, (site) => {
  test('on every laptop and desktop screen the picture and the files panel show without scrolling', async (t) => {
    for (const [width, height] of WideScreens) {
      await t.test(`${width}x${height}`, async () => {
        const viewport = { width, height };
        const { profile, page } = await openWithFiles(site, viewport);
        const [picture, frame, space, uploadField, ...files] = await boxesOf(page, [
          '#screen-view', '#screen', '#picture', '#upload', '#file-list li:nth-child(1)', '#file-list li:nth-child(2)',
          '#file-list li:nth-child(3)']);
        assertInside(picture, viewport, 'the picture');
        assert.deepEqual(frame, picture, 'the frame lies under its view');
        assert.ok(Math.abs(picture.width * 3 - picture.height * 4) <= 4, `4:3, not ${picture.width}x${picture.height}`);
        const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];
        const [pictureX, pictureY] = centre(picture);
        const [spaceX, spaceY] = centre(space);
        assert.ok(Math.abs(pictureX - spaceX) <= 2 && Math.abs(pictureY - spaceY) <= 2,
          `centred: the picture's middle at ${pictureX},${pictureY}, its space's at ${spaceX},${spaceY}`);
        assert.ok(picture.width >= space.width - 2 || picture.height >= space.height - 2, 'as large as its space allows');
        assert.ok(picture.width >= width * 0.6, `the picture takes most of the width: ${picture.width}`);
        assertInside(uploadField, viewport, 'the upload field');
        assert.equal(await page.locator('#file-list li').count(), Files.length);
        files.forEach((file, i) => assertInside(file, viewport, `file ${i + 1}`));
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        await profile.close();
      });
    }
  });

  test('below 1000 pixels across, the panel goes under the picture, which fills the width', async (t) => {
    for (const [width, height] of [[999, 700], [800, 600], [390, 844]]) {
      await t.test(`${width}x${height}`, async () => {
        const { profile, page } = await openWithFiles(site, { width, height });
        const [picture, panel] = await boxesOf(page, ['#screen-view', '#files']);
        assert.ok(panel.y >= picture.bottom, `the panel at ${panel.y}, the picture's bottom at ${picture.bottom}`);
        // As wide as the page (inside its margins and a scroll bar), unless
        // that would make it taller than the screen.
        const pageWidth = await page.evaluate(() => document.documentElement.clientWidth);
        assert.ok(picture.width >= pageWidth - 20 || picture.height >= height - 20, `the picture ${picture.width}x${picture.height}`);
        assertInside(picture, { width, height }, 'the picture');
        await profile.close();
      });
    }
  });

  test('when the keys go back to the picture after a setting is ticked, the picture is back in sight', async () => {
    const viewport = { width: 800, height: 600 };
    const { profile, page } = await openWithFiles(site, viewport);
    await page.locator('#keyboard-us').scrollIntoViewIfNeeded();
    assert.ok((await boxOf(page, '#picture')).y < 0, 'scrolled down to the settings, the picture\'s top is out of sight');
    await page.locator('#keyboard-us').click();
    await page.waitForFunction(() => document.activeElement?.id === 'screen');
    assertInside(await boxOf(page, '#screen-view'), viewport, 'the picture');
    await page.keyboard.type('7');
    await settle(page);
    assert.match(await page.locator('#screen-text').textContent(), /Choice\? 7/, 'and it has the keys');
    await profile.close();
  });

  // The screen's pixels where the picture shows, as a screenshot has them,
  // with the view canvas's own: the browser shows them one to one.
  async function shownPicture(page) {
    const box = await boxOf(page, '#screen-view');
    const shot = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
    const pixels = await pngFrame(page, shot);
    const own = await page.evaluate(() => {
      const view = document.getElementById('screen-view');
      return { width: view.width, height: view.height };
    });
    assert.deepEqual({ width: box.width, height: box.height }, own, 'the view canvas has a pixel for each pixel of the screen');
    return { pixels, width: own.width, height: own.height };
  }

  const Grey = 170;

  // The ink of a pixel of the menu's text (blue or red on light grey), by its
  // green, which both colours lack: 0 for the grey, 1 for the text.
  function inkAt(picture, x, y) {
    return (Grey - picture.pixels[(y * picture.width + x) * 4 + 1]) / Grey;
  }

  // The menu's one-pixel stems: frame pixels of text in rows 6 to 9 with grey
  // on either side, as [x, y] in the frame.
  function oneStems(frame) {
    const stems = [];
    const isInk = (x, y) => frame[(y * 640 + x) * 4 + 1] === 0;
    const isGrey = (x, y) => [0, 1, 2].every((channel) => frame[(y * 640 + x) * 4 + channel] === Grey);
    for (let y = 5 * 14; y < 9 * 14; ++y) {
      for (let x = 8; x < 20 * 8; ++x) if (isInk(x, y) && isGrey(x - 1, y) && isGrey(x + 1, y)) stems.push([x, y]);
    }
    return stems;
  }

  // How wide each stem comes out on the screen, in screen pixels of ink, on a
  // screen row that lies wholly inside the stem's frame row (stems of frame
  // rows that have none are left out: the row above or below shares them).
  function stemWidths(picture, stems) {
    const across = picture.width / 640;
    const down = picture.height / 350;
    return stems.filter(([, y]) => Math.ceil(y * down) + 1 <= (y + 1) * down + 1e-9).map(([x, y]) => {
      const row = Math.ceil(y * down);
      let ink = 0;
      for (let column = Math.floor(x * across); column < Math.ceil((x + 1) * across); ++column) ink += inkAt(picture, column, row);
      return { x, y, ink };
    });
  }

  test('at 1366x768 every one-pixel stem of the menu\'s text is drawn the same width, smoothly in 4:3', async () => {
    const { profile, page } = await openWithFiles(site, { width: 1366, height: 768 });
    const stems = oneStems(await canvasFrame(page));
    assert.ok(stems.length > 50, `${stems.length} one-pixel stems in the menu`);
    const picture = await shownPicture(page);
    const across = picture.width / 640;
    assert.ok(across > 1 && across !== Math.round(across), `a scale of ${across}, between whole numbers`);
    const widths = stemWidths(picture, stems).map((stem) => stem.ink);
    const [thinnest, widest] = [Math.min(...widths), Math.max(...widths)];
    assert.ok(widest - thinnest < 0.05, `stems from ${thinnest} to ${widest} pixels wide`);
    assert.ok(Math.abs(thinnest - across) < 0.05, `stems ${thinnest} pixels wide at a scale of ${across}`);
    await profile.close();
  });

  test('with sharp pixels every frame pixel is the same whole block, at every screen size', async (t) => {
    for (const [[width, height], scale] of [[[1366, 768], 1], [[1920, 1080], 2], [[2560, 1440], 3]]) {
      await t.test(`${width}x${height}`, async () => {
        const { profile, page } = await openWithFiles(site, { width, height }, `${site.url}?pixels=exact`);
        assert.equal(await page.locator('#pixels-exact').isChecked(), true);
        const frame = await canvasFrame(page);
        const picture = await shownPicture(page);
        assert.deepEqual([picture.width, picture.height], [640 * scale, 350 * scale]);
        // Every screen pixel is its frame pixel's colour, nothing in between.
        let wrong = 0;
        for (let y = 0; y < picture.height; ++y) {
          for (let x = 0; x < picture.width; ++x) {
            const from = (Math.floor(y / scale) * 640 + Math.floor(x / scale)) * 4;
            const at = (y * picture.width + x) * 4;
            if (frame[from] !== picture.pixels[at] || frame[from + 1] !== picture.pixels[at + 1] || frame[from + 2] !== picture.pixels[at + 2]) ++wrong;
          }
        }
        assert.equal(wrong, 0, `${wrong} pixels are not their frame pixel's colour`);
        for (const stem of stemWidths(picture, oneStems(frame))) assert.equal(stem.ink, scale, `the stem at ${stem.x},${stem.y}`);
        await profile.close();
      });
    }
  });

  test('sharp pixels are ticked and unticked at once, and remembered', async () => {
    const profile = await site.newProfile({ viewport: { width: 1920, height: 1080 } });
    const page = await openProgram(profile, site.url);
    const smooth = await boxOf(page, '#screen-view');
    await page.locator('#pixels-exact').click();
    await page.waitForFunction(() => document.getElementById('screen-view').width === 1280);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('screen-view').height, document.activeElement.id]), [700, 'screen']);
    await page.reload();
    await settle(page);
    assert.equal(await page.locator('#pixels-exact').isChecked(), true);
    assert.equal((await boxOf(page, '#screen-view')).width, 1280);
    await page.locator('#pixels-exact').click();
    await page.waitForFunction((width) => document.getElementById('screen-view').getBoundingClientRect().width === width, smooth.width);
    await profile.close();
  });
});
