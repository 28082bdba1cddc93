// WebKit, the engine of every browser on an iPhone or an iPad and of Safari,
// as Debian has it: WebKitGTK's MiniBrowser, driven over W3C WebDriver
// (classic) by WebKitWebDriver, on an X server of its own. What the suites
// ask of a browser and of a tab is the part of puppeteer's Browser and Page
// that they use, so that one source drives all three engines; what WebKit's
// driver cannot do throws, saying so, and the suites skip those cases.
//
// Classic WebDriver reports no console, error or request, and WebKit's
// sessions are private, so the browser writes no console of its own. The
// page keeps its console and errors for the driver (keepConsole), from the
// moment the tab first settles in a document, or from its first line where a
// script runs before the page's own; a tab's requests are its documents'
// resource timing entries. Both are read whenever the tab settles.
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {basename, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {setTimeout as sleep} from 'node:timers/promises';
import {withFirstScripts} from './server.mjs';

// Debian's MiniBrowser is in its architecture's library folder.
const miniBrowser = process.env.TAJNOVEC_MINIBROWSER || (() => {
  for (const folder of readdirSync('/usr/lib')) {
    const found = join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(found)) return found;
  }
  throw new Error("WebKitGTK's MiniBrowser is not installed (Debian's webkit2gtk-driver brings it)");
})();
const driverProgram = process.env.TAJNOVEC_WEBKITWEBDRIVER || 'WebKitWebDriver';

// Keys by puppeteer's names, as WebDriver's code points.
const keys = {
  Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Meta: '\uE03D', Tab: '\uE004', Enter: '\uE007',
  Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017', Home: '\uE011', End: '\uE010',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016',
};
const keyOf = (name) => keys[name] || name;

// Kept by the page from its console and its uncaught errors, for the driver
// to take whenever the tab settles.
const keepConsole = () => {
  if (window.tajnovecConsole) return;
  const kept = [];
  window.tajnovecConsole = kept;
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[type];
    console[type] = function keep(...args) {
      kept.push({type, text: args.map(String).join(' ')});
      return original.apply(this, args);
    };
  }
  addEventListener('error', (event) => kept.push({type: 'pageerror', text: String(event.message)}));
  addEventListener('unhandledrejection', (event) => kept.push({type: 'pageerror', text: String(event.reason)}));
};

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Polls `probe` until it gives something other than undefined.
async function poll(probe, what, timeout = 30_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(25);
  }
}

// Xvfb on the first free display, which it names on a pipe once it listens.
async function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
    {stdio: ['ignore', 'ignore', 'inherit', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let named = '';
    server.stdio[3].on('data', (chunk) => {
      named += chunk;
      if (named.includes('\n')) resolve(`:${named.trim()}`);
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it listened`)));
  });
  return {display, stop: () => stopProcess(server)};
}

async function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const stopped = await Promise.race([ended.then(() => true), sleep(5_000).then(() => false)]);
  if (!stopped) {
    child.kill('SIGKILL');
    await ended;
  }
}

// One WebKitWebDriver with one session, in `profile`: the browser's home, its
// caches and its console file are there.
async function startSession(profile, display, browserArguments) {
  const home = join(profile, 'home');
  const config = join(home, '.config');
  mkdirSync(join(config, 'gtk-3.0'), {recursive: true});
  // The browser's own bar shrinks to nothing, so that its window may be as
  // narrow as a phone's.
  writeFileSync(join(config, 'gtk-3.0', 'gtk.css'),
    '* { padding: 0; margin: 0; min-width: 0; min-height: 0; border-width: 0; font-size: 1px; }\n');
  const runtime = join(profile, 'runtime');
  mkdirSync(runtime, {mode: 0o700, recursive: true});

  const port = await freePort();
  const environment = {
    PATH: process.env.PATH, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: config,
    XDG_CACHE_HOME: join(home, '.cache'), XDG_DATA_HOME: join(home, '.local', 'share'), XDG_RUNTIME_DIR: runtime,
    TMPDIR: profile, LANG: 'C.UTF-8', NO_AT_BRIDGE: '1', GTK_A11Y: 'none',
    // No session bus, and none started for it: nothing is left running.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(runtime, 'no-bus')}`,
  };
  const driver = spawn(driverProgram, [`--port=${port}`], {env: environment, stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  try {
    await poll(() => fetch(`${base}/status`).then((response) => response.ok || undefined, () => undefined),
      'WebKitWebDriver to listen', 10_000);
    const created = await command(base, 'POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation', ...browserArguments]},
    }}});
    const session = new Session(`${base}/session/${created.sessionId}`, profile);
    session.initialWindow = await session.call('GET', '/window');
    session.stop = async () => {
      try {
        await command(base, 'DELETE', `/session/${created.sessionId}`).catch(() => {});
      } finally {
        await stopProcess(driver);
      }
    };
    return session;
  } catch (error) {
    await stopProcess(driver);
    throw error;
  }
}

