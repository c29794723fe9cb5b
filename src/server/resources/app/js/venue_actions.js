// What is done to many rooms at once: push the standard preset or a preset
// file, back every room up, and list how each room differs from the
// standard. Each room's outcome is listed (成功, or the error).

import { h, clear } from './dom.js';
import { api } from './api.js';
import { ask } from './ask.js';
import { fileButton } from './file_button.js';
import { refusal } from './refusal.js';
import { toast } from './toast.js';

const NO_STANDARD = '场所没有标准预设';

// A venue request's query naming the rooms; none names every room.
function roomQuery(names) {
  return names ? `?${names.map((n) => `room=${encodeURIComponent(n)}`).join('&')}` : '';
}

function resultRow(name, ok, ...what) {
  return h('li', { class: ok ? 'ok' : 'failed', dataset: { test: 'result', room: name } },
    h('span', { class: 'result-room' }, name), what);
}

// [{name, status, error?, backup?}] → {summary, list, kind (of toast)}
function outcomeOf(title, rooms) {
  const failed = rooms.filter((r) => r.status !== 200).length;
  const summary = failed ? `${title}：${rooms.length - failed} 个成功，${failed} 个失败`
    : `${title}：全部成功（${rooms.length} 个房间）`;
  const text = (r) => (r.status !== 200 ? refusal(r.status, r.error || `失败（${r.status}）`) : r.backup ? `成功（备份 ${r.backup}）` : '成功');
  const list = h('ul', { class: 'result-list' },
    rooms.map((r) => resultRow(r.name, r.status === 200, h('span', { class: 'result-text' }, text(r)))));
  return { summary, list, kind: failed ? 'error' : 'ok' };
}

// [{name, differences: [LINE]}] → {summary, list, kind}
function driftOf(rooms) {
  const differing = rooms.filter((r) => r.differences.length).length;
  const summary = differing ? `差异报告：${differing} 个房间与标准预设不同` : '差异报告：所有在线房间都与标准预设一致';
  const list = h('ul', { class: 'result-list' }, rooms.map((r) => resultRow(r.name, !r.differences.length,
    r.differences.length
      ? h('ul', { class: 'drift-lines' }, r.differences.map((line) => h('li', {}, line)))
      : h('span', { class: 'result-text' }, '与标准一致'))));
  return { summary, list, kind: 'info' };
}

// target() → {names: [NAME] | null (every room), count}. Returns the
// buttons, the line naming the rooms a push goes to, the outcomes' area,
// and update() to call when the target changes.
export function venueActions(target) {
  const results = h('section', { class: 'results card', dataset: { test: 'results' }, hidden: true, 'aria-live': 'polite' });
  const targetText = h('p', { class: 'hint', dataset: { test: 'target' } });
  let running = false;

  const show = (title, body) => {
    clear(results).hidden = false;
    results.append(h('div', { class: 'results-head' }, h('h3', {}, title),
      h('button', { class: 'button', type: 'button', onclick: () => { results.hidden = true; } }, '关闭')), body);
    results.scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  };

  // Runs one request with the buttons off and lists its outcome; a refusal
  // of the whole request is a toast, in our words where `refusals` has them.
  const run = async (title, request, describe, refusals = {}) => {
    if (running) return;
    running = true;
    update();
    show(`${title}…`, h('p', { class: 'hint' }, '请稍候，正在等待每个房间的结果。'));
    try {
      const r = await request();
      if (!r.ok) {
        results.hidden = true;
        return toast(refusals[r.status] ?? r.error, 'error');
      }
      const { summary, list, kind } = describe(r.data.rooms);
      show(summary, list);
      toast(summary, kind);
    } finally {
      running = false;
      update();
    }
  };

  const push = async (title, question, path, init) => {
    const { names, count } = target();
    if (!await ask(question(count), '推送')) return;
    run(title, () => api(`${path}${roomQuery(names)}`, { method: 'POST', ...init }),
      (rooms) => outcomeOf(title, rooms), { 409: NO_STANDARD });
  };
  const pushStandard = () => push('推送标准预设', (n) => `将标准预设推送到 ${n} 个房间？`, '/api/venue/standard');
  const pushFile = (file) => push('推送预设文件', (n) => `将预设文件「${file.name}」推送到 ${n} 个房间？`,
    '/api/venue/import', { body: file, headers: { 'Content-Type': 'application/octet-stream' } });
  const backupAll = () => run('全部备份', () => api('/api/venue/backup', { method: 'POST' }),
    (rooms) => outcomeOf('全部备份', rooms));
  const drift = () => run('差异报告', () => api('/api/venue/drift'), driftOf, { 409: NO_STANDARD });

  const button = (label, test, onclick) => h('button', { class: 'button', type: 'button', dataset: { test }, onclick }, label);
  const pushes = [button('推送标准预设', 'push-standard', pushStandard), fileButton('推送预设文件…', 'push-file', pushFile)];
  const others = [button('全部备份', 'backup-all', backupAll), button('差异报告', 'drift', drift)];

  // Enables what can run now and says which rooms a push goes to.
  function update() {
    const { names, count } = target();
    targetText.textContent = !names ? `推送对象：全部 ${count} 个房间`
      : count ? `推送对象：已选 ${count} 个房间` : '请勾选要推送的房间';
    for (const el of pushes) enable(el, !running && count > 0);
    for (const el of others) enable(el, !running);
  }

  update();
  return { buttons: h('div', { class: 'action-buttons' }, pushes, others), targetText, results, update };
}

// A button, or a label around a file input, on or off.
function enable(el, on) {
  const control = el.matches('label') ? el.querySelector('input') : el;
  control.disabled = !on;
  if (control !== el) el.setAttribute('aria-disabled', String(!on));
}
