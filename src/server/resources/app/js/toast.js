// Short messages at the bottom of the screen, read out by screen readers.
// Errors stay longer, and any message goes at a tap.

import { h } from './dom.js';

const SHOWN_MS = { info: 4000, ok: 4000, error: 8000 };
const MAX_SHOWN = 3;

let area = null;

function toasts() {
  if (!area?.isConnected) {
    area = h('div', { class: 'toasts', 'aria-live': 'polite' });
    document.body.append(area);
  }
  return area;
}

export function toast(text, kind = 'info') {
  const el = h('div', {
    class: `toast toast-${kind}`,
    role: kind === 'error' ? 'alert' : 'status',
    dataset: { test: 'toast', kind },
    onclick: () => el.remove(),
  }, text);
  const box = toasts();
  box.append(el);
  while (box.children.length > MAX_SHOWN) box.firstElementChild.remove();
  setTimeout(() => el.remove(), SHOWN_MS[kind] ?? SHOWN_MS.info);
}
