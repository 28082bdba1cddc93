// The oldest version of each engine that runs the page, with WebAssembly and
// without it, from what the page itself needs:
//   - the WebAssembly features its module uses, which binaryen's validator
//     finds (forms/web/page/translate-module.py --features);
//   - the syntax of its scripts: the oldest version for which Babel's
//     preset-env leaves a script as it is;
//   - the script's globals (the objects and functions of the browser it
//     calls), each as MDN's compatibility data has it.
// The versions a feature came in are MDN's (@mdn/browser-compat-data).
// Where the script runs its translation only (its function `translation`)
// a global counts without WebAssembly; where it runs the module only (under
// `typeof WebAssembly`), with it.
// Usage: node browser-floors.mjs PAGE.html WASM_OPT [--check FILE.md]
//   prints the table docs/web.md holds; --check fails unless FILE.md holds it.
import {createRequire} from 'node:module';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gunzipSync} from 'node:zlib';

const modules = process.env.TAJNOVEC_NODE_MODULES;
if (!modules) throw new Error('TAJNOVEC_NODE_MODULES names the folder the tests\' npm packages were installed in');
const require = createRequire(join(resolve(modules), 'x.js'));
const babel = require('@babel/core');
const bcd = require('@mdn/browser-compat-data');

const [pagePath, wasmOpt, ...options] = process.argv.slice(2);
if (!pagePath || !wasmOpt) throw new Error('usage: node browser-floors.mjs PAGE.html WASM_OPT [--check FILE.md]');

// The engines, by MDN's names and Babel's.
const engines = [
  {name: 'Chrome, Chromium, Edge', bcd: 'chrome', babel: 'chrome'},
  {name: 'Firefox', bcd: 'firefox', babel: 'firefox'},
  {name: 'Safari on a Mac', bcd: 'safari', babel: 'safari'},
  {name: 'Safari and every browser on an iPhone or iPad', bcd: 'safari_ios', babel: 'ios'},
];

// binaryen's names of WebAssembly's features, as MDN names them.
const webAssemblyFeatures = {
  'bulk-memory': 'bulk-memory-operations', 'sign-ext': 'sign-extension-operations',
  'nontrapping-float-to-int': 'non-trapping-float-to-int-conversions', 'multivalue': 'multi-value',
  'reference-types': 'reference-types', 'simd': 'fixed-width-SIMD', 'relaxed-simd': 'relaxed-SIMD',
  'tail-call': 'tail-calls', 'threads': 'threads-and-atomics', 'exception-handling': 'exception-handling',
  'gc': 'garbage-collection', 'memory64': 'memory64', 'extended-const': 'extended-constant-expressions',
  'multimemory': 'multiMemory',
};

const page = readFileSync(pagePath, 'utf8');
const scripts = [...page.matchAll(/<script>([^]*?)<\/script>/g)].map((found) => found[1]);
const carried = (type, id) => {
  const found = page.match(new RegExp(`<script type="${type}" id="${id}">([^<]*)</script>`));
  if (!found) throw new Error(`${pagePath} carries no ${id}`);
  return Buffer.from(found[1], 'base64');
};
const translation = gunzipSync(carried('application/gzip', 'translation')).toString('utf8');

// The version a compatibility entry gives for an engine: null where it
// never came. "≤N" is taken as N.
const compare = (a, b) => {
  const [x, y] = [a, b].map((version) => version.split('.').map(Number));
  for (let i = 0; i < Math.max(x.length, y.length); ++i) {
    if ((x[i] || 0) !== (y[i] || 0)) return (x[i] || 0) - (y[i] || 0);
  }
  return 0;
};
const added = (entry, engine) => {
  const support = [entry.__compat.support[engine.bcd]].flat()[0];
  const version = support && support.version_added;
  if (typeof version !== 'string' || version === 'preview') return null;
  return version.replace('≤', '');
};

// An engine's releases, oldest first, for Babel's targets.
const releases = (engine) => Object.keys(bcd.browsers[engine.bcd].releases).sort(compare);

// The oldest release for which preset-env changes nothing in `code`.
const compiled = (code, targets) => babel.transformSync(code, {configFile: false, babelrc: false, compact: true,
  comments: false, presets: targets ? [[require.resolve('@babel/preset-env'), {targets, bugfixes: true,
    modules: false}]] : []}).code;
