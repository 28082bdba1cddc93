// Writes the HTML of the forms a program shows as it starts, for its page to
// carry (make-page.py). The page's script and the program's module run here
// as they will in the browser, on a stand-in for the document that keeps what
// they make. The browser then parses the forms with the rest of the page, and
// the program takes them over as it starts (tajnovec.js) instead of having
// them made again while the page first loads.
// Usage: node make-markup.mjs SCRIPT.js PROGRAM.wasm  (the HTML on stdout)
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const [scriptPath, programPath] = process.argv.slice(2);
if (!programPath) {
  process.stderr.write('usage: node make-markup.mjs SCRIPT.js PROGRAM.wasm\n');
  process.exit(2);
}

// What the script may set on an element, and the attribute that says it in
// the markup. The program places its controls and sizes its form's font as
// it starts, so their styles are not carried. Anything else the script sets
// stops the build, since the markup would not say it.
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
    this.style = {};  // not carried
    Object.preventExtensions(this);
  }
  get isConnected() {
    let element = this;
    while (element.parent) element = element.parent;
    return element === body;
  }
  set textContent(text) { this.children = [String(text)]; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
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
const program = {textContent: readFileSync(programPath).toString('base64')};
const document = {
  title: '',
  body,
  documentElement: {style: {setProperty() {}}},  // the colours: set by the program as it starts
  createElement: (tag) => new StandInElement(tag),
  getElementById: (id) => (id === 'program' ? program : null),
  querySelectorAll: () => [],
};
const context = vm.createContext({
  document,
  addEventListener() {},
  // A wide viewport: the form at its design size. On a phone's the program
  // scales it as it starts.
  matchMedia: () => ({matches: false}),
  atob,
  TextDecoder,
  // What the program writes is for the browser's console, not for the markup.
  console: {log() {}, error: (line) => process.stderr.write(`${line}\n`)},
});
vm.runInContext(readFileSync(scriptPath, 'utf8'), context, {filename: scriptPath});

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const html = (node) => {
  if (typeof node === 'string') return escape(node);
  const attributes = [...node.attributes].map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escape(value)}"`));
  const open = `<${node.tag}${attributes.join('')}>`;
  return voidElements.has(node.tag) ? open : open + node.children.map(html).join('') + `</${node.tag}>`;
};
// A carried form stays hidden until its program shows it: a browser that
// cannot run the program shows none of it.
const forms = body.children.filter((node) => node.attributes.get('class') === 'form');
for (const form of forms) form.attributes.set('hidden', true);
process.stdout.write(forms.map(html).join('\n'));
