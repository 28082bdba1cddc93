// The page as it starts: a reload starts afresh, and without scripts the page
// shows its notice and nothing of the form.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {browserName, checked, enter, initialResult, openPage, pageUrl, testBrowser, value} from './page.mjs';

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
    {skip: browserName === 'firefox' && "puppeteer cannot turn Firefox's scripts off"}, async () => {
      const tab = await (await testBrowser()).newPage();
      try {
        await tab.setJavaScriptEnabled(false);
        await tab.goto(pageUrl);
        const shown = await tab.evaluate(() => [...document.body.querySelectorAll('*')]
          .filter((element) => element.getClientRects().length > 0).map((element) => element.tagName));
        assert.deepEqual(shown, ['NOSCRIPT']);
      } finally {
        await tab.close();
      }
    });
});
