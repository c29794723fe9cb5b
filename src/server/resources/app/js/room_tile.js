// One room as a tile of the venue page: its name, state (by colour and
// word), model, a mark when it differs from the standard preset, the
// progress of a read-back or operation, and the system's message while
// offline. A tile is redrawn only when its own room changes.

import { h } from './dom.js';

export const STATE_WORDS = { online: '在线', offline: '离线', busy: '忙', connecting: '连接中' };

function roomHash(name) {
  return `#/room/${encodeURIComponent(name)}`;
}

// select: null outside the selection mode, else {picked: bool, toggle(name)}.
export function drawTile(tile, room, select) {
  const { name, state, model, message, progress, drift } = room;
  tile.className = `tile state-${state}`;
  tile.dataset.state = state;
  tile.dataset.picked = select?.picked ? 'true' : 'false';
  const steps = progress ? `${progress.step}/${progress.of}` : '';
  const link = h('a', { class: 'tile-main', href: roomHash(name) },
    h('span', { class: 'tile-name' }, name),
    h('span', { class: 'tile-state' }, h('span', { class: 'dot' }), STATE_WORDS[state] ?? state, steps && ` ${steps}`),
    h('span', { class: 'tile-tags' },
      model && h('span', { class: 'tile-model' }, `型号 ${model}`),
      drift === true && h('span', { class: 'tile-drift', dataset: { test: 'drift-mark' }, title: '与标准预设不同' }, '≠ 标准')),
    progress && h('progress', { max: progress.of, value: progress.step, 'aria-label': '进度' }),
    state === 'offline' && message && h('span', { class: 'tile-message', title: message }, message));
  if (!select) {
    tile.replaceChildren(link);
    return;
  }
  link.addEventListener('click', (event) => {
    event.preventDefault();
    select.toggle(name);
  });
  const pick = h('input', {
    type: 'checkbox', class: 'pick', 'aria-label': `选择 ${name}`, checked: select.picked,
    dataset: { test: 'pick' }, onchange: () => select.toggle(name),
  });
  tile.replaceChildren(link, pick);
}

export function makeTile(room, select) {
  const tile = h('div', { dataset: { test: 'tile', room: room.name } });
  drawTile(tile, room, select);
  return tile;
}
