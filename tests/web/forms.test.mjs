// The form layer's own tests (form_tests) on the page's backend: the same
// GoogleTest cases as on Linux and Windows, built into a page that runs them
// on the program's page script. The cases that make input as a person does,
// or ask the window's own place and size, are skipped there, saying why;
// this suite's other files make that input from outside the page.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import {keepConsoleFromStart, testBrowser} from './page.mjs';

// The cases that need neither: they must run here, not be skipped.
const runOnThePage = [
  'CodePage.UnicodeToWindows1250',
  'CodePage.Windows1250ToUnicodeAndBack',
  'CodePage.ALongRunOfMarksIsComposedWithinItsFirstThirty',
  'CodePage.LongTextsConvertWhole',
  'CodePage.TheLeadingCharactersAreThoseOfTheWholeTextCrossed',
  'CodePage.TheLeadingCharactersCostAFewPiecesOfAnyText',
  'FormLayer.LayoutFillsEveryFieldInRowOrder',
  'FormLayer.SetTextKeepsWhatComesBeforeTheFirstNulOrLineBreak',
  'FormLayer.FirstControlInTabOrderHasTheFocusWithItsTextSelected',
  'FormLayer.EachLabelStandsJustBeforeTheEditItNames',
  'Form1Test.WindowAsDesigned',
  'Form1Test.ControlsAsDesigned',
];

// GoogleTest's report, read from the page's console: each case's outcome
// and, for a skipped one, the reason it gave.
function readReport(lines) {
  const outcomes = new Map();
  const reasons = new Map();
  let skipping = null;
  for (const line of lines) {
    const outcome = /^\[ +(OK|FAILED|SKIPPED) +\] (\S+\.\S+) \(/.exec(line);
    if (outcome) outcomes.set(outcome[2], outcome[1]);
    const started = /^\[ RUN +\] (\S+)$/.exec(line);
    if (started) skipping = started[1];
    if (/: Skipped$/.test(line)) reasons.set(skipping, '');
    else if (reasons.get(skipping) === '') reasons.set(skipping, line);
  }
  return {outcomes, reasons};
}

describe('the form layer on the page', () => {
  test('form_tests: the cases that need no input pass, and each other one is skipped saying why', async () => {
    const page = await (await testBrowser()).newPage();
    try {
      const lines = [];
      const errors = [];
      page.on('console', (message) => lines.push(message.text()));
      page.on('pageerror', (error) => errors.push(String(error.message || error)));
      // The page runs the tests as it loads, before its load event.
      keepConsoleFromStart(page);
      await page.goto(pathToFileURL(process.env.TAJNOVEC_FORM_TESTS_PAGE).href);
      await page.waitForFunction(() => true);
      const ran = lines.find((line) => /^\[=+\] \d+ tests? from \d+ test suites? ran\./.test(line));
      assert.ok(ran, `GoogleTest reported no end:\n${lines.join('\n')}`);
      assert.deepEqual(errors, []);

      const {outcomes, reasons} = readReport(lines);
      const failed = [...outcomes].filter(([, outcome]) => outcome === 'FAILED').map(([name]) => name);
      assert.deepEqual(failed, [], lines.join('\n'));
      for (const name of runOnThePage) assert.equal(outcomes.get(name), 'OK', `${name} runs on the page`);
      for (const [name, outcome] of outcomes) {
        if (outcome === 'SKIPPED') assert.match(reasons.get(name) || '', /^the page/, `${name} says why it is skipped`);
      }
      assert.ok(outcomes.size > runOnThePage.length, 'the cases that make input are there, skipped');
    } finally {
      await page.close();
    }
  });
});
