// The app's start: the live socket, the venue's store, the header, and the
// router from the address's hash to a page module.
//   #/                  the venue
//   #/login             the token
//   #/room/NAME[/TAB]   a room; TAB 0..4 (its panels) or mem (memory & presets)
// A page module exports render(main, params) and returns its cleanup.

import { clear, h } from './dom.js';
import { catalogue, onUnauthorized } from './api.js';
import { live } from './live.js';
import { store } from './store.js';
import { mountHeader, placeHeader } from './header.js';
import { askLogin } from './login_page.js';

const pages = {
  venue: () => import('./venue_page.js'),
  login: () => import('./login_page.js'),
  room: () => import('./room_page.js'),
};

function decode(part) {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

function route(hash) {
  const [page, name, tab] = hash.replace(/^#\/?/, '').split('/').map(decode);
  if (page === 'login') return { page: 'login', params: {} };
  if (page === 'room' && name) return { page: 'room', params: { room: name, tab: tab || '0' } };
  return { page: 'venue', params: {} };
}

const main = document.getElementById('page');
let cleanup = null;
let shown = 0;

async function show() {
  const turn = ++shown;
  const { page, params } = route(location.hash);
  placeHeader(page);
  // A room's page needs the catalogue and the room: ask for them while its module loads.
  if (page === 'room') {
    catalogue().catch(() => {});
    store.loadRoom(params.room);
  }
  let module;
  try {
    module = await pages[page]();
  } catch (e) {
    console.error(e);
    module = { render: (el) => el.append(h('p', { class: 'notice error' }, '页面加载失败，请刷新重试。')) };
  }
  if (turn !== shown) return;  // another hash came meanwhile
  cleanup?.();
  cleanup = null;
  clear(main);
  window.scrollTo(0, 0);
  cleanup = module.render(main, params) ?? null;
}

// The socket's upgrade cannot say 401 to a page: when it fails, a plain
// request tells whether a login is needed (and shows the rooms meanwhile).
let lastCheck = 0;
function checkAccess() {
  if (Date.now() - lastCheck < 4000) return;
  lastCheck = Date.now();
  store.fetchRooms();
}

onUnauthorized(askLogin);
mountHeader();
live.on('status', (up) => { if (!up) checkAccess(); });
window.addEventListener('hashchange', show);
live.start();
checkAccess();
show();