async function command(base, method, path, body) {
  const response = await fetch(base + path, {method, headers: {'Content-Type': 'application/json'},
    body: method === 'POST' ? JSON.stringify(body ?? {}) : undefined});
  const {value} = await response.json();
  if (value && value.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
  return value;
}

class Session {
  constructor(url, profile) {
    this.url = url;
    this.profile = profile;
    this.copies = 0;
    this.current = null;
    // A command at a time: the tab each command is for is made current first.
    this.queue = Promise.resolve();
  }

  call(method, path, body) { return command(this.url, method, path, body); }

  // Runs `work` with `handle` the current window, after every earlier call.
  in(handle, work) {
    const run = this.queue.then(async () => {
      if (this.current !== handle) {
        await this.call('POST', '/window', {handle});
        this.current = handle;
      }
      return work();
    });
    this.queue = run.catch(() => {});
    return run;
  }
}

// A function, or a function's source, run in the page with `args`; what it
// gives (or its promise's value) comes back.
const evaluation = (fn, args) => `const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${fn})(...${JSON.stringify(args)}))
      .then((value) => done({value: value === undefined ? null : value}),
            (error) => done({error: String(error && error.stack || error)}));`;

class Tab {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.listeners = {console: [], pageerror: [], request: []};
    this.viewportChrome = null;
    // One keyboard, whose keys held down stay down from one call to the next.
    const keys = (steps) => this.actions([{type: 'key', id: 'keyboard', actions: steps}]);
    const down = (name) => ({type: 'keyDown', value: keyOf(name)});
    const up = (name) => ({type: 'keyUp', value: keyOf(name)});
    this.keyboard = {
      type: (text) => keys([...text].flatMap((key) => [down(key), up(key)])),
      press: (name) => keys([down(name), up(name)]),
      down: (name) => keys([down(name)]),
      up: (name) => keys([up(name)]),
    };
    this.mouse = {click: (x, y) => this.pointer('mouse', x, y)};
    this.firstScripts = [];
    this.address = 'about:blank';
    this.closed = async () => {};
  }

  on(event, listener) {
    if (!this.listeners[event]) throw new Error(`WebKit's driver reports no '${event}' event`);
    this.listeners[event].push(listener);
  }

  call(method, path, body) { return this.session.in(this.handle, () => this.session.call(method, path, body)); }

  async evaluate(fn, ...args) {
    const outcome = await this.call('POST', '/execute/async', {script: evaluation(fn, args), args: []});
    if (outcome.error) throw new Error(outcome.error);
    return outcome.value;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${fn})(element, ...rest);
    }`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})([...document.querySelectorAll(selector)], ...rest)`,
      selector, ...args);
  }

  // What the page has written to its console by now, and each request of
  // its documents, handed to the listeners. A document is kept from when the
  // tab first settles in it: what a page writes as it loads is seen only
  // where a script ran before its own (evaluateOnNewDocument).
  async settle() {
    const found = await this.evaluate(`() => {
      (${keepConsole})();
      const seen = window.tajnovecRequestsSeen || 0;
      const names = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map((entry) => entry.name);
      window.tajnovecRequestsSeen = names.length;
      return {requests: names.slice(seen), messages: window.tajnovecConsole.splice(0), url: location.href};
    }`).catch(() => ({requests: [], messages: [], url: this.address}));  // a document still being replaced
    this.address = found.url;
    for (const url of found.requests) for (const listener of this.listeners.request) listener({url: () => url});
    for (const {type, text} of found.messages) {
      if (type === 'pageerror') for (const listener of this.listeners.pageerror) listener(new Error(text));
      else for (const listener of this.listeners.console) listener({type: () => type, text: () => text});
    }
  }

  // A script to run in each document this tab opens, before the document's
  // own. WebDriver has no such call: a file's page is opened from a copy
  // that begins with the scripts, ahead of the page's own policy.
  evaluateOnNewDocument(fn) { this.firstScripts.push(String(fn)); }

  // The console kept from each document's first line, as puppeteer's is.
  keepConsoleFromStart() { this.evaluateOnNewDocument(keepConsole); }

  openedAs(url) {
    if (!this.firstScripts.length || !url.startsWith('file:')) return url;
    const original = fileURLToPath(url);
    const copy = join(this.session.profile, `copy-${++this.session.copies}`, basename(original));
    mkdirSync(join(copy, '..'));
    writeFileSync(copy, withFirstScripts(readFileSync(original, 'utf8'), this.firstScripts));
    return pathToFileURL(copy).href;
  }

  async goto(url) {
    await this.settle();
    await this.call('POST', '/url', {url: this.openedAs(url)});
    await this.settle();
  }

  async reload() {
    await this.settle();
    await this.call('POST', '/refresh');
    await this.settle();
  }

  // Where the tab was when it last settled, as puppeteer's Page.url().
  url() { return this.address; }
  title() { return this.call('GET', '/title'); }

  async waitForFunction(fn, options = {}, ...args) {
    const value = await poll(async () => (await this.evaluate(fn, ...args)) || undefined,
      String(fn), options.timeout ?? 30_000);
    await this.settle();
    return {jsonValue: async () => value};
  }

  waitForSelector(selector, options = {}) {
    return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, options, selector);
  }

  async element(selector) {
    const found = await this.call('POST', '/element', {using: 'css selector', value: selector});
    return Object.values(found)[0];
  }

  async click(selector) { await this.call('POST', `/element/${await this.element(selector)}/click`, {}); }

  focus(selector) { return this.$eval(selector, (element) => element.focus()); }

  actions(sources) { return this.call('POST', '/actions', {actions: sources}); }

  async pointer(pointerType, x, y) {
    await this.actions([{type: 'pointer', id: pointerType, parameters: {pointerType},
      actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0},
        {type: 'pointerUp', button: 0}]}]);
  }

  async tap() { throw new Error("WebKit's driver on Linux makes a touch a mouse's click"); }

  // The window sized so that its page is `width` by `height` CSS pixels.
  // WebKitGTK has no device scale or mobile viewport of a tab's own: a
  // phone's page is its width, at the screen's scale.
  async setViewport({width, height}) {
    const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
    if (!this.viewportChrome) {
      const [innerWidth, innerHeight] = await inner();
      const rect = await this.call('GET', '/window/rect');
      this.viewportChrome = [rect.width - innerWidth, rect.height - innerHeight];
    }
    const [chromeWidth, chromeHeight] = this.viewportChrome;
    await this.call('POST', '/window/rect', {x: 0, y: 0, width: width + chromeWidth, height: height + chromeHeight});
    const [innerWidth, innerHeight] = await poll(async () => {
      const seen = await inner();
      return seen[0] === width && seen[1] === height ? seen : undefined;
    }, `a page of ${width} x ${height}`, 5_000).catch(inner);
    if (innerWidth !== width || innerHeight !== height) {
      throw new Error(`the page is ${innerWidth} x ${innerHeight}, not ${width} x ${height}`);
    }
  }

  async screenshot({path, clip} = {}) {
    if (clip) throw new Error("WebKit's driver takes the whole page's picture");
    const png = Buffer.from(await this.call('GET', '/screenshot'), 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }

  async setJavaScriptEnabled(enabled) {
    if (!enabled) await this.withoutScripts(this);
  }

  async close() {
    await this.settle();
    await this.call('DELETE', '/window');
    this.session.current = null;
    await this.closed();
  }
}

