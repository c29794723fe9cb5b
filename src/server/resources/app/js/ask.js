// A confirmation in the page (a modal <dialog>), resolving true when the
// user confirms. Used before anything that overwrites a processor's data.

import { h } from './dom.js';

export function ask(text, okLabel = '确定') {
  const dialog = h('dialog', { class: 'ask', dataset: { test: 'confirm' } },
    h('form', { method: 'dialog' },
      h('p', {}, text),
      h('div', { class: 'buttons' },
        h('button', { value: '', class: 'button', dataset: { test: 'confirm-cancel' } }, '取消'),
        h('button', { value: 'ok', class: 'button primary', dataset: { test: 'confirm-ok' } }, okLabel))));
  document.body.append(dialog);
  dialog.showModal();
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue === 'ok');
    });
  });
}
