// Runs the page's suites (suites.test.mjs, or the files given) as node --test
// does, reporting in TAP, and ends as CTest reads it: failed if a case
// failed; skipped (TAJNOVEC_SKIPPED_EXIT_CODE) if no case ran, naming why
// each was skipped; passed otherwise.
// Usage: node run-suites.mjs [FILE...]
import {run} from 'node:test';
import {tap} from 'node:test/reporters';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const files = process.argv.length > 2 ? process.argv.slice(2)
  : [join(dirname(fileURLToPath(import.meta.url)), 'suites.test.mjs')];
let passed = 0;
let failed = false;
const skipped = new Set();
const stream = run({files});
stream.on('test:pass', ({name, skip, details}) => {
  if (skip !== undefined && skip !== false) skipped.add(typeof skip === 'string' ? skip : name);
  else if (details?.type !== 'suite') passed += 1;
});
stream.on('test:fail', () => { failed = true; });
stream.on('end', () => {
  if (failed || passed > 0 || !process.env.TAJNOVEC_SKIPPED_EXIT_CODE) return;
  console.log(`Skipped: ${[...skipped].sort().join('; ') || 'no case ran'}`);
  process.exitCode = Number(process.env.TAJNOVEC_SKIPPED_EXIT_CODE);
});
process.on('exit', () => { if (failed) process.exitCode = 1; });
stream.compose(tap).pipe(process.stdout);