// WebKit with a profile in `profile` and a display of its own: newPage opens
// a window; a window whose page is to run without scripts comes from a
// browser of its own, started with them off. Every tab runs `firstScripts`
// in each document before the document's own (evaluateOnNewDocument).
export async function launchWebKit(profile, {firstScripts = []} = {}) {
  const display = await startDisplay();
  const sessions = [];
  const start = async (name, browserArguments) => {
    const folder = join(profile, name);
    mkdirSync(folder, {recursive: true});
    const session = await startSession(folder, display.display, browserArguments);
    sessions.push(session);
    return session;
  };
  let main;
  try {
    main = await start('browser', []);
  } catch (error) {
    await display.stop();
    throw error;
  }
  const newTab = async (session) => {
    const {handle} = await session.in(session.initialWindow, () => session.call('POST', '/window/new', {type: 'window'}));
    const tab = new Tab(session, handle);
    await tab.setViewport({width: 800, height: 600});
    return tab;
  };
  // A tab whose scripts are turned off is a window of a browser of its own,
  // started with them off, and stopped when the tab is closed.
  const withoutScripts = async (tab) => {
    await tab.close();
    const session = await start(`no-scripts-${sessions.length}`, ['--enable-javascript=false']);
    const quiet = await newTab(session);
    Object.assign(tab, {session, handle: quiet.handle, viewportChrome: quiet.viewportChrome});
    tab.closed = async () => {
      await session.stop();
      sessions.splice(sessions.indexOf(session), 1);
    };
  };
  const browser = {
    async newPage() {
      const tab = await newTab(main);
      tab.withoutScripts = withoutScripts;
      for (const script of firstScripts) tab.evaluateOnNewDocument(script);
      return tab;
    },
    async close() {
      try {
        for (const session of sessions.splice(0)) await session.stop();
      } finally {
        await display.stop();
      }
    },
  };
  return browser;
}
