'use strict';
// Connects the page's elements to the calculator compiled to WebAssembly: what the user does
// to the rating input goes to the calculator's rules, and the input, the results, the
// announcement and the error box show what it answers. Nothing edits the input around it.

const box = document.getElementById('VrNumEdit1');
const form = document.getElementById('Form1');
const results = ['RxLabel6', 'RxLabel7', 'RxLabel8'].map((id) => document.getElementById(id));
const announcement = document.getElementById('announcement');
const errorBox = document.getElementById('errorbox');
const errorText = document.getElementById('errortext');
const loading = document.getElementById('loading');

const backspace = 8;

let core = null;
let calculator = 0;
// Whether the focus is coming back to the box rather than entering it.
let returning = false;
// What the user did before the calculator was ready, in order: it is applied once the
// calculator is.
const pending = [];
// The results are announced once the typing pauses, so that a screen reader that queues
// what it is told reads them once.
const announcementPause = 500;
let announcementTimer = 0;
// Whether the page itself is writing the calculator's text into the input.
let writing = false;

// The input's own text and selection, as the calculator's rules need them.
function selectionOf() {
  const start = box.selectionStart ?? box.value.length;
  const end = box.selectionEnd ?? start;
  return box.selectionDirection === 'backward' ? [end, start] : [start, end];
}

// The calculator's WebAssembly, started without a runtime of its own. What it asks of the
// page: the browser's reading of a number (a NUL-terminated text, correctly rounded), and a
// stop, which only a broken program makes.
async function instantiate(binary) {
  let memory = null;
  const imports = {
    env: {
      browserNumber: (pointer) => {
        const bytes = new Uint8Array(memory.buffer, pointer);
        return Number(new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0))));
      },
    },
    wasi_snapshot_preview1: {
      proc_exit: (code) => { throw new Error(`the calculator stopped (${code})`); },
    },
  };
  const { instance } = await WebAssembly.instantiate(binary, imports);
  memory = instance.exports.memory;
  instance.exports._initialize();
  return instance.exports;
}

const utf8 = new TextDecoder();

// The calculator's state record: 32-bit fields, each text as a pointer and a length, the box's
// text in UTF-16, unit for unit, and the others in UTF-8. The views are made anew: memory may
// have grown.
function stateOf() {
  const { buffer } = core.memory;
  const fields = new Int32Array(buffer, core.tessilor_state(calculator), 14);
  const text8 = (pointer, length) => utf8.decode(new Uint8Array(buffer, pointer, length));
  return {
    text: String.fromCharCode(...new Uint16Array(buffer, fields[0], fields[1])),
    cursor: fields[2],
    anchor: fields[3],
    results: [0, 1, 2].map((row) => text8(fields[4 + row], fields[7 + row])),
    error: text8(fields[10], fields[11]),
    announcement: text8(fields[12], fields[13]),
  };
}

// What turns one text into another: the range of the first that is replaced, and what by.
function changeBetween(before, after) {
  let head = 0;
  while (head < before.length && head < after.length && before[head] === after[head])
    ++head;
  let tail = 0;
  while (tail < before.length - head && tail < after.length - head
         && before[before.length - 1 - tail] === after[after.length - 1 - tail])
    ++tail;
  return {
    start: head, end: before.length - tail, inserted: after.slice(head, after.length - tail),
  };
}

// Writes the calculator's text into the input as one edit of the browser's own, so that the
// browser's menus offer Undo, which then runs the calculator's history.
function write(text) {
  const { start, end, inserted } = changeBetween(box.value, text);
  if (document.activeElement === box) {
    box.setSelectionRange(start, end);
    writing = true;
    document.execCommand(inserted ? 'insertText' : 'delete', false, inserted);
    writing = false;
  }
  if (box.value !== text)
    box.value = text;
}

