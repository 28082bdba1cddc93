// The page carries its program as it stands once started, its form in the
// markup: what the page shows and does must be what the program makes when
// it starts in the browser, nothing of the form may show before the program
// runs, and a reload must keep nothing of the page left behind.
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';
import {describe, test} from 'node:test';
import {browserName, checked, enter, initialResult, openPage, testBrowser, value} from './page.mjs';

// Every element of the form with its attributes (in any order; an inline
// style is where a started page's style sheet has the same), where it is
// and in what font, the values and ticks its controls hold, and its text;
// and the page's title, colours and focus.
const describePage = (page) => page.evaluate(() => {
  const describeNode = (node) => (node.nodeType === Node.TEXT_NODE ? node.data : {
    tag: node.tagName,
    attributes: [...node.attributes].filter((a) => a.name !== 'value' && a.name !== 'style')
      .map((a) => `${a.name}=${a.value}`).sort(),
    box: JSON.stringify(node.getBoundingClientRect()),
    font: getComputedStyle(node).font,
    value: node.value,
    checked: node.checked,
    children: [...node.childNodes].map(describeNode),
  });
  const forms = document.querySelectorAll('.form');
  const root = getComputedStyle(document.documentElement);
  return {forms: forms.length, form: describeNode(forms[0]), title: document.title, focused: document.activeElement.id,
    colours: ['--form-light', '--form-dark', 'background-color'].map((name) => root.getPropertyValue(name))};
});

describe('the program the page carries started', () => {
  test('the page is what the program makes when the page starts it', async () => {
    const seen = [];
    for (const url of [undefined, pathToFileURL(process.env.TAJNOVEC_UNSTARTED_PAGE).href]) {
      const opened = await openPage(url);
      try {
        seen.push(await describePage(opened.page));
        assert.deepEqual(opened.problems, []);
      } finally {
        await opened.close();
      }
    }
    const [started, starting] = seen;
    assert.equal(started.forms, 1);
    assert.deepEqual(started, starting);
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
