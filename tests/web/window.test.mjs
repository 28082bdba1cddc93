// The window's rules in the page, as a person meets them: the controls and
// their places, the focus and the tab order, the keyboard, and what a press
// puts into the result field, against what the Linux program shows.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, beforeEach, describe, test} from 'node:test';
import {browserName, checked, chord, enter, expectedResult, focusedId, formShown, initialResult, openPage, paste,
  platform, screenshot, selection, value} from './page.mjs';

describe('the window', () => {
  let opened;
  let page;
  before(async () => { opened = await openPage(); });
  after(async () => { if (opened) await opened.close(); });
  // Every test starts from a freshly loaded page, as a new start of the program.
  beforeEach(async () => {
    page = opened.page;
    await page.reload();
    await formShown(page);
  });

  const press = () => page.click('#Button1');
  const key = (name, modifier) => (modifier ? chord(page, modifier, name) : page.keyboard.press(name));

  test('the eight controls at their places, with their texts', async () => {
    const rows = [
      {id: 'Label1', kind: 'label', bounds: [16, 16], text: 'Text:'},
      {id: 'Edit1', kind: 'edit', bounds: [16, 32, 241, 21], text: 'Edit1'},
      {id: 'CheckBox1', kind: 'checkbox', bounds: [16, 56, 97, 17], text: 'Zašifrovat'},
      {id: 'CheckBox2', kind: 'checkbox', bounds: [16, 72, 97, 17], text: 'Odšifrovat'},
      {id: 'Button1', kind: 'button', bounds: [16, 96, 73, 17], text: 'Proveď'},
      {id: 'Edit2', kind: 'edit', bounds: [16, 120, 241, 21], text: initialResult},
      {id: 'Label2', kind: 'label', bounds: [56, 168]},
      {id: 'Label3', kind: 'label', bounds: [88, 184]},
    ];
    const controls = await page.$$eval('.form > *', (elements) => elements.length);
    assert.equal(controls, rows.length);
    for (const row of rows) {
      const seen = await page.$eval(`#${row.id}`, (element) => {
        const box = element.type === 'checkbox' ? element.closest('label') : element;
        const kind = element.tagName === 'INPUT' ? (element.type === 'text' ? 'edit' : element.type)
          : element.tagName === 'BUTTON' ? (element.type === 'button' ? 'button' : 'a submit button') : 'label';
        const form = document.querySelector('.form').getBoundingClientRect();
        const rect = box.getBoundingClientRect();
        return {kind, bounds: [rect.left - form.left, rect.top - form.top, rect.width, rect.height],
          text: element.value !== undefined && element.type === 'text' ? element.value : box.textContent,
          maxLength: element.maxLength, readOnly: element.readOnly, accessKey: element.accessKey};
      });
      assert.equal(seen.kind, row.kind, row.id);
      assert.deepEqual(seen.bounds.slice(0, row.bounds.length), row.bounds, `${row.id} at its place`);
      if (row.text) assert.equal(seen.text, row.text, row.id);
      else assert.ok(seen.text.length > 0, `${row.id}: the authorship line and the web address are there`);
      assert.equal(seen.accessKey || '', '', `${row.id} has no accelerator`);
      if (row.kind === 'edit') {
        assert.equal(seen.readOnly, false, `${row.id} is editable`);
        assert.ok(seen.maxLength < 0, `${row.id} has no length limit`);
      }
    }
    assert.equal(await page.title(), 'Tajnovec');
    assert.equal(await checked(page, 'CheckBox1'), false);
    assert.equal(await checked(page, 'CheckBox2'), false);
    assert.equal(await page.$$eval('a, [accesskey], form', (found) => found.length), 0, 'no link, accelerator or form');
    await screenshot(page, 'tajnovec-100');
  });

  test('Edit1 has the focus at start with its text selected, so typing replaces it', async () => {
    assert.equal(await focusedId(page), 'Edit1');
    assert.equal(await selection(page), 'Edit1');
    await page.keyboard.type('Ahoj');
    assert.equal(await value(page, 'Edit1'), 'Ahoj');
  });

  test('Tab goes Edit1, CheckBox1, CheckBox2, Button1, Edit2 and back; an edit entered by it is all selected', async () => {
    await page.click('#Edit2');  // a click places the caret: nothing selected
    assert.equal(await selection(page), '');
    await page.focus('#Edit1');
    const order = ['Edit1', 'CheckBox1', 'CheckBox2', 'Button1', 'Edit2'];
    for (const id of order.slice(1)) {
      await key('Tab');
      assert.equal(await focusedId(page), id);
    }
    assert.equal(await selection(page), initialResult);
    for (const id of order.slice(0, -1).reverse()) {
      await key('Tab', 'Shift');
      assert.equal(await focusedId(page), id);
    }
    assert.equal(await selection(page), 'Edit1');
  });

  test('the outcomes of a press reach Edit2', async () => {
    const sentence = 'Příliš žluťoučký kůň úpěl ďábelské ódy, a ještě víc.';
    await enter(page, sentence);
    assert.equal(await value(page, 'Edit1'), sentence);

    await press();
    assert.equal(await value(page, 'Edit2'), initialResult, 'neither ticked: no change');

    await page.click('#CheckBox1');
    await press();
    assert.equal(await value(page, 'Edit2'), expectedResult('encrypt', sentence), 'encrypt');

    await page.click('#CheckBox2');
    assert.equal(await checked(page, 'CheckBox1'), true, 'ticking one box leaves the other');
    for (const pressNumber of [1, 2]) {
      await press();
      assert.equal(await value(page, 'Edit2'), 'Nelze', `both ticked, press ${pressNumber}`);
      await page.$eval('#Edit2', (edit) => { edit.value = 'edited by hand'; });
    }

    await page.click('#CheckBox1');
    await press();
    assert.equal(await value(page, 'Edit2'), expectedResult('decrypt', sentence), 'decrypt');

    await page.click('#CheckBox2');
    await page.$eval('#Edit2', (edit) => { edit.value = 'kept'; });
    await press();
    assert.equal(await value(page, 'Edit2'), 'kept', 'neither ticked again: no change');
  });

  test('an encrypted text pasted back decrypts to its first 38 characters', async () => {
    const sentence = 'Dobrý den, tady je zpráva pro Vás: 42 € a 7 § zákona.';
    await enter(page, sentence);
    await page.click('#CheckBox1');
    await press();
    const cipher = await value(page, 'Edit2');
    assert.equal(cipher.length, 38, 'every character of the sentence has a pair');
    await paste(page, 'Edit1', cipher);
    await page.click('#CheckBox1');
    await page.click('#CheckBox2');
    await press();
    assert.equal(await value(page, 'Edit2'), [...sentence].slice(0, 38).join(''));
  });

  test('texts of every kind give what the Linux program gives', async () => {
    const texts = ['Ahoj', 'e\u0301 decomposed: c\u030Cer\u030Cven\u030C', 'Русский текст и 中文 😀 emoji',
      'tab\there', '€§ and ˇ˘˛ and ¤ and ÷×', 'x'.repeat(37), 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'];
    await page.click('#CheckBox1');
    for (const text of texts) {
      await paste(page, 'Edit1', text);
      await press();
      assert.equal(await value(page, 'Edit2'), expectedResult('encrypt', text), text);
    }
  });

  test('a paste keeps the first line, and a mebibyte stays whole while the press converts its first 38 characters',
    async () => {
      await paste(page, 'Edit1', 'first line\r\nsecond line');
      assert.equal(await value(page, 'Edit1'), 'first line');
      const big = 'Začátek textu, který je opravdu velmi dlouhý'.padEnd(1 << 20, 'x');
      const kept = Math.min(big.length, platform.editLimit);
      await paste(page, 'Edit1', big);
      assert.equal(await page.$eval('#Edit1', (edit) => edit.value.length), kept);
      await page.click('#CheckBox1');
      await press();
      assert.equal(await value(page, 'Edit2'), expectedResult('encrypt', big.slice(0, 38)));
      await paste(page, 'Edit2', big);
      assert.equal(await page.$eval('#Edit2', (edit) => edit.value.length), kept, 'Edit2 has no limit either');
    });

  test('a text typed or put in by the browser keeps what comes before its first line break or NUL',
    async () => {
      // Each as the browser announces an insertion before it makes it.
      const rows = [
        {inputType: 'insertText', text: 'psáno\r\ndál', kept: 'psáno'},
        {inputType: 'insertText', text: 'nula\0za ní', kept: 'nula'},
        {inputType: 'insertReplacementText', text: 'oprava\rdál', kept: 'oprava'},
        {inputType: 'insertFromYank', text: 'vloženo\ndál', kept: 'vloženo'},
        {inputType: 'insertText', text: 'jeden řádek', kept: null},
      ];
      for (const {inputType, text, kept} of rows) {
        const seen = await page.evaluate((type, inserted) => {
          const edit = document.getElementById('Edit1');
          edit.focus();
          edit.select();
          const event = new InputEvent('beforeinput', {inputType: type, data: inserted, bubbles: true, cancelable: true});
          return {allowed: edit.dispatchEvent(event), value: edit.value};
        }, inputType, text);
        if (kept === null) assert.equal(seen.allowed, true, `${inputType} of one line: the browser's own to make`);
        else assert.deepEqual(seen, {allowed: false, value: kept}, `${inputType} ${JSON.stringify(text)}`);
      }
    });

  test('texts of many lengths, one after another, each convert as the Linux program converts them', async () => {
    // Each text's memory is given back and taken again in another size: what
    // a fault in the page's allocator would garble.
    await page.click('#CheckBox1');
    const lengths = [1 << 20, 50, 300_000, 60, (1 << 20) + 1, 70_000, 1 << 19, 45];
    for (const [round, length] of lengths.entries()) {
      const text = `${round} Přílišžluťoučký kůň úpěl ďábelské ódy ${'řž'.repeat(round)}`.padEnd(length, String(round));
      await paste(page, 'Edit1', text);
      assert.equal(await page.$eval('#Edit1', (edit) => edit.value.length), Math.min(text.length, platform.editLimit));
      await press();
      assert.equal(await value(page, 'Edit2'), expectedResult('encrypt', text.slice(0, 38)), `round ${round}`);
    }
  });

  test('Enter and Escape in either edit neither convert nor close', async () => {
    await page.click('#CheckBox1');
    for (const id of ['Edit1', 'Edit2']) {
      await page.focus(`#${id}`);
      await key('Enter');
      await key('Escape');
    }
    assert.equal(await value(page, 'Edit2'), initialResult);
    assert.equal(await page.$eval('.form', (form) => !form.hidden), true);
    assert.equal(await page.evaluate(() => location.href), opened.page.url());
  });

  test('Alt with a letter of any caption does nothing', async () => {
    for (const letter of 'tzoprvn') await key(letter, 'Alt');
    assert.equal(await checked(page, 'CheckBox1'), false);
    assert.equal(await checked(page, 'CheckBox2'), false);
    assert.equal(await value(page, 'Edit2'), initialResult);
  });

  test('labels and the page around the controls are plain: clicking them does nothing', async () => {
    const clicks = [
      ...['Label1', 'Label2', 'Label3'].map((id) => ({name: id, click: () => page.click(`#${id}`)})),
      {name: 'the space between Edit2 and the authorship line', click: () => page.mouse.click(200, 155)},
      {name: 'the page right of and below the form', click: () => page.mouse.click(600, 400)},
    ];
    for (const {name, click} of clicks) {
      await click();
      assert.equal(await focusedId(page), 'Edit1', `${name} takes no focus`);
      assert.equal(await selection(page), 'Edit1', `${name} leaves the selection`);
    }
    assert.equal(await page.url(), opened.page.url(), 'no link followed');
  });

  test('the whole window works from the keyboard alone', async () => {
    await page.keyboard.type('Tajná zpráva');
    await key('Tab');
    await key(' ');  // CheckBox1
    await key('Tab');
    await key('Tab');
    await key(' ');  // Button1
    assert.equal(await value(page, 'Edit2'), expectedResult('encrypt', 'Tajná zpráva'));
    await key('Tab');
    assert.equal(await focusedId(page), 'Edit2');
    assert.equal(await selection(page), expectedResult('encrypt', 'Tajná zpráva'), 'entered by Tab: all selected');
  });

  test('when the controls do not fit, the page scrolls', {skip: browserName === 'webkit' &&
    "MiniBrowser's window is no narrower than its own bar, 290 pixels"}, async () => {
    await page.setViewport({width: 120, height: 80});
    const scrolls = await page.evaluate(() => {
      const root = document.scrollingElement;
      return [root.scrollWidth > root.clientWidth, root.scrollHeight > root.clientHeight];
    });
    assert.deepEqual(scrolls, [true, true]);
    await page.setViewport({width: 800, height: 600});
  });

  test('the tab shows the program\'s icon', async () => {
    const icon = readFileSync(new URL('../../app/Tajnovec.ico', import.meta.url)).toString('base64');
    const shown = await page.waitForFunction(() => {
      const link = document.head.querySelector('link[rel="icon"]');
      return link && link.href;
    }, {timeout: 10_000});
    assert.equal(await shown.jsonValue(), `data:image/x-icon;base64,${icon}`);
  });

  test('the page reports no error', () => {
    assert.deepEqual(opened.problems, []);
  });

  test('screen readers find every control by its role and name', {skip: browserName !== 'chromium' &&
    'the accessibility tree is read through Chromium only'}, async () => {
    const tree = await page.accessibility.snapshot({interestingOnly: true});
    const nodes = [];
    const walk = (node) => { nodes.push(`${node.role}:${node.name}`); (node.children || []).forEach(walk); };
    walk(tree);
    for (const expected of ['textbox:Text:', 'checkbox:Zašifrovat', 'checkbox:Odšifrovat', 'button:Proveď',
      'textbox:Výsledek', 'StaticText:Text:']) {
      assert.ok(nodes.includes(expected), `${expected} in ${nodes.join(', ')}`);
    }
    assert.equal(tree.name, 'Tajnovec');
  });

  test('screenshots at 200% and in the dark scheme', {skip: browserName !== 'chromium' &&
    'the zoom and the colour scheme are emulated through Chromium only'}, async () => {
    // A desktop window at 200%: the form at its design size in CSS pixels,
    // drawn with two device pixels to each.
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 2});
    await screenshot(page, 'tajnovec-200', {clip: {x: 0, y: 0, width: 400, height: 300}});
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
    const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
    await screenshot(page, 'tajnovec-dark', {clip: {x: 0, y: 0, width: 400, height: 300}});
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
    const light = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
    assert.equal(light, 'rgb(215, 228, 242)');
    assert.equal(background, 'rgb(13, 26, 40)', 'the light blue-grey with its lightness mirrored');
  });
});
