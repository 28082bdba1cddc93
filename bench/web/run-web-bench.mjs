// The page against a floor in the same run, in Chromium and Firefox: its
// bytes, the time from the start of navigation to the first paint and to the
// answer of a first press, and what a mebibyte put into Edit1 and pressed costs.
// Usage: node run-web-bench.mjs PAGE.html FLOOR.html [ROUNDS [OTHER.html...]]
//   Each OTHER page (another build of the page, say) is a row of its own.
// (TAJNOVEC_NODE_MODULES names where puppeteer-core is.) With
// TAJNOVEC_WEBASSEMBLY=off each engine runs as a browser leaves it without
// WebAssembly (tests/web/browsers.mjs), where the page runs its translation
// to JavaScript and the floor has no row with WebAssembly.
// TAJNOVEC_BROWSERS=webkit (or a list with spaces) runs only those.
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {gzipSync} from 'node:zlib';
import {basename, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {browserNames, editLimits, launch} from '../../tests/web/browsers.mjs';
import {median, openAndPress} from './first-press.mjs';

const [pagePath, floorPath, roundsArgument, ...otherPaths] = process.argv.slice(2);
const rounds = Number(roundsArgument || 9);

// The floor with WebAssembly: the same page, its press taking the count of
// characters to copy from a module of one function,
// (func (export "f") (param i32) (result i32) local.get 0). What it costs
// over the floor is what the engine's WebAssembly costs a page before any
// program runs in it.
const oneFunctionModule = 'AGFzbQEAAAABBgFgAX8BfwMCAQAHBQEBZgAACgYBBAAgAAs=';
const floorWithWebAssembly = (folder) => {
  const floor = readFileSync(floorPath, 'utf8');
  const copy = '.slice(0, 38)';
  if (!floor.includes(copy) || !floor.includes('<script>\n')) throw new Error(`${floorPath}: its press no longer copies with ${copy}`);
  const path = join(folder, 'floor-wasm.html');
  writeFileSync(path, floor.replace('<script>\n', '<script>\nconst program = new WebAssembly.Instance(new WebAssembly.Module(' +
    `Uint8Array.fromBase64('${oneFunctionModule}'))).exports;\n`).replace(copy, '.slice(0, program.f(38))'));
  return path;
};
const folder = mkdtempSync(join(tmpdir(), 'tajnovec-bench-'));
process.on('exit', () => rmSync(folder, {recursive: true, force: true}));
const webAssembly = process.env.TAJNOVEC_WEBASSEMBLY !== 'off';
const rows = [{name: 'floor: the controls by hand', path: floorPath},
  ...webAssembly ? [{name: 'floor + WebAssembly', path: floorWithWebAssembly(folder)}] : [],
  {name: 'tajnovec.html', path: pagePath}, ...otherPaths.map((path) => ({name: basename(path), path}))];
const pageRow = rows.findIndex((row) => row.path === pagePath);

const bytes = (path) => readFileSync(path);

async function measure(session, row) {
  const page = await openAndPress(session.browser, pathToFileURL(resolve(row.path)).href);
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0,
    {timeout: 30_000});
  const start = await page.evaluate(() => ({
    paint: (performance.getEntriesByName('first-contentful-paint')[0] || {startTime: NaN}).startTime,
    answered: window.answeredAt,
  }));
  // A mebibyte inserted as the browser inserts a paste, then pressed; and a
  // press on that against one on its first 38 characters.
  const big = await page.evaluate(async (limit) => {
    const edit = document.getElementById('Edit1');
    const result = document.getElementById('Edit2');
    const text = 'Začátek textu, který je opravdu velmi dlouhý'.padEnd(1 << 20, 'x');
    // Browsers round their clocks to a millisecond or coarser: a press is
    // timed as the mean of many.
    const pressTime = (times = 1) => {
      const t0 = performance.now();
      for (let i = 0; i < times; ++i) {
        result.value = '';
        document.getElementById('Button1').click();
      }
      return (performance.now() - t0) / times;
    };
    edit.focus();
    edit.select();
    const t0 = performance.now();
    document.execCommand('insertText', false, text);
    pressTime();
    const pasteAndPress = performance.now() - t0;
    // Where the engine's fields hold less (WebKit's), what they hold goes in.
    if (edit.value !== text.slice(0, limit || text.length)) throw new Error('the mebibyte did not go in');
    const pressBig = [1, 2, 3, 4, 5].map(() => pressTime(20));
    edit.value = text.slice(0, 38);
    const pressShort = [1, 2, 3, 4, 5].map(() => pressTime(20));
    const median = (values) => values.sort((a, b) => a - b)[2];
    return {pasteAndPress, pressBig: median(pressBig), pressShort: median(pressShort)};
  }, editLimits[session.name] || 0);
  await page.close();
  return {...start, ...big};
}

const format = (value) => value.toFixed(1).padStart(8);
const engines = process.env.TAJNOVEC_BROWSERS ? process.env.TAJNOVEC_BROWSERS.split(' ') : browserNames;
for (const name of engines) {
  const session = await launch(name, {webAssembly});
  try {
    const results = rows.map(() => []);
    await measure(session, rows[pageRow]);  // the first load of a file pays for the browser's own start
    for (let round = 0; round < rounds; ++round) {
      // Each round starts at the next row, so neither always follows the other.
      for (let i = 0; i < rows.length; ++i) {
        const index = (round + i) % rows.length;
        results[index].push(await measure(session, rows[index]));
      }
    }
    console.log(`\n${name}${webAssembly ? '' : ' without WebAssembly'}, ${rounds} rounds, medians in ms (ratio to the floor)`);
    console.log('row'.padEnd(30) + 'bytes'.padStart(9) + 'gzip'.padStart(8) + 'paint'.padStart(16) +
      'press answered'.padStart(20) + '1 MiB in + press'.padStart(20) + 'press 1 MiB / 38'.padStart(24));
    const floor = {};
    rows.forEach((row, index) => {
      const size = bytes(row.path);
      const m = {};
      for (const key of ['paint', 'answered', 'pasteAndPress', 'pressBig', 'pressShort']) {
        m[key] = median(results[index].map((r) => r[key]));
      }
      if (index === 0) Object.assign(floor, m, {size: size.length});
      const ratio = (key) => index === 0 ? '' : ` (${(m[key] / floor[key]).toFixed(2)})`;
      console.log(row.name.padEnd(30) + String(size.length).padStart(9) + String(gzipSync(size, {level: 9}).length).padStart(8) +
        (format(m.paint) + ratio('paint')).padStart(16) + (format(m.answered) + ratio('answered')).padStart(20) +
        (format(m.pasteAndPress) + ratio('pasteAndPress')).padStart(20) +
        ` ${m.pressBig.toFixed(3)} / ${m.pressShort.toFixed(3)}` +
        (m.pressShort > 0 ? ` (${(m.pressBig / m.pressShort).toFixed(2)})` : ' (the clock is coarser)'));
    });
  } finally {
    await session.close();
  }
}
