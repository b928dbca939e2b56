'use strict';
// Connects the page's elements to the calculator compiled to WebAssembly: what the user does
// to the rating input goes to the calculator's rules, and the input, the results, the
// announcement and the error box show what it answers. Nothing edits the input around it.

const box = document.getElementById('VrNumEdit1');
const form = document.getElementById('Form1');
const results = ['RxLabel6', 'RxLabel7', 'RxLabel8'].map((id) => document.getElementById(id));
const teams = ['2 v 2', '3 v 3', '5 v 5'];
const announcement = document.getElementById('announcement');
const errorBox = document.getElementById('errorbox');
const errorText = document.getElementById('errortext');
const loading = document.getElementById('loading');

const backspace = 8;
const enter = 13;
const escape = 27;

let core = null;
// Whether the focus is coming back to the box rather than entering it.
let returning = false;

// The input's own text and selection, as the calculator's rules need them.
function selectionOf() {
  const start = box.selectionStart ?? box.value.length;
  const end = box.selectionEnd ?? start;
  return box.selectionDirection === 'backward' ? [end, start] : [start, end];
}

function coreText(pointer, length) {
  return core.UTF16ToString(pointer, length * 2);
}

function show() {
  const text = coreText(core._tessilor_text(), core._tessilor_text_length());
  if (box.value !== text)
    box.value = text;
  const anchor = core._tessilor_anchor();
  const cursor = core._tessilor_cursor();
  if (document.activeElement === box)
    box.setSelectionRange(Math.min(anchor, cursor), Math.max(anchor, cursor),
                          cursor < anchor ? 'backward' : 'forward');
  for (const [row, result] of results.entries()) {
    const shown = coreText(core._tessilor_result(row), core._tessilor_result_length(row));
    result.lastChild.textContent = shown;
    result.style.setProperty('--characters', Math.max(shown.length, 1));
  }
}

// A character, as the written form of the desktop's "<U+XXXX>", where it would act or hide
// instead of showing.
function visible(text) {
  return text.replace(/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Zs}]/gu, (character) => character === ' '
    ? character
    : `<U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);
}

function showErrorBox() {
  const message = coreText(core._tessilor_error(), core._tessilor_error_length());
  const quoteStart = core._tessilor_error_quote_start();
  const quoteEnd = core._tessilor_error_quote_end();
  core._tessilor_clear_error();
  // The user's text is isolated, so that neither its direction nor a mark in it reorders
  // the sentence.
  const quoted = document.createElement('bdi');
  quoted.textContent = visible(message.slice(quoteStart, quoteEnd));
  errorText.replaceChildren(message.slice(0, quoteStart), quoted, message.slice(quoteEnd));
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
  core._tessilor_select(anchor, cursor);
  const before = box.value;
  const resultsBefore = results.map((result) => result.lastChild.textContent);
  operation();
  show();
  if (core._tessilor_has_error()) {
    showErrorBox();
    return;
  }
  const shown = results.map((result) => result.lastChild.textContent);
  if (box.value !== before || shown.some((text, row) => text !== resultsBefore[row]))
    announcement.textContent = shown.map((text, row) => `${teams[row]}: ${text}`).join(', ');
}

function type(text) {
  for (const character of text) {
    for (let unit = 0; unit < character.length; ++unit)
      core._tessilor_type(character.charCodeAt(unit));
    if (core._tessilor_has_error())
      return;
  }
}

function replaceSelection(text) {
  const [anchor, cursor] = selectionOf();
  const pointer = core._tessilor_input(text.length);
  core.stringToUTF16(text, pointer, (text.length + 1) * 2);
  core._tessilor_replace(Math.min(anchor, cursor), Math.max(anchor, cursor), text.length);
}

// Keys as the desktop's box receives them: printable characters, Backspace, Enter, Esc and
// Ctrl+letter as typed characters (so Ctrl+V pastes nothing); Delete as an edit of its own.
// Moving the caret, Tab, Shift+Insert's paste and Ctrl+Insert's copy are the browser's.
box.addEventListener('keydown', (event) => {
  if (event.isComposing)
    return;
  const { key } = event;
  const control = event.ctrlKey || event.metaKey;
  let typed = null;
  if (key.length === 1 && !control && !event.altKey)
    typed = key;
  else if (key.length === 1 && control && !event.altKey && /^[a-z]$/i.test(key))
    typed = String.fromCharCode(key.toUpperCase().charCodeAt(0) - 64);
  else if (key === 'Backspace' && !control && !event.altKey)
    typed = String.fromCharCode(backspace);
  else if (key === 'Enter')
    typed = String.fromCharCode(enter);
  else if (key === 'Escape')
    typed = String.fromCharCode(escape);
  if (typed !== null) {
    event.preventDefault();
    act(() => type(typed));
  } else if (key === 'Delete' && !event.shiftKey && !control) {
    event.preventDefault();
    act(() => core._tessilor_delete_forward());
  } else if ((key.length === 1 && event.altKey) || key === 'Dead') {
    event.preventDefault();
  }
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
    act(() => core._tessilor_delete_forward());
    break;
  case 'deleteByCut':
  case 'deleteByDrag':
    act(() => core._tessilor_delete_selection());
    break;
  case 'historyUndo':
    act(() => core._tessilor_undo());
    break;
  case 'historyRedo':
    act(() => core._tessilor_redo());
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
  const shown = coreText(core._tessilor_text(), core._tessilor_text_length());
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
  act(() => (inserted ? type(inserted) : core._tessilor_delete_selection()));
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
  core._tessilor_enter();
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
  } catch {
    failed('Tessilor не загрузился, потому что его файл пришёл повреждённым или не полностью:'
      + ' обновите страницу.');
    return;
  }
  box.readOnly = false;
  show();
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
