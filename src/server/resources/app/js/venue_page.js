// The venue page: every room as a tile, found by name or state, and the
// actions on many rooms. Tiles follow the store; a room's change redraws
// its own tile only, so 200 rooms stay quick.

import { h, clear } from './dom.js';
import { store } from './store.js';
import { drawTile, makeTile, STATE_WORDS } from './room_tile.js';
import { venueActions } from './venue_actions.js';

const FILTERS = [['all', '全部'], ...Object.entries(STATE_WORDS)];

export function render(main) {
  const tiles = new Map();   // name → tile element
  const picked = new Set();  // names ticked in the selection mode
  let selecting = false;
  let stateFilter = 'all';

  const search = h('input', {
    type: 'search', placeholder: '搜索房间', 'aria-label': '搜索房间', enterkeyhint: 'search',
    dataset: { test: 'filter' }, oninput: () => filterAll(),
  });
  const chips = FILTERS.map(([state, word]) => h('button', {
    class: 'chip', type: 'button', 'aria-pressed': String(state === stateFilter),
    dataset: { test: 'state-filter', state, word }, onclick: () => chooseState(state),
  }, word));
  const grid = h('div', { class: 'tiles', dataset: { test: 'tiles' } });
  const empty = h('p', { class: 'notice', hidden: true }, '没有符合条件的房间');
  const visible = () => [...tiles].filter(([, tile]) => !tile.hidden).map(([name]) => name);
  const pickBar = h('div', { class: 'pick-bar', hidden: true },
    h('button', { class: 'button', type: 'button', onclick: () => pickAll(visible(), true) }, '全选'),
    h('button', { class: 'button', type: 'button', onclick: () => pickAll([...picked], false) }, '清除'));
  const selectButton = h('button', {
    class: 'button', type: 'button', 'aria-pressed': 'false', dataset: { test: 'select-mode' },
    onclick: () => setSelecting(!selecting),
  }, '选择房间');
  const actions = venueActions(() => {
    const names = selecting ? [...picked] : null;
    return { names, count: names ? names.length : store.rooms.size };
  });

  const selection = (name) => selecting && { picked: picked.has(name), toggle };
  function toggle(name) {
    if (!picked.delete(name)) picked.add(name);
    redraw(name);
    showPicked();
  }

  function redraw(name) {
    const tile = tiles.get(name);
    const entry = store.room(name);
    if (!tile || !entry) return;
    drawTile(tile, entry.room, selection(name));
    tile.hidden = !matches(entry.room);
  }

  function matches(room) {
    const text = search.value.trim().toLowerCase();
    return (stateFilter === 'all' || room.state === stateFilter) && (!text || room.name.toLowerCase().includes(text));
  }

  function filterAll() {
    for (const [name, tile] of tiles) tile.hidden = !matches(store.room(name).room);
    showEmpty();
  }

  function showEmpty() {
    empty.hidden = !store.ready || [...tiles.values()].some((tile) => !tile.hidden);
  }

  function chooseState(state) {
    stateFilter = state;
    for (const chip of chips) chip.setAttribute('aria-pressed', String(chip.dataset.state === state));
    filterAll();
  }

  function countStates() {
    const counts = { all: store.rooms.size };
    for (const { room } of store.rooms.values()) counts[room.state] = (counts[room.state] ?? 0) + 1;
    for (const chip of chips) chip.textContent = `${chip.dataset.word} ${counts[chip.dataset.state] ?? 0}`;
  }

  // Leaving the selection mode forgets the picks: a push then goes to
  // every room, and says so.
  function setSelecting(on) {
    selecting = on;
    if (!on) picked.clear();
    selectButton.setAttribute('aria-pressed', String(on));
    selectButton.textContent = on ? '取消选择' : '选择房间';
    grid.classList.toggle('selecting', on);
    for (const name of tiles.keys()) redraw(name);
    showPicked();
  }

  function showPicked() {
    pickBar.hidden = !selecting;
    actions.update();
  }

  function pickAll(names, on) {
    for (const name of names) {
      if (on) picked.add(name); else picked.delete(name);
      redraw(name);
    }
    showPicked();
  }

  function drawAll() {
    clear(grid);
    tiles.clear();
    for (const name of [...picked]) if (!store.room(name)) picked.delete(name);
    for (const [name, { room }] of store.rooms) {
      const tile = makeTile(room, selection(name));
      tiles.set(name, tile);
      grid.append(tile);
    }
    if (!store.ready) grid.append(h('p', { class: 'notice' }, '正在读取房间…'));
    countStates();
    filterAll();
    showPicked();
  }

  const unsubscribe = store.subscribe((kind, name) => {
    if (kind === 'venue') return drawAll();
    if (kind !== 'room') return;
    if (!tiles.has(name)) return drawAll();
    redraw(name);
    countStates();
    showEmpty();
  });

  main.append(h('div', { class: 'venue' },
    h('div', { class: 'venue-filter' }, search, h('div', { class: 'chips', role: 'group', 'aria-label': '按状态筛选' }, chips)),
    actions.buttons,
    h('div', { class: 'pick-tools' }, actions.targetText, selectButton, pickBar),
    actions.results,
    grid,
    empty));
  drawAll();
  return unsubscribe;
}
