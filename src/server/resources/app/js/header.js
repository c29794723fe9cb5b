// The header: a way back to the venue from a room, and whether the live
// connection to the server stands (on the token page, that there is no
// session yet rather than a loss).

import { live } from './live.js';

const LINK_TEXT = {
  connecting: '正在连接…', up: '已连接', down: '已断开，正在重新连接…', login: '未登录',
};

let page = 'venue';
let up = null;  // null until the socket first opens or fails

function showLink() {
  const link = document.querySelector('[data-test="link"]');
  const state = up ? 'up' : page === 'login' ? 'login' : up === false ? 'down' : 'connecting';
  link.dataset.state = state;
  link.querySelector('.link-text').textContent = LINK_TEXT[state];
}

export function mountHeader() {
  live.on('status', (open) => {
    up = open;
    showLink();
  });
}

// The back link shows in a room; the venue and the token page have none.
export function placeHeader(pageName) {
  page = pageName;
  document.querySelector('[data-test="back"]').hidden = page !== 'room';
  showLink();
}