// Touches only what changed: each write restyles and lays out what it writes to.
function show(state) {
  if (box.value !== state.text)
    write(state.text);
  const { anchor, cursor } = state;
  if (document.activeElement === box) {
    const [start, end] = [Math.min(anchor, cursor), Math.max(anchor, cursor)];
    const direction = cursor < anchor ? 'backward' : 'forward';
    if (box.selectionStart !== start || box.selectionEnd !== end
        || (start !== end && box.selectionDirection !== direction))
      box.setSelectionRange(start, end, direction);
  }
  for (const [row, result] of results.entries()) {
    const shown = state.results[row];
    if (result.lastChild.textContent === shown)
      continue;
    // The font is sized anew only where the length changes it: up to three characters it is
    // the full size. Each new size costs the whole result's style.
    const characters = String(Math.max(shown.length, 3));
    if (result.style.getPropertyValue('--characters') !== characters)
      result.style.setProperty('--characters', characters);
    result.lastChild.textContent = shown;
  }
}

// The message quotes the user's text between the isolating marks U+2068 and U+2069, which the
// page draws as an isolated element instead.
function showErrorBox(message) {
  core.tessilor_close_error(calculator);
  const quoteStart = message.indexOf('\u2068');
  const quoteEnd = message.lastIndexOf('\u2069');
  if (quoteStart >= 0 && quoteEnd > quoteStart) {
    const quoted = document.createElement('bdi');
    quoted.textContent = message.slice(quoteStart + 1, quoteEnd);
    errorText.replaceChildren(message.slice(0, quoteStart), quoted, message.slice(quoteEnd + 1));
  } else {
    errorText.textContent = message;
  }
  // The focus comes back to the box when the box closes, which is no entering of it.
  returning = true;
  errorBox.showModal();
  document.getElementById('errorok').focus();
}

// Runs one thing the user did through the calculator, then shows the answer: the changed
// results are announced once, and a failure opens the error box.
function act(operation) {
  if (errorBox.open)
    return;
  if (!core) {
    pending.push(operation);
    return;
  }
  run(selectionOf(), operation);
}

// Runs an operation on the selection given, or on the calculator's own, then shows the
// answer.
function run(selection, operation) {
  if (selection)
    core.tessilor_select(calculator, ...selection);
  const before = box.value;
  const resultsBefore = results.map((result) => result.lastChild.textContent);
  operation();
  const state = stateOf();
  show(state);
  if (state.error) {
    clearTimeout(announcementTimer);
    showErrorBox(state.error);
    return;
  }
  if (box.value !== before || state.results.some((text, row) => text !== resultsBefore[row])) {
    clearTimeout(announcementTimer);
    announcementTimer = setTimeout(() => { announcement.textContent = state.announcement; },
                                   announcementPause);
  }
}

// Hands a text to the calculator, for the operation that reads it.
function input(text) {
  const pointer = core.tessilor_input(calculator, text.length);
  const units = new Uint16Array(core.memory.buffer, pointer, text.length);
  for (let unit = 0; unit < text.length; ++unit)
    units[unit] = text.charCodeAt(unit);
  return text.length;
}

function type(text) {
  core.tessilor_type(calculator, input(text));
}

function replaceSelection(text) {
  const [anchor, cursor] = selectionOf();
  core.tessilor_replace(calculator, Math.min(anchor, cursor), Math.max(anchor, cursor),
                         input(text));
}

// The key map's names of the keys that write no character (KeyPress::Key), and of the
// modifiers.
const namedKeys = { Backspace: 1, Enter: 2, Escape: 3, Delete: 4, Dead: 5 };
const modifierBits = [['shiftKey', 1], ['ctrlKey', 2], ['altKey', 4], ['metaKey', 8]];
const altGraphBit = 16;

// The editing shortcuts that the desktop box refuses, which do nothing here too. Every other
// character with Ctrl, Alt or Meta is the browser's shortcut (Ctrl+L, Alt+D, Ctrl+T) and
// never reaches the box.
const refusedShortcuts = 'ACVXYZ';

// Whether a key is the box's to decide: a character, or a key that edits.
function isBoxKey(event, character, letter) {
  if (!character)
    return event.key in namedKeys;
  if (event.getModifierState?.('AltGraph'))
    return true;
  if (event.altKey || event.metaKey)
    return false;
  return !event.ctrlKey || (letter !== 0 && refusedShortcuts.includes(String.fromCharCode(letter)));
}

