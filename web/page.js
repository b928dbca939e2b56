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

// The input's own text and selection, as the calculator's rules need them.
function selectionOf() {
  const start = box.selectionStart ?? box.value.length;
  const end = box.selectionEnd ?? start;
  return box.selectionDirection === 'backward' ? [end, start] : [start, end];
}

// The calculator's state record: 32-bit fields, each text as a pointer and a length, the box's
// text in UTF-16 and the others in UTF-8.
function stateOf() {
  const at = core._tessilor_state(calculator) >> 2;
  const field = (index) => core.HEAP32[at + index];
  const utf8 = (index) => core.UTF8ToString(field(index), field(index + 1));
  return {
    text: core.UTF16ToString(field(0), field(1) * 2),
    cursor: field(2),
    anchor: field(3),
    results: [0, 1, 2].map((row) => core.UTF8ToString(field(4 + row), field(7 + row))),
    error: utf8(10),
    announcement: utf8(12),
  };
}

function show(state) {
  if (box.value !== state.text)
    box.value = state.text;
  const { anchor, cursor } = state;
  if (document.activeElement === box)
    box.setSelectionRange(Math.min(anchor, cursor), Math.max(anchor, cursor),
                          cursor < anchor ? 'backward' : 'forward');
  for (const [row, result] of results.entries()) {
    const shown = state.results[row];
    result.lastChild.textContent = shown;
    result.style.setProperty('--characters', Math.max(shown.length, 1));
  }
}

// The message quotes the user's text between the isolating marks U+2068 and U+2069, which the
// page draws as an isolated element instead.
function showErrorBox(message) {
  core._tessilor_close_error(calculator);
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
  if (!core || errorBox.open)
    return;
  const [anchor, cursor] = selectionOf();
  core._tessilor_select(calculator, anchor, cursor);
  const before = box.value;
  const resultsBefore = results.map((result) => result.lastChild.textContent);
  operation();
  const state = stateOf();
  show(state);
  if (state.error) {
    showErrorBox(state.error);
    return;
  }
  if (box.value !== before || state.results.some((text, row) => text !== resultsBefore[row]))
    announcement.textContent = state.announcement;
}

// Hands a text to the calculator, for the operation that reads it.
function input(text) {
  const pointer = core._tessilor_input(calculator, text.length);
  core.stringToUTF16(text, pointer, (text.length + 1) * 2);
  return text.length;
}

function type(text) {
  core._tessilor_type(calculator, input(text));
}

function replaceSelection(text) {
  const [anchor, cursor] = selectionOf();
  core._tessilor_replace(calculator, Math.min(anchor, cursor), Math.max(anchor, cursor),
                         input(text));
}

// The key map's names of the keys that write no character (KeyPress::Key), and of the
// modifiers.
const namedKeys = { Backspace: 1, Enter: 2, Escape: 3, Delete: 4, Dead: 5 };
const otherKey = 6;
const modifierBits = [['shiftKey', 1], ['ctrlKey', 2], ['altKey', 4], ['metaKey', 8]];
const altGraphBit = 16;

// The calculator decides what a key is to the box and takes it: a typed character, Delete's
// own edit, or nothing, which is the browser's. Moving the caret, Tab, Shift+Insert's paste
// and Ctrl+Insert's copy are the browser's.
box.addEventListener('keydown', (event) => {
  if (event.isComposing)
    return;
  const { key } = event;
  const character = key.length === 1 ? key.charCodeAt(0) : 0;
  const letter = /^[a-z]$/i.test(key) ? key.toUpperCase().charCodeAt(0) : 0;
  let modifiers = event.getModifierState?.('AltGraph') ? altGraphBit : 0;
  for (const [name, bit] of modifierBits)
    modifiers |= event[name] ? bit : 0;
  let taken = false;
  act(() => {
    taken = core._tessilor_key(calculator, character ? 0 : (namedKeys[key] ?? otherKey),
                               character, letter, modifiers) !== 0;
  });
  if (taken || (character && event.altKey) || key === 'Dead')
    event.preventDefault();
});

// Whatever else the browser would edit: an on-screen keyboard's keys, words and
// suggestions, the menu's and Shift+Insert's paste, drops, cut, undo and redo.
box.addEventListener('beforeinput', (event) => {
  if (event.inputType === 'insertCompositionText')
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
    act(() => core._tessilor_delete_forward(calculator));
    break;
  case 'deleteByCut':
  case 'deleteByDrag':
    act(() => core._tessilor_delete_selection(calculator));
    break;
  case 'historyUndo':
    act(() => core._tessilor_undo(calculator));
    break;
  case 'historyRedo':
    act(() => core._tessilor_redo(calculator));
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
  let head = 0;
  while (head < shown.length && head < written.length && shown[head] === written[head])
    ++head;
  let tail = 0;
  while (tail < shown.length - head && tail < written.length - head
         && shown[shown.length - 1 - tail] === written[written.length - 1 - tail])
    ++tail;
  const inserted = written.slice(head, written.length - tail);
  box.value = shown;
  box.setSelectionRange(head, shown.length - tail);
  act(() => (inserted ? type(inserted) : core._tessilor_delete_selection(calculator)));
}
box.addEventListener('compositionend', typeWhatTheBrowserWrote);
box.addEventListener('input', (event) => {
  if (!event.isComposing)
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
  core._tessilor_enter(calculator);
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
function failed(sentence) {
  loading.textContent = sentence;
  loading.hidden = false;
}

async function start() {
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
    const wasmBinary = await response.arrayBuffer();
    core = await TessilorCore({ wasmBinary });
    calculator = core._tessilor_create();
  } catch {
    failed('Tessilor не загрузился, потому что его файл пришёл повреждённым или не полностью:'
      + ' обновите страницу.');
    return;
  }
  box.readOnly = false;
  show(stateOf());
  performance.mark('tessilor-ready');
  if (document.activeElement !== box)
    box.focus();
}

if (typeof TessilorCore === 'function')
  start();
else
  failed('Tessilor не загрузился, потому что один из его файлов не пришёл: обновите страницу.');

if ('serviceWorker' in navigator)
  navigator.serviceWorker.register('serviceworker.js').catch(() => {});
