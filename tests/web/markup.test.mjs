// The form the page carries in its markup, which the program takes over as it
// starts: it must be the form the program would make from nothing, show
// nothing until the program runs, and keep nothing of a page left behind.
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {browserName, checked, enter, initialResult, openPage, testBrowser, value} from './page.mjs';

// Every element of the form with its attributes (in any order), the values
// and ticks its controls hold, and its text.
const describeForm = (page) => page.evaluate(() => {
  const describeNode = (node) => (node.nodeType === Node.TEXT_NODE ? node.data : {
    tag: node.tagName,
    attributes: [...node.attributes].filter((a) => a.name !== 'value').map((a) => `${a.name}=${a.value}`).sort(),
    value: node.value,
    checked: node.checked,
    children: [...node.childNodes].map(describeNode),
  });
  const forms = document.querySelectorAll('.form');
  return {forms: forms.length, form: describeNode(forms[0]), title: document.title,
    focused: document.activeElement.id};
});

describe('the form the page carries', () => {
  const page = readFileSync(process.env.TAJNOVEC_PAGE, 'utf8');
  const carriedForm = /<div class="form" hidden>.*?<\/div>\n/s;
  let folder;
  before(() => { folder = mkdtempSync(join(tmpdir(), 'tajnovec-markup-')); });
  after(() => { if (folder) rmSync(folder, {recursive: true, force: true}); });

  test('the program takes it over, and it is the form the program makes without it', async () => {
    assert.match(page, carriedForm, 'the page carries a form');
    const bare = join(folder, 'tajnovec.html');
    writeFileSync(bare, page.replace(carriedForm, ''));
    const seen = [];
    for (const url of [undefined, pathToFileURL(bare).href]) {
      const opened = await openPage(url);
      try {
        seen.push(await describeForm(opened.page));
        assert.deepEqual(opened.problems, []);
      } finally {
        await opened.close();
      }
    }
    const [carried, made] = seen;
    assert.equal(carried.forms, 1, 'the carried form is the one shown, not one more beside it');
    assert.equal(made.forms, 1);
    assert.deepEqual(carried, made);
  });

  test('a reload starts afresh: no box stays ticked, no text stays typed', async () => {
    const opened = await openPage();
    try {
      const {page: tab} = opened;
      await enter(tab, 'Ahoj');
      await tab.click('#CheckBox1');
      await tab.click('#CheckBox2');
      await tab.click('#Button1');
      await tab.reload();
      await tab.waitForSelector('.form:not([hidden])');
      assert.equal(await checked(tab, 'CheckBox1'), false);
      assert.equal(await checked(tab, 'CheckBox2'), false);
      assert.equal(await value(tab, 'Edit1'), 'Edit1');
      assert.equal(await value(tab, 'Edit2'), initialResult);
    } finally {
      await opened.close();
    }
  });

  test('without scripts, the page shows its notice and none of the form',
    {skip: browserName !== 'chromium' && 'puppeteer turns scripts off in Chromium alone'}, async () => {
      const tab = await (await testBrowser()).newPage();
      try {
        await tab.setJavaScriptEnabled(false);
        await tab.goto(pathToFileURL(process.env.TAJNOVEC_PAGE).href);
        const shown = await tab.evaluate(() => [...document.body.querySelectorAll('*')]
          .filter((element) => element.getClientRects().length > 0).map((element) => element.tagName));
        assert.deepEqual(shown, ['NOSCRIPT']);
      } finally {
        await tab.close();
      }
    });
});
