// What is done to many rooms at once: push the standard preset or a preset
// file, back every room up, and list how each room differs from the
// standard. Each room's outcome is listed (成功, or the error).

import { h, clear } from './dom.js';
import { api } from './api.js';
import { ask } from './ask.js';
import { toast } from './toast.js';

const NO_STANDARD = '场所没有标准预设';

// A venue request's query naming the rooms; none names every room.
function roomQuery(names) {
  return names ? `?${names.map((n) => `room=${encodeURIComponent(n)}`).join('&')}` : '';
}

// target() → {names: [NAME] | null (every room), count}. Returns the
// buttons, the line naming the rooms a push goes to, the outcome's area,
// and update() to call when the target changes.
export function venueActions(target) {
  const results = h('section', { class: 'results card', dataset: { test: 'results' }, hidden: true, 'aria-live': 'polite' });
  const targetText = h('p', { class: 'hint', dataset: { test: 'target' } });
  let running = false;

  const showResults = (title, rows) => {
    clear(results).hidden = false;
    results.append(
      h('div', { class: 'results-head' },
        h('h3', {}, title),
        h('button', { class: 'button', type: 'button', onclick: () => { results.hidden = true; } }, '关闭')),
      rows);
    results.scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  };

  const outcome = (title, list) => {
    const failed = list.filter((r) => r.status !== 200).length;
    const summary = failed ? `${title}：${list.length - failed} 个成功，${failed} 个失败` : `${title}：全部成功（${list.length} 个房间）`;
    toast(summary, failed ? 'error' : 'ok');
    showResults(summary, h('ul', { class: 'result-list' }, list.map((r) => h('li', {
      class: r.status === 200 ? 'ok' : 'failed', dataset: { test: 'result', room: r.name },
    }, h('span', { class: 'result-room' }, r.name),
      h('span', { class: 'result-text' }, r.status === 200 ? (r.backup ? `成功（备份 ${r.backup}）` : '成功') : (r.error || `失败（${r.status}）`))))));
  };

  // Runs one request with the buttons off; shows its refusal as a toast,
  // in our words where `refusals` has them for its status.
  const run = async (title, request, onDone, refusals = {}) => {
    if (running) return;
    running = true;
    update();
    showResults(`${title}…`, h('p', { class: 'hint' }, '请稍候，正在等待每个房间的结果。'));
    try {
      const r = await request();
      if (r.ok) return onDone(r.data);
      results.hidden = true;
      toast(refusals[r.status] ?? r.error, 'error');
    } finally {
      running = false;
      update();
    }
  };

  const pushStandard = async () => {
    const { names, count } = target();
    if (!await ask(`将标准预设推送到 ${count} 个房间？`, '推送')) return;
    run('推送标准预设', () => api(`/api/venue/standard${roomQuery(names)}`, { method: 'POST' }),
      (data) => outcome('推送标准预设', data.rooms), { 409: NO_STANDARD });
  };

  const fileInput = h('input', { type: 'file', accept: '.ktv', class: 'file-input', dataset: { test: 'push-file' } });
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    fileInput.value = '';  // the same file may be chosen again
    if (!file) return;
    const { names, count } = target();
    if (!await ask(`将预设文件「${file.name}」推送到 ${count} 个房间？`, '推送')) return;
    run('推送预设文件', () => api(`/api/venue/import${roomQuery(names)}`, {
      method: 'POST', body: file, headers: { 'Content-Type': 'application/octet-stream' },
    }), (data) => outcome('推送预设文件', data.rooms));
  });

  const backupAll = () => run('全部备份', () => api('/api/venue/backup', { method: 'POST' }),
    (data) => outcome('全部备份', data.rooms));

  const drift = () => run('差异报告', () => api('/api/venue/drift'), (data) => showDrift(data.rooms), { 409: NO_STANDARD });

  const showDrift = (rooms) => {
    const differing = rooms.filter((r) => r.differences.length);
    showResults(differing.length ? `差异报告：${differing.length} 个房间与标准预设不同` : '差异报告：所有在线房间都与标准预设一致',
      h('ul', { class: 'result-list' }, rooms.map((r) => h('li', {
        class: r.differences.length ? 'failed' : 'ok', dataset: { test: 'result', room: r.name },
      }, h('span', { class: 'result-room' }, r.name),
        r.differences.length
          ? h('ul', { class: 'drift-lines' }, r.differences.map((line) => h('li', {}, line)))
          : h('span', { class: 'result-text' }, '与标准一致')))));
  };

  const buttons = [
    h('button', { class: 'button', type: 'button', onclick: pushStandard, dataset: { test: 'push-standard' } }, '推送标准预设'),
    h('label', { class: 'button' }, fileInput, '推送预设文件…'),
    h('button', { class: 'button', type: 'button', onclick: backupAll, dataset: { test: 'backup-all' } }, '全部备份'),
    h('button', { class: 'button', type: 'button', onclick: drift, dataset: { test: 'drift' } }, '差异报告'),
  ];

  // Enables what can run now and says which rooms a push goes to.
  function update() {
    const { names, count } = target();
    const none = count === 0;
    targetText.textContent = !names ? `推送对象：全部 ${count} 个房间`
      : none ? '请勾选要推送的房间' : `推送对象：已选 ${count} 个房间`;
    buttons[0].disabled = running || none;
    fileInput.disabled = running || none;
    buttons[1].setAttribute('aria-disabled', String(running || none));
    buttons[2].disabled = running;
    buttons[3].disabled = running;
  }

  update();
  return {
    buttons: h('div', { class: 'action-buttons' }, buttons),
    targetText,
    results,
    update,
  };
}
