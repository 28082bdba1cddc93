// Starts a program as its page will, once, when the page is put together
// (make-page.py), so that the page can carry it as it stands once started:
// the page's script and the program's module run here on a stand-in for the
// document, which keeps what they make. Where the program shows a form, this
// writes the module with its memory as main() left it (and without main()),
// and says on stdout, as JSON, the markup of the forms, the styles the script
// gave them, the page's title, and the media queries the program asked with
// their answers. The page then goes on from there (tajnovec.js). A program
// that shows no form does its work in main(), which must run in the browser:
// then only {"started": false} is said.
// Usage: node make-started.mjs SCRIPT.js PROGRAM.wasm STARTED.wasm
import {readFileSync, writeFileSync} from 'node:fs';
import vm from 'node:vm';

const [scriptPath, programPath, startedPath] = process.argv.slice(2);
if (!startedPath) {
  process.stderr.write('usage: node make-started.mjs SCRIPT.js PROGRAM.wasm STARTED.wasm\n');
  process.exit(2);
}
const programBytes = readFileSync(programPath);

// What the script may set on an element, and the attribute that says it in
// the markup. Anything else it sets stops the build: the markup would not
// say it.
const attributeOf = {
  id: 'id', className: 'class', type: 'type', value: 'value', spellcheck: 'spellcheck',
  autocomplete: 'autocomplete', tabIndex: 'tabindex', hidden: 'hidden', autofocus: 'autofocus',
};
const voidElements = new Set(['input']);

class StandInElement {
  constructor(tag) {
    this.tag = tag;
    this.attributes = new Map();
    this.children = [];
    this.parent = null;
    this.style = {};
    this.dataset = {};
    Object.preventExtensions(this);
  }
  get isConnected() {
    let element = this;
    while (element.parent) element = element.parent;
    return element === body;
  }
  set textContent(text) { this.children = [String(text)]; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  append(...nodes) {
    for (const node of nodes) {
      node.remove();
      node.parent = this;
      this.children.push(node);
    }
  }
  remove() {
    if (!this.parent) return;
    this.parent.children.splice(this.parent.children.indexOf(this), 1);
    this.parent = null;
  }
  addEventListener() {}
}
for (const [property, attribute] of Object.entries(attributeOf)) {
  Object.defineProperty(StandInElement.prototype, property, {
    get() { return this.attributes.get(attribute); },
    set(value) {
      if (value === false && (attribute === 'hidden' || attribute === 'autofocus')) this.attributes.delete(attribute);
      else this.attributes.set(attribute, value === true && attribute !== 'spellcheck' ? true : String(value));
    },
  });
}

const body = new StandInElement('body');
const rootProperties = new Map();
const media = {};
const document = {
  title: '',
  body,
  documentElement: {style: {setProperty: (name, value) => rootProperties.set(name, value)}},
  createElement: (tag) => new StandInElement(tag),
  getElementById: (id) => (id === 'program' ? {textContent: programBytes.toString('base64'), dataset: {}} : null),
};
const instances = [];
const context = vm.createContext({
  document,
  addEventListener() {},
  requestAnimationFrame() {},
  // A wide viewport: the form at its design size. Where the page's viewport
  // answers otherwise, the program fits its forms to it as it goes on.
  matchMedia: (query) => {
    media[query] = false;
    return {matches: false};
  },
  atob,
  TextDecoder,
  WebAssembly: {
    Module: WebAssembly.Module,
    Instance: class extends WebAssembly.Instance {
      constructor(...parts) {
        super(...parts);
        instances.push(this);
      }
    },
  },
  // What the program writes is for the browser's console, not for the page.
  console: {log() {}, error: (line) => process.stderr.write(`${line}\n`)},
});
vm.runInContext(readFileSync(scriptPath, 'utf8'), context, {filename: scriptPath});

const forms = body.children.filter((node) => node.attributes.get('class') === 'form');
if (forms.length === 0) {
  process.stdout.write(JSON.stringify({started: false}));
  process.exit(0);
}

// The markup: every form stays hidden until the script has taken the page
// over, so that a browser that cannot run the program shows none of it.
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const withHandles = [];
const html = (node) => {
  if (typeof node === 'string') return escape(node);
  if (node.dataset.handle !== undefined) withHandles.push(node);
  const attributes = [...node.attributes].map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escape(value)}"`));
  if (node.dataset.handle !== undefined) attributes.push(` data-handle="${node.dataset.handle}"`);
  const open = `<${node.tag}${attributes.join('')}>`;
  return voidElements.has(node.tag) ? open : open + node.children.map(html).join('') + `</${node.tag}>`;
};
const shown = forms.filter((form) => !form.hidden).map((form) => Number(form.dataset.handle));
for (const form of forms) form.hidden = true;
const markup = forms.map(html).join('\n');

