// The token page: a browser logs in once and gets a session cookie; then
// the user goes back to where the server first refused them.

import { h } from './dom.js';
import { api } from './api.js';
import { live } from './live.js';
import { store } from './store.js';
import { toast } from './toast.js';

const BACK_KEY = 'kavel.back';

// Sends the user to the token page, remembering where they were.
export function askLogin() {
  if (location.hash.startsWith('#/login')) return;
  sessionStorage.setItem(BACK_KEY, location.hash || '#/');
  location.hash = '#/login';
}

function goBack() {
  const back = sessionStorage.getItem(BACK_KEY) || '#/';
  sessionStorage.removeItem(BACK_KEY);
  location.hash = back;
}

export function render(main) {
  let countdown = null;
  const token = h('input', {
    type: 'password', id: 'token', name: 'token', autocomplete: 'current-password',
    enterkeyhint: 'go', dataset: { test: 'token' },
  });
  const button = h('button', { class: 'button primary', type: 'submit', dataset: { test: 'login' } }, '登录');
  const message = h('p', { class: 'form-error', role: 'alert', dataset: { test: 'login-error' } });

  const say = (text) => { message.textContent = text; };
  const waitFor = (seconds) => {
    clearInterval(countdown);
    button.disabled = true;
    let left = seconds;
    const tick = () => {
      if (left <= 0) {
        clearInterval(countdown);
        button.disabled = false;
        say('');
        return;
      }
      say(`尝试次数过多，请 ${left} 秒后再试`);
      left -= 1;
    };
    tick();
    countdown = setInterval(tick, 1000);
  };

  const submit = async (event) => {
    event.preventDefault();
    if (!token.value) return say('请输入令牌');
    button.disabled = true;
    say('');
    const r = await api('/api/login', { method: 'POST', json: { token: token.value } });
    button.disabled = false;
    if (r.ok) {
      if (r.data?.session === false) toast('此服务器不需要令牌', 'info');
      live.start();
      store.fetchRooms();
      return goBack();
    }
    if (r.status === 401) return say('令牌错误');
    if (r.status === 429) return waitFor(Number(r.headers.get('Retry-After')) || 1);
    say(r.error);
  };

  main.append(h('form', { class: 'card login', onsubmit: submit },
    h('h2', {}, '登录'),
    h('p', { class: 'hint' }, '此场所服务器需要令牌：见服务器启动时的输出（', h('code', {}, 'journalctl -u kavel-venue'), '）或它的令牌文件。'),
    // A fixed user name, so that a browser can keep the token for this server.
    h('input', {
      type: 'text', name: 'username', autocomplete: 'username', value: 'kavel-venue',
      class: 'visually-hidden', tabindex: '-1', 'aria-hidden': 'true', readonly: true,
    }),
    h('label', { for: 'token' }, '令牌'),
    token,
    message,
    button));
  token.focus();
  return () => clearInterval(countdown);
}
