// The installed web app: served from a static server on this machine, it
// installs (Chromium reports no installability error), works once the server
// is gone, moves to a new version within two visits without ever mixing two,
// and keeps nothing but its own files.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {browserName, enter, expectedResult, formShown, initialResult, ranAsAsked, servedFirstScript,
  testBrowser} from './page.mjs';
import {serve} from './server.mjs';

describe('the installed app', () => {
  const site = process.env.TAJNOVEC_SITE;
  let folder;
  let server;
  let page;
  const requests = [];

  before(async () => {
    // A copy, which the update test changes as a new release would.
    folder = mkdtempSync(join(tmpdir(), 'tajnovec-site-'));
    cpSync(site, folder, {recursive: true});
    server = await serve(folder, 0, {firstScript: servedFirstScript});
    page = await (await testBrowser()).newPage();
    page.on('request', (request) => requests.push(request.url()));
  });
  after(async () => {
    if (page) await page.close();
    if (server) await server.stop();
    if (folder) rmSync(folder, {recursive: true, force: true});
  });

  const shown = () => formShown(page);
  const controlled = () => page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30_000});
  const pressed = async (text) => {
    await page.click('#CheckBox1');
    await page.click('#Button1');
    assert.equal(await page.$eval('#Edit2', (edit) => edit.value), expectedResult('encrypt', text));
  };

  test('the first visit starts the service worker, and the app works', async () => {
    await page.goto(server.url);
    await shown();
    await ranAsAsked(page);
    await controlled();
    assert.equal(await page.$eval('#Edit2', (edit) => edit.value), initialResult);
    await pressed('Edit1');
  });

  test('Chromium finds the app installable', {skip: browserName !== 'chromium' && 'Chromium alone reports it'},
    async () => {
      const client = await page.createCDPSession();
      const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
      const manifest = await client.send('Page.getAppManifest');
      await client.detach();
      assert.deepEqual(installabilityErrors, []);
      assert.deepEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.name, 'Tajnovec');
      assert.equal(parsed.lang, 'cs');
      assert.equal(parsed.display, 'standalone');
      assert.ok(parsed.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
    });

  test('with the server gone, a reload starts the app from its cache, and a press is answered', async () => {
    await server.stop();
    await page.reload();
    await shown();
    await ranAsAsked(page);
    await enter(page, 'Bez signálu');
    await pressed('Bez signálu');
    // The same folder on a new port: a new origin for what follows.
    server = await serve(folder, 0, {firstScript: servedFirstScript});
  });

  test('it keeps only its own files, and no cookie or storage; every request went to its own origin', async () => {
    const stored = await page.evaluate(async () => {
      const kept = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
      }
      return {kept, cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,
        databases: indexedDB.databases ? (await indexedDB.databases()).length : 0};
    });
    const names = Object.keys(stored.kept);
    assert.equal(names.length, 1, `one cache: ${names}`);
    assert.match(names[0], /^tajnovec-[0-9a-f]{16}$/);
    assert.deepEqual(stored.kept[names[0]], ['/', '/icon-192.png', '/icon-512.png', '/icon-maskable-192.png',
      '/icon-maskable-512.png', '/index.html', '/manifest.webmanifest']);
    assert.deepEqual({...stored, kept: undefined}, {kept: undefined, cookie: '', local: 0, session: 0, databases: 0});
    const origins = new Set(requests.map((url) => new URL(url).origin));
    origins.delete('null');  // the page's own data: icon
    assert.ok([...origins].every((origin) => origin.startsWith('http://127.0.0.1:')), [...origins].join(', '));
  });

  test('a new version on the server replaces the old one within two visits, never mixing the two', async (t) => {
    await page.goto(server.url);
    await shown();
    await controlled();
    const version = () => page.evaluate(() => document.querySelector('meta[name="release"]')?.content || 'first');
    assert.equal(await version(), 'first');
    // The next release: its page and so its service worker differ.
    const index = join(folder, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="release" content="second">'));
    const worker = join(folder, 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/tajnovec-[0-9a-f]{16}/, 'tajnovec-0000000000000002'));

    const seen = [];
    for (let visit = 1; visit <= 3; ++visit) {
      await page.reload();
      await shown();
      seen.push(await version());
      // Whatever a visit shows, the cache holds one whole version.
      const caches = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
      });
      assert.ok(caches.length <= 2, caches.join(', '));
      if (visit === 1) {
        await page.waitForFunction(async () => (await caches.keys()).join() === 'tajnovec-0000000000000002',
          {timeout: 30_000});
      }
    }
    t.diagnostic(`the visits after the release showed: ${seen.join(', ')}`);
    assert.ok(seen.indexOf('second') >= 0 && seen.indexOf('second') <= 1, `visits showed ${seen}`);
    assert.deepEqual(seen.slice(seen.indexOf('second')), Array(seen.length - seen.indexOf('second')).fill('second'),
      'never back to the first');
    await pressed('Edit1');
  });
});