// The styles the script set, which the page's style sheet now gives.
const declarations = (entries) => entries.map(([name, value]) => `${name}:${value}`).join(';');
const kebab = (name) => name.replace(/[A-Z]/g, (letter) => '-' + letter.toLowerCase());
const rules = [];
if (rootProperties.size > 0) rules.push(`:root{${declarations([...rootProperties])}}`);
for (const node of withHandles) {
  const style = Object.entries(node.style).map(([name, value]) => [kebab(name), value]);
  if (style.length > 0) rules.push(`[data-handle="${node.dataset.handle}"]{${declarations(style)}}`);
}

// The module as main() left it: its memory, less the stack's leftovers,
// which are free space, as its data; and neither main() nor the start that
// ran before it to call again.
const [instance] = instances;
const memory = new Uint8Array(instance.exports.memory.buffer);
memory.fill(0, instance.exports.__data_end.value, instance.exports.__heap_base.value);
writeFileSync(startedPath, startedModule(programBytes, memory, ['_initialize', '__main_argc_argv', '__data_end', '__heap_base']));

process.stdout.write(JSON.stringify({started: true, title: document.title, markup, style: rules.join('\n'), state: {media, shown}}));

// The module's sections, with its memory's data and its size from `memory`,
// and without the exports named.
function startedModule(bytes, memory, dropped) {
  const readUnsigned = (at) => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return [value, at];
    }
  };
  const unsigned = (value) => {
    const out = [];
    do {
      const byte = value % 128;
      value = Math.floor(value / 128);
      out.push(value > 0 ? byte | 0x80 : byte);
    } while (value > 0);
    return out;
  };
  // Runs of bytes that are not zero, split where more zeros lie between two
  // than a segment's own header costs.
  const segments = [];
  for (let at = 0; at < memory.length;) {
    if (memory[at] === 0) { ++at; continue; }
    let end = at;
    for (let zeros = 0; end < memory.length && zeros < 8; ++end) zeros = memory[end] === 0 ? zeros + 1 : 0;
    while (memory[end - 1] === 0) --end;
    segments.push([at, end]);
    at = end;
  }
  const data = [...unsigned(segments.length)];
  for (const [start, end] of segments) {
    // Active, in memory 0, at an i32.const offset (a signed LEB128).
    const offset = [];
    for (let value = start; ;) {
      const byte = value & 0x7f;
      value >>= 7;
      if ((value === 0 && !(byte & 0x40)) || (value === -1 && (byte & 0x40))) { offset.push(byte); break; }
      offset.push(byte | 0x80);
    }
    data.push(0, 0x41, ...offset, 0x0b, ...unsigned(end - start), ...memory.subarray(start, end));
  }
  const pages = memory.length / 65536;
  const sections = [];
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, start] = readUnsigned(at + 1);
    const end = start + size;
    let content = [...bytes.subarray(start, end)];
    if (id === 5) {  // the memory: as large as main() left it
      const [, afterCount] = readUnsigned(start);
      const flags = bytes[afterCount];
      const [, afterMinimum] = readUnsigned(afterCount + 1);
      content = [1, flags, ...unsigned(pages), ...bytes.subarray(afterMinimum, end)];
    } else if (id === 7) {  // the exports, less those dropped
      let [count, entry] = readUnsigned(start);
      const kept = [];
      let keptCount = 0;
      for (; count > 0; --count) {
        const [length, nameStart] = readUnsigned(entry);
        const exportName = Buffer.from(bytes.subarray(nameStart, nameStart + length)).toString();
        const [, next] = readUnsigned(nameStart + length + 1);  // after its kind and index
        if (!dropped.includes(exportName)) {
          kept.push(...bytes.subarray(entry, next));
          ++keptCount;
        }
        entry = next;
      }
      content = [...unsigned(keptCount), ...kept];
    } else if (id === 12) {
      content = unsigned(segments.length);
    } else if (id === 11) {
      content = data;
    }
    sections.push(id, ...unsigned(content.length), ...content);
    at = end;
  }
  return Buffer.from([...bytes.subarray(0, 8), ...sections]);
}
