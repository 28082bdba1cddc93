// The page on phones and tablets: scaled by the form's own rule to fill a
// narrow width, with targets a finger can hit, in view above the on-screen
// keyboard, zoomable, and worked by taps.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {browserName, expectedResult, formShown, initialResult, openPage, screenshot} from './page.mjs';

describe('phones and tablets', () => {
  const phone = (width, height) => ({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const viewports = {
    'a small phone': phone(360, 740),
    'a common phone': phone(412, 915),
    'a tablet': {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  };

  let opened;
  let page;
  before(async () => {
    opened = await openPage(undefined, {viewport: viewports['a small phone']});
    page = opened.page;
  });
  after(async () => { if (opened) await opened.close(); });

  async function load(viewport) {
    await page.setViewport(viewport);
    await page.reload();
    await formShown(page);
  }

  // Each control's box (a tick box's with its caption) in CSS pixels.
  const boxes = () => page.evaluate(() => Object.fromEntries(['Edit1', 'CheckBox1', 'CheckBox2', 'Button1', 'Edit2']
    .map((id) => {
      const element = document.getElementById(id);
      const box = (element.type === 'checkbox' ? element.closest('label') : element).getBoundingClientRect();
      return [id, {left: box.left, top: box.top, width: box.width, height: box.height, bottom: box.bottom}];
    })));
  const sidewaysScroll = () => page.evaluate(() => document.scrollingElement.scrollWidth >
    document.scrollingElement.clientWidth);

  const sizes = {};
  for (const [name, viewport] of Object.entries(viewports).slice(0, 2)) {
    test(`on ${name} (${viewport.width} CSS pixels) the form fills the width, with no sideways scroll`, async (t) => {
      await load(viewport);
      assert.equal(await sidewaysScroll(), false);
      const found = await boxes();
      sizes[viewport.width] = found;
      t.diagnostic(Object.entries(found).map(([id, box]) => `${id} ${box.width.toFixed(0)} x ${box.height.toFixed(0)}`)
        .join(', '));
      const right = Math.max(...Object.values(found).map((box) => box.left + box.width));
      assert.ok(right > viewport.width * 0.85, `the controls reach ${right} of ${viewport.width}`);
      const font = await page.$eval('.form', (form) => parseFloat(getComputedStyle(form).fontSize));
      assert.ok(font > 11, `the font grows: ${font}px`);
      await screenshot(page, `tajnovec-phone-${viewport.width}`);
    });
  }

  test('at 412 CSS pixels every target is at least 24 by 24; at 360 as large as the width allows', () => {
    for (const [id, box] of Object.entries(sizes[412])) {
      assert.ok(box.width >= 24 && box.height >= 24, `${id} at 412: ${box.width} x ${box.height}`);
    }
    for (const [id, box] of Object.entries(sizes[360])) {
      assert.ok(box.height >= 20 && box.height > sizes[412][id].height * 0.8, `${id} at 360: ${box.height} high`);
    }
  });

  test('with the on-screen keyboard up, Edit1, both boxes and the button stay in view', async () => {
    for (const viewport of Object.values(viewports).slice(0, 2)) {
      await load({...viewport, height: Math.floor(viewport.height / 2)});
      const found = await boxes();
      const height = await page.evaluate(() => innerHeight);
      for (const id of ['Edit1', 'CheckBox1', 'CheckBox2', 'Button1']) {
        assert.ok(found[id].bottom <= height, `${id} at ${viewport.width}: bottom ${found[id].bottom} of ${height}`);
      }
    }
  });

  test('the page never disables zoom', async () => {
    const content = await page.$eval('meta[name="viewport"]', (meta) => meta.content);
    assert.doesNotMatch(content, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?(\D|$)/);
  });

  test('on a tablet and a wide screen the form keeps its design size', async () => {
    for (const viewport of [viewports['a tablet'], {width: 1280, height: 800}]) {
      await load(viewport);
      const found = await boxes();
      assert.deepEqual([found.Edit1.left, found.Edit1.top, found.Edit1.width, found.Edit1.height], [16, 32, 241, 21]);
      assert.deepEqual([found.Button1.left, found.Button1.top, found.Button1.width, found.Button1.height],
        [16, 96, 73, 17]);
    }
  });

  for (const [name, viewport] of Object.entries(viewports)) {
    const noTouch = {
      firefox: "Firefox's remote agent cannot synthesise a touch in a headless window (NS_ERROR_ILLEGAL_VALUE)",
      webkit: "WebKitGTK's driver makes a touch a mouse's click",
    };
    test(`on ${name}, a tap on each control does what a click does`, {skip: noTouch[browserName]}, async () => {
      await load(viewport);
      await page.tap('#Button1');
      assert.equal(await page.$eval('#Edit2', (edit) => edit.value), initialResult, 'neither ticked');
      await page.tap('#CheckBox1');  // the box
      await page.tap('#CheckBox2 + span');  // the caption
      assert.deepEqual(await page.evaluate(() => [CheckBox1.checked, CheckBox2.checked]), [true, true]);
      await page.tap('#Button1');
      assert.equal(await page.$eval('#Edit2', (edit) => edit.value), 'Nelze');
      await page.tap('#CheckBox2');
      await page.tap('#Edit1');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit1');
      await page.$eval('#Edit1', (edit) => edit.select());
      await page.keyboard.type('Ťuk');
      await page.tap('#Button1');
      assert.equal(await page.$eval('#Edit2', (edit) => edit.value), expectedResult('encrypt', 'Ťuk'));
    });
  }

  test('the page reports no error', () => {
    assert.deepEqual(opened.problems, []);
  });
});
