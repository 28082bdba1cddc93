// Starts Debian's Chromium, Firefox or WebKit (webkit.mjs), headless, each
// with a profile of its own in a fresh folder, and takes both away again: a
// test leaves nothing running or written behind. The machine has no network,
// so the browsers' own background connections (updates, telemetry, safe
// browsing) are off.
import {createRequire} from 'node:module';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {launchWebKit} from './webkit.mjs';

const modules = process.env.TAJNOVEC_NODE_MODULES;
if (!modules) throw new Error('TAJNOVEC_NODE_MODULES names the folder puppeteer-core was installed in');
export const puppeteer = createRequire(join(resolve(modules), 'x.js'))('puppeteer-core');

export const browserNames = ['chromium', 'firefox', 'webkit'];

// The most characters a text field holds, in an engine that has a limit:
// WebKit's, in Safari and every iPhone browser. The rest of a longer paste
// is not taken.
export const editLimits = {webkit: 524_288};

const chromiumArguments = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage', '--no-default-browser-check',
];

const firefoxPreferences = {
  'app.update.disabledForTesting': true,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'browser.newtabpage.enabled': false,
  'extensions.update.enabled': false,
  'media.gmp-manager.updateEnabled': false,
};

// Each engine as a browser leaves it without WebAssembly: V8 without its JIT
// (as hardened setups run Chromium), which has none; Firefox with it and its
// JITs turned off; and WebKit, which has no switch for it (Lockdown Mode
// takes it away on Apple's systems), with it taken away by a script that
// each document runs before its own.
const withoutWebAssembly = {
  chromium: {args: ['--js-flags=--jitless']},
  firefox: {preferences: {'javascript.options.wasm': false, 'javascript.options.baselinejit': false,
    'javascript.options.ion': false}},
  webkit: {firstScript: () => { delete globalThis.WebAssembly; }},
};

// A script every document of the browser `name` runs before its own, where
// the browser needs one for its mode; a page served by the tests' own server
// carries it from there (server.mjs).
export const firstScript = (name, {webAssembly = true} = {}) =>
  (webAssembly ? undefined : withoutWebAssembly[name].firstScript);

// `webAssembly: false` starts the engine without it.
export async function launch(name, {webAssembly = true} = {}) {
  const profile = mkdtempSync(join(tmpdir(), `tajnovec-${name}-`));
  const common = {headless: true, userDataDir: profile, protocolTimeout: 120_000};
  const mode = webAssembly ? {} : withoutWebAssembly[name];
  let browser;
  try {
    if (name === 'webkit') {
      browser = await launchWebKit(profile, {firstScripts: mode.firstScript ? [mode.firstScript] : []});
    } else if (name === 'chromium') {
      browser = await puppeteer.launch({...common, browser: 'chrome', executablePath: '/usr/bin/chromium',
        args: [...chromiumArguments, ...mode.args ?? []]});
    } else {
      browser = await puppeteer.launch({...common, browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
        extraPrefsFirefox: {...firefoxPreferences, ...mode.preferences}});
    }
  } catch (error) {
    rmSync(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    name,
    browser,
    async close() {
      try {
        await browser.close();
      } finally {
        rmSync(profile, {recursive: true, force: true});
      }
    },
  };
}
