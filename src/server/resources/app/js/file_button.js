// A button that picks a .ktv file: a label around an invisible file input,
// so a finger, a keyboard and a test reach the same input. onFile(file)
// runs once per pick; the same file may be picked again.

import { h } from './dom.js';

export function fileButton(label, test, onFile) {
  const input = h('input', { type: 'file', accept: '.ktv', class: 'file-input', dataset: { test } });
  input.addEventListener('change', () => {
    const file = input.files[0];
    input.value = '';
    if (file) onFile(file);
  });
  return h('label', { class: 'button' }, input, label);
}