// The calculator decides what a key is to the box and takes it: a typed character, Delete's
// own edit, or nothing, which is the browser's. Moving the caret, Tab, Shift+Insert's paste
// and Ctrl+Insert's copy are the browser's. A key pressed before the calculator is ready is
// kept, and nothing else is done with it.
box.addEventListener('keydown', (event) => {
  if (event.isComposing)
    return;
  const { key } = event;
  const character = key.length === 1 ? key.charCodeAt(0) : 0;
  const letter = /^[a-z]$/i.test(key) ? key.toUpperCase().charCodeAt(0) : 0;
  if (!isBoxKey(event, character, letter))
    return;
  let modifiers = event.getModifierState?.('AltGraph') ? altGraphBit : 0;
  for (const [name, bit] of modifierBits)
    modifiers |= event[name] ? bit : 0;
  let taken = !core && (character !== 0 || key === 'Backspace' || key === 'Delete');
  act(() => {
    taken = core.tessilor_key(calculator, character ? 0 : namedKeys[key], character, letter,
                              modifiers) !== 0;
  });
  if (taken || key === 'Dead')
    event.preventDefault();
});

// The browser's Undo and Redo (its menus, its touch menu) step back through the edits the page
// wrote, which are the calculator's steps: the browser's step is let happen, so that it can be
// redone, and the calculator takes the same step; where the two differ, the calculator's
// text is written over the browser's.
const historySteps = {
  historyUndo: () => core.tessilor_undo(calculator),
  historyRedo: () => core.tessilor_redo(calculator),
};

// Whatever else the browser would edit: an on-screen keyboard's keys, words and
// suggestions, the menu's and Shift+Insert's paste, drops and cut.
box.addEventListener('beforeinput', (event) => {
  if (writing || event.inputType === 'insertCompositionText' || historySteps[event.inputType])
    return;
  event.preventDefault();
  const data = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
  switch (event.inputType) {
  case 'insertText':
  case 'insertReplacementText':
    act(() => type(data));
    break;
  case 'insertFromPaste':
  case 'insertFromPasteAsQuotation':
  case 'insertFromDrop':
  case 'insertFromYank':
    act(() => replaceSelection(data));
    break;
  case 'deleteContentBackward':
    act(() => type(String.fromCharCode(backspace)));
    break;
  case 'deleteContentForward':
    act(() => core.tessilor_delete_forward(calculator));
    break;
  case 'deleteByCut':
  case 'deleteByDrag':
    act(() => core.tessilor_delete_selection(calculator));
    break;
  default:
    break;
  }
});

// A drop carries its text on the drop event; it lands where it is dropped.
box.addEventListener('drop', (event) => {
  event.preventDefault();
  const text = event.dataTransfer?.getData('text/plain') ?? '';
  act(() => replaceSelection(text));
});

// A composition (a keyboard that writes whole words) edits the input itself: once it ends,
// what it wrote is taken back and typed through the rules, one character at a time.
function typeWhatTheBrowserWrote() {
  if (!core)
    return;
  const shown = stateOf().text;
  const written = box.value;
  if (written === shown)
    return;
  const { start, end, inserted } = changeBetween(shown, written);
  box.value = shown;
  box.setSelectionRange(start, end);
  act(() => (inserted ? type(inserted) : core.tessilor_delete_selection(calculator)));
}
box.addEventListener('compositionend', typeWhatTheBrowserWrote);
box.addEventListener('input', (event) => {
  if (writing || event.isComposing)
    return;
  const step = historySteps[event.inputType];
  if (step)
    act(step);
  else
    typeWhatTheBrowserWrote();
});

// Entering the box selects its text, and Esc will restore what it holds now. Coming back
// from the error box or from another window is no entering of it: the caret stays.
window.addEventListener('blur', () => {
  if (document.activeElement === box)
    returning = true;
});
box.addEventListener('focus', () => {
  const entering = !returning;
  returning = false;
  if (!core || !entering)
    return;
  core.tessilor_enter(calculator);
  if (box.value)
    box.select();
});

