// The code-page crossing with the browser's normaliser gives, for every kind
// of text, exactly what the Linux build gives: the same program prints a hash
// of each answer in the page and on Linux.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {keepConsoleFromStart, testBrowser} from './page.mjs';

describe('the code-page crossing', () => {
  test('every kind of text crosses to the same bytes as on Linux', async () => {
    const expected = execFileSync(join(process.env.TAJNOVEC_HOST_TOOLS, 'codepage_answers'), {encoding: 'utf8'})
      .trimEnd().split('\n');
    const page = await (await testBrowser()).newPage();
    try {
      const lines = [];
      const ended = new Promise((resolve, reject) => {
        page.on('console', (message) => {
          lines.push(message.text());
          if (message.text() === 'end') resolve();
        });
        page.on('pageerror', reject);
      });
      keepConsoleFromStart(page);
      await page.goto(pathToFileURL(process.env.TAJNOVEC_ANSWERS_PAGE).href);
      await ended;
      assert.equal(expected.at(-1), 'end', 'the Linux build answered');
      assert.deepEqual(lines, expected);
    } finally {
      await page.close();
    }
  });
});
