// Takes the README's picture of the page on a phone, in Chromium at a common
// phone's width, at the moment every picture shows: the sentence typed into
// Edit1, "Zašifrovat" tapped, "Proveď" tapped once, the result in Edit2.
// The picture is the top of the phone's screen, where the form is, at the
// size of its CSS pixels.
// Usage: node take-page-picture.mjs PAGE.html EXPECTED_RESULT_TOOL OUTPUT.png
//        (TAJNOVEC_NODE_MODULES: where puppeteer-core was installed)
import {execFileSync} from 'node:child_process';
import {pathToFileURL} from 'node:url';
import {launch} from '../tests/web/browsers.mjs';

const [pagePath, expectTool, output] = process.argv.slice(2);
const sentence = 'Příliš žluťoučký kůň úpěl ďábelské ódy';
const want = execFileSync(expectTool, ['encrypt', sentence], {encoding: 'utf8'}).replace(/\n$/, '');

const session = await launch('chromium');
try {
  const page = await session.browser.newPage();
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('.form:not([hidden])');
  await page.tap('#Edit1');
  await page.$eval('#Edit1', (edit) => edit.select());
  await page.keyboard.type(sentence);
  await page.tap('#CheckBox1');
  await page.tap('#Button1');
  await page.waitForFunction((expected) => document.getElementById('Edit2').value === expected, {}, want);
  // Both fields show their texts from the start, as a phone shows them.
  await page.$eval('#Edit1', (edit) => { edit.setSelectionRange(0, 0); edit.scrollLeft = 0; });
  await page.$eval('#Edit2', (edit) => { edit.setSelectionRange(0, 0); edit.scrollLeft = 0; });
  await page.focus('#Button1');
  await page.screenshot({path: output, clip: {x: 0, y: 0, width: 412, height: 300}});
  console.log(`picture: ${output}`);
} finally {
  await session.close();
}