function syntaxFloor(code, engine) {
  const asIs = compiled(code);
  const runs = (version) => compiled(code, {[engine.babel]: version}) === asIs;
  const list = releases(engine);
  let [low, high] = [0, list.length - 1];
  if (!runs(list[high])) throw new Error(`Babel changes the script even for ${engine.bcd} ${list[high]}`);
  while (low < high) {
    const middle = (low + high) >> 1;
    if (runs(list[middle])) high = middle;
    else low = middle + 1;
  }
  return list[low];
}

// The entry of a global, or of a global's member that MDN lists.
const globalEntry = (name) => {
  if (name === 'WebAssembly') return bcd.webassembly.api.Module;
  for (const entry of [bcd.api[name], bcd.api.Window?.[name], bcd.api.EventTarget?.[name],
    bcd.javascript.builtins[name]]) {
    if (entry && entry.__compat) return entry;
  }
  throw new Error(`MDN's compatibility data has no global '${name}'`);
};

// The globals `code` calls on, each with the modes it is needed in.
function globals(code) {
  const found = new Map();
  const ast = babel.parseSync(code, {configFile: false, babelrc: false, sourceType: 'script'});
  babel.traverse(ast, {
    ReferencedIdentifier(path) {
      const {name} = path.node;
      if (path.scope.hasBinding(name, true) || path.parentPath.isUnaryExpression({operator: 'typeof'})) return;
      const inTranslation = path.findParent((parent) => parent.isVariableDeclarator() &&
        parent.node.id.name === 'translation');
      const inModule = path.findParent((parent) => parent.isIfStatement() && parent.get('test').isBinaryExpression() &&
        parent.get('test.left').isUnaryExpression({operator: 'typeof'}) &&
        parent.get('test.left.argument').isIdentifier({name: 'WebAssembly'}));
      const modes = found.get(name) || new Set();
      if (!inModule) modes.add('without');
      if (!inTranslation) modes.add('with');
      found.set(name, modes);
    },
  });
  return found;
}

function moduleFeatures() {
  const folder = mkdtempSync(join(tmpdir(), 'tajnovec-floors-'));
  try {
    const module = join(folder, 'module.wasm');
    writeFileSync(module, carried('application/wasm', 'program'));
    const script = fileURLToPath(new URL('../../forms/web/page/translate-module.py', import.meta.url));
    return execFileSync('python3', [script, '--wasm-opt', wasmOpt, '--program', module, '--features'],
      {encoding: 'utf8'}).split('\n').filter(Boolean);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// Each mode's needs: [what, compatibility entry or syntax, in which scripts].
const needs = {with: [], without: []};
for (const feature of moduleFeatures()) {
  const key = webAssemblyFeatures[feature];
  if (!key || !bcd.webassembly[key]) {
    throw new Error(`MDN's compatibility data has no WebAssembly feature '${feature}'`);
  }
  needs.with.push({what: `WebAssembly's ${feature}`, entry: bcd.webassembly[key]});
}
for (const [index, code] of scripts.entries()) {
  const what = index === 0 ? "the script's syntax" : `the syntax of the page's script ${index + 1}`;
  for (const mode of ['with', 'without']) needs[mode].push({what, code});
  for (const [name, modes] of globals(code)) {
    for (const mode of modes) needs[mode].push({what: name, entry: globalEntry(name)});
  }
}
needs.without.push({what: "the translation's syntax", code: translation});
for (const [name] of globals(translation)) needs.without.push({what: name, entry: globalEntry(name)});

// The oldest version of `engine` that has every need of `mode`, and the needs
// that set it.
function floor(engine, mode) {
  let version = '1';
  let by = [];
  for (const need of needs[mode]) {
    const since = need.code !== undefined ? syntaxFloor(need.code, engine) : added(need.entry, engine);
    if (since === null) return {version: null, by: [need.what]};
    const order = compare(since, version);
    if (order > 0) [version, by] = [since, [need.what]];
    else if (order === 0) by.push(need.what);
  }
  return {version, by};
}

const cell = ({version, by}) => (version === null ? `none (${by.join(', ')})` : `${version} (${by.join(', ')})`);
const table = ['| engine | with WebAssembly | without WebAssembly |', '|---|---|---|',
  ...engines.map((engine) => `| ${engine.name} | ${cell(floor(engine, 'with'))} | ${cell(floor(engine, 'without'))} |`),
].join('\n');

if (options[0] === '--check') {
  const doc = readFileSync(options[1], 'utf8');
  if (!doc.includes(table)) {
    console.error(`${options[1]} does not hold the table of the versions that run the page; it is now:\n${table}`);
    process.exit(1);
  }
  console.log(`${options[1]} holds the versions that run the page`);
} else {
  console.log(table);
}
