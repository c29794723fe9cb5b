// A room's memory and presets: store to and recall from the processor's
// ten modes, the room's preset file out and in, and whole-processor
// backups. While the room is busy (an operation of anyone's runs) or not
// online, the buttons are off and the room's state is shown.

import { h, clear } from './dom.js';
import { api, roomPath } from './api.js';
import { ask } from './ask.js';
import { fileButton } from './file_button.js';
import { store } from './store.js';
import { toast } from './toast.js';
import { STATE_WORDS } from './room_tile.js';

const MODES = Array.from({ length: 10 }, (_, i) => i + 1);
let lastMode = 1;  // the mode chosen last, in any room

// "2026-12-13T20:27:35+0000" in the browser's time: "2026-12-13 20:27:35".
function localDate(text) {
  const date = new Date(String(text).replace(/([+-]\d\d)(\d\d)$/, '$1:$2'));
  if (Number.isNaN(date.getTime())) return text;
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())} `
    + `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

function modesCard(room) {
  const mode = h('select', {
    id: 'memory-mode', dataset: { test: 'mode' }, value: String(lastMode),
    onchange: () => { lastMode = Number(mode.value); },
  }, MODES.map((m) => h('option', { value: String(m) }, `模式 ${m}`)));
  const said = h('p', { class: 'hint', dataset: { test: 'memory-message' }, 'aria-live': 'polite' });
  const tell = (text) => {
    said.textContent = text;
    toast(text, 'ok');
  };
  const storeMode = () => {
    const m = Number(mode.value);
    room.run(() => api(room.path('/store'), { method: 'POST', json: { mode: m } }), (data) => tell(data.message));
  };
  const recallMode = async () => {
    const m = Number(mode.value);
    if (!await ask(`调用模式 ${m}？房间 ${room.name} 当前的数据将被模式 ${m} 的数据替换。`, '调用')) return;
    room.run(() => api(room.path('/recall'), { method: 'POST', json: { mode: m } }), () => tell(`已调用模式 ${m}`));
  };
  return h('section', { class: 'card memory-modes' },
    h('h3', {}, '存储模式'),
    h('div', { class: 'memory-row' },
      h('label', { for: 'memory-mode', class: 'visually-hidden' }, '模式'),
      mode,
      h('button', { class: 'button primary', type: 'button', dataset: { test: 'store' }, onclick: storeMode }, '保存到模式'),
      h('button', { class: 'button', type: 'button', dataset: { test: 'recall' }, onclick: recallMode }, '调用模式')),
    said);
}

function fileCard(room) {
  const upload = async (file) => {
    if (!await ask(`将预设文件「${file.name}」导入房间 ${room.name}？房间当前的数据将被替换。`, '导入')) return;
    room.run(() => api(room.path('/preset'), {
      method: 'PUT', body: file, headers: { 'Content-Type': 'application/octet-stream' },
    }), () => toast(`已导入「${file.name}」`, 'ok'));
  };
  return h('section', { class: 'card memory-file' },
    h('h3', {}, '预设文件'),
    h('p', { class: 'hint' }, '.ktv 文件，与编辑器的“保存参数到电脑”相同。'),
    h('div', { class: 'buttons' },
      h('a', { class: 'button', href: room.path('/preset'), download: true, dataset: { test: 'download' } }, '下载预设文件'),
      fileButton('导入预设文件…', 'upload', upload)));
}

function backupsCard(room) {
  const list = h('ul', { class: 'backup-list', dataset: { test: 'backups' } });
  const restore = async (backup) => {
    const when = localDate(backup.date);
    if (!await ask(`用 ${when} 的备份（型号 ${backup.model}）恢复房间 ${room.name}？处理器的当前数据和十个模式都将被替换。`, '恢复')) return;
    room.run(() => api(room.path('/restore'), { method: 'POST', json: { backup: backup.id } }),
      () => toast(`已恢复 ${when} 的备份`, 'ok'));
  };
  const row = (backup) => h('li', { dataset: { test: 'backup-row', id: backup.id } },
    h('span', { class: 'backup-date' }, localDate(backup.date)),
    h('span', { class: 'backup-model' }, `型号 ${backup.model}`),
    h('button', { class: 'button', type: 'button', dataset: { test: 'restore' }, onclick: () => restore(backup) }, '恢复'));
  const refresh = async () => {
    const r = await api(room.path('/backups'));
    clear(list);
    if (!r.ok) list.append(h('li', { class: 'hint' }, r.error));
    else if (!r.data.backups.length) list.append(h('li', { class: 'hint' }, '还没有备份'));
    else list.append(...r.data.backups.map(row));
    room.update();
  };
  const backupNow = () => room.run(() => api(room.path('/backup'), { method: 'POST' }), async (data) => {
    toast(`已备份（${data.backup}）`, 'ok');
    await refresh();
  });
  refresh();
  return h('section', { class: 'card memory-backups' },
    h('div', { class: 'memory-head' },
      h('h3', {}, '备份'),
      h('button', { class: 'button', type: 'button', dataset: { test: 'backup' }, onclick: backupNow }, '立即备份')),
    h('p', { class: 'hint' }, '备份整个处理器：当前数据、十个模式和处理器设置。'),
    list);
}

// Why nothing can be done now, with the progress of what runs; empty
// while the room is online.
function showState(box, room) {
  clear(box).hidden = room?.state === 'online';
  if (!room) return box.append(h('p', {}, '正在读取房间…'));
  if (box.hidden) return;
  const steps = room.progress ? `（${room.progress.step}/${room.progress.of}）` : '';
  const what = room.state === 'busy' ? '房间忙，正在执行操作' : `房间${STATE_WORDS[room.state] ?? room.state}`;
  box.append(h('p', {}, what + steps));
  if (room.progress) box.append(h('progress', { max: room.progress.of, value: room.progress.step }));
  if (room.state === 'offline' && room.message) box.append(h('p', { class: 'hint' }, room.message));
}

export function renderMemory(el, roomName) {
  const state = h('div', { class: 'memory-state', dataset: { test: 'room-state' }, 'aria-live': 'polite' });
  const room = {
    name: roomName,
    path: (tail) => roomPath(roomName, tail),
    working: false,  // a request of this page is under way
    // Runs one request with every control off; its refusal as a toast.
    async run(request, done) {
      room.working = true;
      room.update();
      try {
        const r = await request();
        if (r.ok) await done(r.data);
        else toast(r.error, 'error');
      } finally {
        room.working = false;
        room.update();
      }
    },
    update() {
      const summary = store.room(roomName)?.room;
      const off = room.working || summary?.state !== 'online';
      for (const c of root.querySelectorAll('button, select, input')) c.disabled = off;
      for (const c of root.querySelectorAll('a.button, label.button')) c.setAttribute('aria-disabled', String(off));
      showState(state, summary);
    },
  };
  const root = h('div', { class: 'memory' }, state);
  root.append(h('div', { class: 'memory-grid' }, modesCard(room), fileCard(room), backupsCard(room)));
  el.append(root);
  room.update();
  return store.subscribe((kind, name) => {
    if (kind === 'venue' || name === roomName) room.update();
  });
}
