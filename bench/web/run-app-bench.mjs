// The installed web app started offline from its service worker's cache,
// against the same page served fresh (a new browser context: no cache, no
// service worker), in Chromium and Firefox: the time from the start of the
// navigation until a first press is answered. The server is on this machine;
// for the offline rows it is stopped.
// Usage: node run-app-bench.mjs SITE_FOLDER [ROUNDS]
// (TAJNOVEC_NODE_MODULES names where puppeteer-core is.)
import {launch} from '../../tests/web/browsers.mjs';
import {serve} from '../../tests/web/server.mjs';
import {median, timeFirstPress} from './first-press.mjs';

const [site, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument || 9);

// Not WebKit: its driver opens no context of its own, and runs no script
// ahead of a served page's.
for (const name of ['chromium', 'firefox']) {
  const session = await launch(name);
  let server = await serve(site);
  const port = new URL(server.url).port;
  try {
    // The first visit installs the app.
    const page = await session.browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30_000});
    await page.close();

    const fresh = [];
    const offline = [];
    for (let round = 0; round < rounds; ++round) {
      const context = await session.browser.createBrowserContext();
      fresh.push(await timeFirstPress(context, server.url));
      await context.close();
      await server.stop();
      offline.push(await timeFirstPress(session.browser, `http://127.0.0.1:${port}/`));
      server = await serve(site, Number(port));
    }
    const floor = median(fresh);
    const cached = median(offline);
    console.log(`\n${name}, ${rounds} rounds, medians, from the start of the navigation until a press is answered`);
    console.log(`  served fresh:                ${floor.toFixed(1)} ms`);
    console.log(`  installed, offline, cached:  ${cached.toFixed(1)} ms (${(cached / floor).toFixed(2)} of fresh)`);
  } finally {
    await server.stop();
    await session.close();
  }
}