// A click or a tap anywhere in the window gives the box the focus again.
form.addEventListener('pointerdown', (event) => {
  if (event.target !== box) {
    event.preventDefault();
    box.focus();
  }
});

errorBox.addEventListener('close', () => box.focus());

// Loading: the calculator's code is fetched by the page itself, so that each way it can
// fail is told in one sentence.
function stopPreparing() {
  clearTimeout(preparingTimer);
  preparing.hidden = true;
}

function failed(sentence) {
  stopPreparing();
  pending.length = 0;
  box.readOnly = true;
  loading.textContent = sentence;
  loading.hidden = false;
}

async function start() {
  if (typeof WebAssembly !== 'object') {
    failed('Tessilor не работает в этом браузере, потому что в нём выключен WebAssembly:'
      + ' включите его или откройте страницу в другом браузере.');
    return;
  }
  let response;
  try {
    response = await fetch('core.wasm');
  } catch {
    failed(navigator.onLine === false
      ? 'Tessilor не загрузился, потому что нет подключения к сети: подключитесь и обновите страницу.'
      : 'Tessilor не загрузился, потому что сервер не отвечает: обновите страницу позже.');
    return;
  }
  if (!response.ok) {
    failed(`Tessilor не загрузился, потому что на сервере нет его файла (ответ ${response.status}):`
      + ' обновите страницу позже или сообщите владельцу сайта.');
    return;
  }
  try {
    core = await instantiate(await response.arrayBuffer());
    calculator = core.tessilor_create();
  } catch {
    failed('Tessilor не загрузился, потому что его файл пришёл повреждённым или не полностью:'
      + ' обновите страницу.');
    return;
  }
  stopPreparing();
  show(stateOf());
  if (document.activeElement === box)
    core.tessilor_enter(calculator);
  // The box has not changed while it waited, so only the first of what waited is done to the
  // user's selection; the others follow the calculator's.
  for (const [index, operation] of pending.entries()) {
    if (errorBox.open)
      break;
    run(index === 0 ? selectionOf() : null, operation);
  }
  pending.length = 0;
  typeWhatTheBrowserWrote();
  performance.mark('tessilor-ready');
  if (document.activeElement !== box)
    box.focus();
}

// The browser's minimum font size draws the window's smallest text, the credits' 11 design
// pixels, larger than its place; the whole window is drawn in proportion to it instead, as
// far as the screen is wide.
const smallestText = document.getElementById('RxLabel9');
function followMinimumFontSize() {
  document.documentElement.style.removeProperty('--floor');
  const designed = 11 * (form.getBoundingClientRect().width / 380);
  const drawn = parseFloat(getComputedStyle(smallestText).fontSize);
  if (drawn > designed + 0.01)
    document.documentElement.style.setProperty('--floor', drawn / designed);
}
followMinimumFontSize();
window.addEventListener('resize', followMinimumFontSize);

// The box takes keys at once; what it is given before the calculator is ready waits for it.
box.readOnly = false;
box.focus();
performance.mark('tessilor-keys');
const preparing = document.getElementById('preparing');
const preparingTimer = setTimeout(() => { preparing.hidden = false; }, 300);
start();

// The offline copy is made once the page has loaded, so that it never competes with the
// page's own downloads. A copy that could not be made whole (a file the server lacks) is
// dropped by the browser, which tries again at the next visit; the page works without it.
// When a new version has taken over, the page says so.
if ('serviceWorker' in navigator) {
  const hadVersion = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadVersion)
      document.getElementById('update').hidden = false;
  });
  const notKeptOffline = () => { document.getElementById('notoffline').hidden = false; };
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('serviceworker.js').then((registration) => {
      registration.installing?.addEventListener('statechange', (event) => {
        if (event.target.state === 'redundant' && !registration.active)
          notKeptOffline();
      });
    }, notKeptOffline);
  });
  document.getElementById('updatenow').addEventListener('click', () => location.reload());
}
