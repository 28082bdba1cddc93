// The page writes nothing and fetches nothing: no cookie, no storage, no
// request beyond the page itself, a policy that allows no connection and no
// eval, whatever the user does in it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {readFileSync} from 'node:fs';
import {gunzipSync} from 'node:zlib';
import {enter, openPage, pageUrl} from './page.mjs';

describe('nothing written, nothing fetched', () => {
  let opened;
  const requests = [];
  before(async () => {
    opened = await openPage(pageUrl, {beforeLoad: (page) => page.on('request', (request) => requests.push(request.url()))});
    // A session's worth of use: typing, ticking, pressing, pasting.
    const {page} = opened;
    await enter(page, 'Tajná zpráva, která nikam nesmí odejít');
    await page.click('#CheckBox1');
    await page.click('#Button1');
    await page.click('#CheckBox2');
    await page.click('#Button1');
  });
  after(async () => { if (opened) await opened.close(); });

  test('the page reports no error', () => {
    assert.deepEqual(opened.problems, []);
  });

  test('no request but the page itself', () => {
    const others = requests.filter((url) => url !== opened.page.url() && !url.startsWith('data:'));
    assert.deepEqual(others, []);
  });

  test('no cookie, no local or session storage, no database, no cache', async () => {
    const stored = await opened.page.evaluate(async () => ({
      cookie: document.cookie,
      local: (() => { try { return localStorage.length; } catch { return 0; } })(),
      session: (() => { try { return sessionStorage.length; } catch { return 0; } })(),
      databases: indexedDB.databases ? (await indexedDB.databases()).length : 0,
      caches: typeof caches === 'undefined' ? 0 : (await caches.keys()).length,
    }));
    assert.deepEqual(stored, {cookie: '', local: 0, session: 0, databases: 0, caches: 0});
  });

  test('the policy refuses every connection', async () => {
    const refused = await opened.page.evaluate(() => new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', (event) => resolve(event.effectiveDirective), {once: true});
      fetch('http://127.0.0.1:9/').catch(() => {});
    }));
    assert.equal(refused, 'connect-src');
  });

  test('the policy refuses eval and scripts of anyone else, and the page uses no eval', async () => {
    // Run as the page's own, not as the test tool's evaluation, which the
    // policy does not govern.
    const refused = await opened.page.evaluate(() => new Promise((resolve) => {
      const seen = [];
      document.addEventListener('securitypolicyviolation', (event) => seen.push(event.blockedURI));
      setTimeout('window.evalRan = true', 0);
      const injected = document.createElement('script');
      injected.textContent = 'window.injectedRan = true';
      document.body.append(injected);
      setTimeout(() => resolve({seen: seen.sort(), ran: [window.evalRan === true, window.injectedRan === true]}), 300);
    }));
    assert.deepEqual(refused, {seen: ['eval', 'inline'], ran: [false, false]});
    const policy = await opened.page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'|connect-src/);
    // The page's script and the translation it carries compressed.
    const page = readFileSync(new URL(pageUrl), 'utf8');
    const translation = page.match(/<script type="application\/gzip" id="translation">([^<]*)<\/script>/);
    assert.ok(translation, 'the page carries its translation');
    const source = page + gunzipSync(Buffer.from(translation[1], 'base64')).toString('utf8');
    assert.doesNotMatch(source, /\beval\(|new Function|setTimeout\(['"`]|setInterval\(['"`]/);
  });
});
