'use strict';
// The browser's half of the web form layer: runs the program's WebAssembly,
// which is in the page, and makes, reads and changes the page's controls for
// it (forms/web/Dom.h says what each import does). The browser's event loop
// is the program's message loop: events that concern the program are handed
// to its exports.
//
// A function in parentheses, ((...) => ...), is one that the page runs
// before it answers a first press. Engines compile such a function with the
// script, instead of parsing it twice (once with the script, once again on
// its first call), and the press waits on no compiler.
(() => {
  const Kind = {Label: 0, Edit: 1, CheckBox: 2, Button: 3};
  class Exit extends Error {}

  const elements = [];  // handle -> {element, focusable, kind}
  let memory = null;
  let program = null;
  let pending = '';  // what the program takes next with take_pending
  let output = '';   // what the program writes, by line

  const view = ((Type, pointer, length) => new Type(memory.buffer, pointer, length));
  const readText = ((pointer, length) => {
    const units = view(Uint16Array, pointer, length);
    let text = '';
    for (let at = 0; at < length; at += 8192) text += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
    return text;
  });
  const writeText = ((text, start, count, pointer) => {
    const units = view(Uint16Array, pointer, count);
    for (let i = 0; i < count; ++i) units[i] = text.charCodeAt(start + i);
  });
  // A name is an identifier: ASCII.
  const readName = (pointer, length) => String.fromCharCode.apply(null, view(Uint8Array, pointer, length));
  const setPending = (text) => { pending = text; return text.length; };
  const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
  const add = (entry) => elements.push(entry) - 1;
  const entry = ((handle) => elements[handle]);

  const textOf = ((handle) => {
    const {element, focusable, kind} = entry(handle);
    if (kind === Kind.Edit) return focusable.value;
    if (kind === undefined) return document.title;
    return (kind === Kind.CheckBox ? element.lastChild : element).textContent;
  });

  // The page's icon joins its head once the page has first been drawn: from
  // the head's markup, Firefox held its first paint back for it, by 20 ms.
  requestAnimationFrame(() => setTimeout(() => document.head.append(document.getElementById('icon').content)));

  // An edit entered from the keyboard, or by the window's activation, has its
  // whole text selected; a click puts the caret where it points.
  let pointerDown = false;
  addEventListener('pointerdown', () => { pointerDown = true; }, true);
  for (const end of ['pointerup', 'pointercancel']) addEventListener(end, () => { pointerDown = false; }, true);

  // A click on a label or on the page around the controls changes nothing:
  // the focus and the selection stay where they are.
  addEventListener('mousedown', (event) => {
    if (!(event.target instanceof Element && event.target.closest('input, button, .check'))) event.preventDefault();
  });

  // The insertions besides a paste (which the paste event hands over whole)
  // that may carry more than one line. Only one with a break is taken from
  // the browser, so that typing stays the browser's own; the program makes
  // the cut, and the first line it inserts comes back here without a break.
  const insertions = new Set(['insertText', 'insertReplacementText', 'insertFromDrop', 'insertFromYank']);
  const lineEnd = /[\r\n\0]/;

  // The events a control hands to the program.
  const listen = ((handle, {focusable, kind}) => {
    if (kind === Kind.Button) focusable.addEventListener('click', (() => program.tajnovec_click(handle)));
    if (kind !== Kind.Edit) return;
    focusable.addEventListener('focus', () => {
      if (pointerDown) return;
      focusable.select();
      // WebKit puts the caret at the start once an autofocus's focus event
      // has run, over the selection made in it. The browser gives an
      // autofocus as it draws a frame, before that frame's callbacks: made
      // again there, the selection is in place before any keystroke or other
      // task can come. (Made before the focus, as the form joins the page, it
      // costs Chromium's first press a layout.)
      if (!focusable.autofocus) return;
      focusable.autofocus = false;
      requestAnimationFrame(() => {
        if (document.activeElement === focusable && focusable.selectionEnd === 0) focusable.select();
      });
    });
    // A paste keeps one line, by the program's rule for every platform.
    const insert = (event, text) => {
      event.preventDefault();
      program.tajnovec_insert(handle, setPending(text));
    };
    focusable.addEventListener('paste', (event) => {
      insert(event, event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    });
    // So does a text typed, dropped or put in by the browser's own editing,
    // wherever it comes to the page with its break: browsers keep a NUL that
    // an insertion carries, and join or drop the lines of the rest.
    focusable.addEventListener('beforeinput', (event) => {
      if (!insertions.has(event.inputType)) return;
      const text = event.data ?? (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
      if (lineEnd.test(text)) insert(event, text);
    });
  });

  const makeControl = (kind, text) => {
    switch (kind) {
      case Kind.Edit: {
        const input = document.createElement('input');
        input.type = 'text';
        input.value = text;
        input.spellcheck = false;
        input.autocomplete = 'off';
        input.setAttribute('autocapitalize', 'off');
        return {element: input, focusable: input, kind};
      }
      case Kind.CheckBox: {
        const box = document.createElement('input');
        box.type = 'checkbox';
        // Firefox would otherwise tick the boxes again on a reload, as they
        // were left.
        box.autocomplete = 'off';
        const caption = document.createElement('span');
        caption.textContent = text;
        const element = document.createElement('label');
        element.className = 'check';
        element.append(box, caption);
        return {element, focusable: box, kind};
      }
      case Kind.Button: {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        return {element: button, focusable: button, kind};
      }
      default: {
        const label = document.createElement('span');
        label.className = 'label';
        label.textContent = text;
        return {element: label, focusable: null, kind: Kind.Label};
      }
    }
  };

  const fitOnResize = ((form) => addEventListener('resize', () => program.tajnovec_viewport(form)));

  const dom = {
    form_create(caption, length, light, dark) {
      document.title = readText(caption, length);
      const root = document.documentElement.style;
      root.setProperty('--form-light', colour(light));
      root.setProperty('--form-dark', colour(dark));
      const element = document.createElement('div');
      element.className = 'form';
      element.hidden = true;
      const form = add({element, focusable: null, kind: undefined});
      fitOnResize(form);
      return form;
    },
    form_font(form, fontPixels) { entry(form).element.style.fontSize = fontPixels + 'px'; },
    form_text_height(form) {
      // A line of text in the form's font, measured where nothing hides it.
      const line = document.createElement('span');
      line.className = 'measure';
      line.style.fontSize = entry(form).element.style.fontSize;
      line.textContent = 'Ág';
      document.body.append(line);
      const height = line.offsetHeight;
      line.remove();
      return height;
    },
    viewport_narrower(width) { return matchMedia(`(max-width: ${width - 1}px)`).matches; },
    viewport_width() { return document.documentElement.clientWidth; },
    form_show(form) {
      const shown = entry(form);
      shown.element.hidden = false;
      // A form joins the page when it is first shown. Its first control to
      // have the focus takes it as the page's own controls do, by autofocus:
      // the browser gives it as it first draws the page, instead of laying
      // the page out here, before it can answer anything. A form shown once
      // the page is parsed (the translation's) is given it here: WebKit
      // drops an autofocus that comes after that, now and then.
      const {focus} = shown;
      if (shown.element.isConnected) {
        if (focus !== undefined) dom.control_focus(focus);
        return;
      }
      const byAutofocus = focus !== undefined && document.readyState === 'loading';
      if (byAutofocus) entry(focus).focusable.autofocus = true;
      document.body.append(shown.element);
      if (focus !== undefined && !byAutofocus) dom.control_focus(focus);
    },
    form_close(form) { entry(form).element.hidden = true; },
    form_destroy(form) {
      entry(form).element.remove();
      elements[form] = null;
    },
    form_visible(form) { return !entry(form).element.hidden; },
    form_order(form, handles, count) {
      const element = entry(form).element;
      for (const handle of view(Int32Array, handles, count)) element.append(entry(handle).element);
    },
    form_window_bounds(into) { view(Int32Array, into, 4).set([screenX, screenY, outerWidth, outerHeight]); },

    control_create(form, kind, name, nameLength, text, length, tabStop) {
      const control = makeControl(kind, readText(text, length));
      const {element, focusable} = control;
      (focusable || element).id = readName(name, nameLength);
      if (focusable && !tabStop) focusable.tabIndex = -1;
      entry(form).element.append(element);
      const handle = add({...control, form});
      listen(handle, control);
      return handle;
    },
    control_place(control, left, top, width, height) {
      const {element, kind} = entry(control);
      const {style} = element;
      style.left = left + 'px';
      style.top = top + 'px';
      if (kind !== Kind.Label) {
        style.width = width + 'px';
        style.height = height + 'px';
      }
    },
    control_destroy(control) {
      entry(control).element.remove();
      elements[control] = null;  // handles are not given out again
    },
    control_bounds(control, into) {
      const {element} = entry(control);
      view(Int32Array, into, 4).set([element.offsetLeft, element.offsetTop, element.offsetWidth, element.offsetHeight]);
    },
    control_focus(control) {
      const {focusable, kind, form} = entry(control);
      if (!focusable) return;
      // A hidden form's control takes the focus when the form is shown.
      if (entry(form).element.hidden) {
        entry(form).focus = control;
        return;
      }
      focusable.focus();
      if (kind === Kind.Edit) focusable.select();
    },
    control_focused(control) {
      const {focusable} = entry(control);
      return focusable !== null && document.activeElement === focusable;
    },
    control_before(control) {
      const before = entry(control).element.previousElementSibling;
      return elements.findIndex((found) => found !== null && found.element === before);
    },
    control_accessible_name(control, name, length) {
      const {element, focusable} = entry(control);
      (focusable || element).setAttribute('aria-label', readText(name, length));
    },
    label_names(label, control) { entry(control).focusable.setAttribute('aria-labelledby', entry(label).element.id); },

    text_length: ((control) => textOf(control).length),
    text_copy: ((control, start, count, into) => writeText(textOf(control), start, count, into)),
    text_set: ((control, text, length) => { entry(control).focusable.value = readText(text, length); }),
    edit_selection(control, into) {
      const {focusable} = entry(control);
      view(Uint32Array, into, 2).set([focusable.selectionStart, focusable.selectionEnd]);
    },
    edit_insert(control, text, length) {
      const input = entry(control).focusable;
      const line = readText(text, length);
      input.focus();
      // As typing does, so that the browser's undo takes it back.
      if (!document.execCommand('insertText', false, line)) {
        input.setRangeText(line, input.selectionStart, input.selectionEnd, 'end');
        input.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', data: line}));
      }
    },

    check_get: ((control) => entry(control).focusable.checked),
    check_set(control, checked) { entry(control).focusable.checked = checked; },

    normalize(text, length) { return setPending(readText(text, length).normalize('NFC')); },
    take_pending(into) {
      writeText(pending, 0, pending.length, into);
      pending = '';
    },
    page_path() {
      try {
        return setPending(decodeURIComponent(location.pathname));
      } catch {
        return setPending(location.pathname);
      }
    },
  };

  // The few system calls the C and C++ libraries make: no arguments, no
  // environment, no files; what is written to standard output or error goes
  // to the console, a line at a time.
  const ebadf = 8;
  const wasi = {
    args_sizes_get(count, size) { view(Uint32Array, count, 1)[0] = 0; view(Uint32Array, size, 1)[0] = 0; return 0; },
    args_get() { return 0; },
    environ_sizes_get(count, size) { return wasi.args_sizes_get(count, size); },
    environ_get() { return 0; },
    fd_write(fd, iovs, iovCount, written) {
      if (fd !== 1 && fd !== 2) return ebadf;
      let total = 0;
      for (let i = 0; i < iovCount; ++i) {
        const [pointer, length] = view(Uint32Array, iovs + 8 * i, 2);
        output += new TextDecoder().decode(view(Uint8Array, pointer, length));
        total += length;
      }
      const lines = output.split('\n');
      output = lines.pop();
      for (const line of lines) (fd === 1 ? console.log : console.error)(line);
      view(Uint32Array, written, 1)[0] = total;
      return 0;
    },
    fd_close() { return ebadf; },
    fd_seek() { return ebadf; },
    fd_fdstat_get() { return ebadf; },
    proc_exit(code) { throw new Exit(String(code)); },
  };

  // The program's exports, from the WebAssembly instance or from its
  // translation to JavaScript, are started: the C++ runtime, then main().
  const imports = {dom, wasi_snapshot_preview1: wasi};
  const start = ((exports) => {
    program = exports;
    memory = program.memory;
    try {
      program._initialize();
      program.__main_argc_argv(0, 0);
    } catch (error) {
      if (!(error instanceof Exit)) throw error;
    }
  });
  const decoded = ((base64) => {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    // browsers before 2025
    const encoded = atob(base64);
    const bytes = new Uint8Array(encoded.length);
    for (let i = 0; i < encoded.length; ++i) bytes[i] = encoded.charCodeAt(i);
    return bytes;
  });

  // Where a browser runs no WebAssembly (Lockdown Mode, an engine without its
  // JIT, WebAssembly turned off, a policy that refuses it), the page runs the
  // same program translated to JavaScript, which follows this script in the
  // page, compressed. Its text is one the page's policy lets run by its hash.
  const translation = async () => {
    if (document.readyState === 'loading') {
      await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
    }
    const compressed = decoded(document.getElementById('translation').textContent);
    const text = new Blob([compressed]).stream().pipeThrough(new DecompressionStream('gzip'));
    const script = document.createElement('script');
    script.textContent = await new Response(text).text();
    document.body.append(script);
    script.remove();
    return script.translated(imports);
  };
  // What the page shows where neither can run. The script after this one
  // shows it where this script cannot run at all; it is taken away here, so
  // that that script finds none.
  const unsupported = document.getElementById('unsupported');
  unsupported.remove();

  // Compiled and started at once, while the page loads: the form is there
  // for the first paint. (A module this small is within what browsers let a
  // page compile on its main thread.)
  let instance = null;
  if (typeof WebAssembly === 'object') {
    try {
      const module = new WebAssembly.Module(decoded(document.getElementById('program').textContent));
      instance = new WebAssembly.Instance(module, imports);
    } catch {
      instance = null;
    }
  }
  if (instance) {
    start(instance.exports);
  } else {
    translation().then(start, () => {
      unsupported.hidden = false;
      document.body.append(unsupported);
    });
  }
})();
