// The header: a way back to the venue from a room, and whether the live
// connection to the server stands.

import { live } from './live.js';

const LINK_TEXT = { connecting: '正在连接…', up: '已连接', down: '已断开，正在重新连接…' };

export function mountHeader() {
  const link = document.querySelector('[data-test="link"]');
  const text = link.querySelector('.link-text');
  const show = (state) => {
    link.dataset.state = state;
    text.textContent = LINK_TEXT[state];
  };
  live.on('status', (up) => show(up ? 'up' : 'down'));
}

// Shows the back link everywhere but on the venue page itself.
export function placeHeader(page) {
  document.querySelector('[data-test="back"]').hidden = page === 'venue';
}
