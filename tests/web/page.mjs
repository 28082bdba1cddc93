// The page under test, opened in the browser the test run names, and what a
// test needs around it: the expected answers from the Linux build's tools.
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {after} from 'node:test';
import {editLimits, firstScript, launch} from './browsers.mjs';

export const browserName = process.env.TAJNOVEC_BROWSER || 'chromium';
// Whether the browser runs WebAssembly: with TAJNOVEC_WEBASSEMBLY=off the
// suites run in the engine as a browser leaves it without (browsers.mjs),
// where the page runs its translation to JavaScript.
export const webAssembly = process.env.TAJNOVEC_WEBASSEMBLY !== 'off';
// What a page served by the tests' own server runs first, in that mode.
export const servedFirstScript = firstScript(browserName, {webAssembly});
// The page is opened from a copy under a folder that only its owner can
// read, by a path like a Czech user's downloads: spaces, brackets, an
// ampersand, an apostrophe and Czech letters, all of which its address
// carries.
const ownerOnly = mkdtempSync(join(tmpdir(), 'tajnovec-page-'));
const downloads = join(ownerOnly, "Stažené soubory (1) & 'Jiří' – Tajnovec");
mkdirSync(downloads, {recursive: true});
const pageCopy = join(downloads, basename(process.env.TAJNOVEC_PAGE));
copyFileSync(process.env.TAJNOVEC_PAGE, pageCopy);
export const pageUrl = pathToFileURL(pageCopy).href;

// The address of a copy of the page beside it, its text changed by `edit`.
export function pageVariant(name, edit) {
  const variant = join(downloads, name);
  writeFileSync(variant, edit(readFileSync(pageCopy, 'utf8')));
  return pathToFileURL(variant).href;
}
const hostTools = process.env.TAJNOVEC_HOST_TOOLS;

// What an engine does otherwise by its own design, each stated once, as the
// Linux and Windows programs' differences are.
export const platform = {
  editLimit: editLimits[browserName] ?? Infinity,
  // WebKitGTK may hand a copy to the X server's clipboard after Ctrl+C has
  // returned, or not at all on a loaded machine, so a paste straight after
  // may find the text before: there a copy is made again until a paste into
  // a field of the test's own gives it whole.
  clipboardLags: browserName === 'webkit',
};

export const initialResult = 'Zašifrováno bude pouze prvních 38 znaků';

// What the result field must show after converting `text`, as the Linux
// program shows it.
export function expectedResult(direction, text) {
  return execFileSync(join(hostTools, 'expected_result'), [direction, text], {encoding: 'utf8'}).replace(/\n$/, '');
}

// The browser the test run names, started once for all the suites of a run
// and taken away with its profile when they have ended.
let started = null;
export function testBrowser() {
  started ||= launch(browserName, {webAssembly});
  return started.then((session) => session.browser);
}
after(async () => {
  if (started) await (await started).close();
  rmSync(ownerOnly, {recursive: true, force: true});
});

// Waits until the form is shown and one of its controls has the focus. The
// browser gives the form's autofocus as it next draws the page, which may
// come after the form is there (always so where the translation runs, which
// starts once the page is parsed); from then on the page is as a person
// first sees it.
export const formShown = (page) => page.waitForFunction(() => document.querySelector('.form:not([hidden])') !== null
  && document.activeElement !== null && document.activeElement.closest('.form') !== null);

// Opens `url` in a new tab and waits until the form is shown. Everything the
// page says on its console and every error it raises are kept: a test
// expects none.
export async function openPage(url = pageUrl, options = {}) {
  const page = await (await testBrowser()).newPage();
  try {
    if (options.viewport) await page.setViewport(options.viewport);
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error.message || error)));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
    if (options.beforeLoad) await options.beforeLoad(page);
    await page.goto(url);
    await formShown(page);
    await ranAsAsked(page);
    return {page, problems, close: () => page.close()};
  } catch (error) {
    await page.close();
    throw error;
  }
}

// Fails unless the tab's page runs WebAssembly exactly where the run asked
// for it: a suite without it that ran the module would check nothing new.
export async function ranAsAsked(page) {
  const has = await page.evaluate(() => typeof WebAssembly === 'object');
  if (has !== webAssembly) throw new Error(`the browser ${has ? 'runs' : 'has no'} WebAssembly in this run`);
}

// A tab's console from each document's first line, for a page that reports
// as it loads: puppeteer's is; WebKit's driver (webkit.mjs) keeps it from a
// script run before the page's own.
export const keepConsoleFromStart = (page) => page.keepConsoleFromStart?.();

// Options as puppeteer's (a clip, in CSS pixels).
export async function screenshot(page, name, options = {}) {
  const folder = process.env.TAJNOVEC_ARTIFACTS;
  if (!folder) return;
  mkdirSync(folder, {recursive: true});
  await page.screenshot({...options, path: join(folder, `${name}-${browserName}.png`)});
}

export const value = (page, id) => page.$eval(`#${id}`, (element) => element.value);
export const checked = (page, id) => page.$eval(`#${id}`, (element) => element.checked);
export const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
export const selection = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return element.value === undefined ? '' : element.value.slice(element.selectionStart, element.selectionEnd);
});

// Replaces Edit1's text by typing, as a person does after selecting it all.
export async function enter(page, text) {
  await page.click('#Edit1');
  await chord(page, 'Control', 'a');
  await page.keyboard.type(text);
}

// Copies `text` to the clipboard as a person does, from a field of the test's
// own with Ctrl+C, then pastes it with Ctrl+V into the edit `id`, entered by
// the keyboard's way: its whole text selected, so the paste replaces it.
export async function paste(page, id, text) {
  await page.evaluate((copied) => {
    const source = document.createElement('textarea');
    source.id = 'clipboard-source';
    source.value = copied;
    document.body.append(source);
  }, text);
  for (let attempt = 1; ; ++attempt) {
    await page.evaluate(() => {
      const source = document.getElementById('clipboard-source');
      source.focus();
      source.select();
    });
    await chord(page, 'Control', 'c');
    if (!platform.clipboardLags || await pastedWhole(page)) break;
    if (attempt === 20) throw new Error('the clipboard never held the text copied');
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await page.evaluate(() => document.getElementById('clipboard-source').remove());
  await page.focus(`#${id}`);
  await chord(page, 'Control', 'v');
}

// Whether a paste into a field of the test's own gives the whole text copied.
async function pastedWhole(page) {
  await page.evaluate(() => {
    const probe = document.createElement('textarea');
    probe.id = 'clipboard-probe';
    document.body.append(probe);
    probe.focus();
  });
  await chord(page, 'Control', 'v');
  return page.evaluate(() => {
    const probe = document.getElementById('clipboard-probe');
    probe.remove();
    return probe.value === document.getElementById('clipboard-source').value;
  });
}

export async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}
