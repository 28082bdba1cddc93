// The page as it starts: a reload starts afresh; where the browser refuses
// WebAssembly the page runs its translation; and where it can run neither,
// or no script, the page shows its notice and nothing of the form.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {browserName, checked, enter, expectedResult, formShown, initialResult, openPage, pageUrl, pageVariant,
  testBrowser, value} from './page.mjs';

// The elements a person sees on the page, and their texts.
const shownElements = (tab) => tab.evaluate(() => [...document.body.querySelectorAll('*')]
  .filter((element) => element.getClientRects().length > 0).map((element) => [element.tagName, element.textContent]));

describe('the page as it starts', () => {
  test('a reload starts afresh: no box stays ticked, no text stays typed', async () => {
    const opened = await openPage();
    try {
      const {page: tab} = opened;
      await enter(tab, 'Ahoj');
      await tab.click('#CheckBox1');
      await tab.click('#CheckBox2');
      await tab.click('#Button1');
      await tab.reload();
      await formShown(tab);
      assert.equal(await checked(tab, 'CheckBox1'), false);
      assert.equal(await checked(tab, 'CheckBox2'), false);
      assert.equal(await value(tab, 'Edit1'), 'Edit1');
      assert.equal(await value(tab, 'Edit2'), initialResult);
    } finally {
      await opened.close();
    }
  });

  test('where WebAssembly refuses the module (as a stricter policy does), the translation runs the program',
    async () => {
      const opened = await openPage(pageUrl, {beforeLoad: (tab) => tab.evaluateOnNewDocument(() => {
        if (globalThis.WebAssembly) {
          WebAssembly.Module = function Module() { throw new WebAssembly.CompileError('refused'); };
        }
      })});
      try {
        const {page: tab} = opened;
        await enter(tab, 'Ahoj světe');
        await tab.click('#CheckBox1');
        await tab.click('#Button1');
        assert.equal(await value(tab, 'Edit2'), expectedResult('encrypt', 'Ahoj světe'));
        assert.deepEqual(opened.problems, []);
      } finally {
        await opened.close();
      }
    });

  // Watched from the document's first task on, as often as the page's own
  // tasks let it: a keystroke can come at any of these moments, so at each
  // one where Edit1 has the focus its whole text must be selected.
  test('Edit1 has its text selected from the moment it has the focus', async () => {
    const opened = await openPage(pageUrl, {beforeLoad: (tab) => tab.evaluateOnNewDocument(() => {
      const seen = globalThis.edit1Seen = [];
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        const edit = document.activeElement;
        if (edit && edit.id === 'Edit1') seen.push(edit.value.slice(edit.selectionStart, edit.selectionEnd));
        if (seen.length < 200) channel.port2.postMessage(null);
      };
      channel.port2.postMessage(null);
    })});
    try {
      const {page: tab} = opened;
      await tab.waitForFunction(() => globalThis.edit1Seen.length >= 200);
      const seen = await tab.evaluate(() => globalThis.edit1Seen);
      assert.deepEqual([...new Set(seen)], ['Edit1']);
    } finally {
      await opened.close();
    }
  });

  // An engine older than the page's script is as one whose policy refuses
  // it: a copy of the page whose script no longer has its hash.
  const unsupported = [
    {name: 'neither WebAssembly nor a way to open its translation', url: () => pageUrl,
      first: () => { delete globalThis.WebAssembly; delete globalThis.DecompressionStream; }},
    {name: "the page's script cannot run", first: null,
      url: () => pageVariant('older.html', (text) => text.replace("<script>'use strict';", "<script>'use strict'; ;"))},
  ];
  for (const {name, url, first} of unsupported) {
    test(`where ${name}, the page says so in Czech and shows none of the form`, async () => {
      const tab = await (await testBrowser()).newPage();
      try {
        if (first) await tab.evaluateOnNewDocument(first);
        await tab.goto(url());
        await tab.waitForSelector('#unsupported:not([hidden])');
        assert.deepEqual(await shownElements(tab), [['P', 'Tajnovec potřebuje novější prohlížeč.']]);
      } finally {
        await tab.close();
      }
    });
  }

  test('without scripts, the page shows its notice and none of the form',
    {skip: browserName === 'firefox' && "puppeteer cannot turn Firefox's scripts off"}, async () => {
      const tab = await (await testBrowser()).newPage();
      try {
        await tab.setJavaScriptEnabled(false);
        await tab.goto(pageUrl);
        assert.deepEqual(await shownElements(tab), [['NOSCRIPT', 'Tajnovec potřebuje zapnutý JavaScript.']]);
      } finally {
        await tab.close();
      }
    });
});
