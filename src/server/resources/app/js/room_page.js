// A room's page: a header strip (name, state, model), the tabs of its five
// panels and of memory & presets, the panel's controls and equalizers, and
// the master volumes in reach on every tab. Everything shown comes from the
// catalogue and the room's values in the store.
import { h, clear } from './dom.js';
import { catalogue } from './api.js';
import { store } from './store.js';
import { renderMemory } from './memory_page.js';
import { makeControl } from './controls.js';
import { makeEqualizer } from './equalizer.js';
import { roomSender } from './room_send.js';

const STATE_WORDS = { online: '在线', offline: '离线', busy: '忙', connecting: '连接中' };
const MEMORY_TAB = 'mem';

function progressText(room) {
  return room.progress ? `${room.progress.step}/${room.progress.of}` : '';
}

function headStrip(name) {
  const state = h('span', { class: 'room-state' });
  const model = h('span', { class: 'room-model' });
  return {
    el: h('div', { class: 'room-head' }, h('h2', { class: 'room-name' }, name), state, model),
    update(room) {
      state.className = `room-state state-${room.state}`;
      state.textContent = [STATE_WORDS[room.state] ?? room.state, progressText(room)].filter(Boolean).join(' ');
      model.textContent = room.model ? `型号 ${room.model}` : '';
    },
  };
}

function tabsBar(name, panels, current) {
  const ids = [...panels.map((_, i) => String(i)), MEMORY_TAB];
  const labels = [...panels, '存储'];
  return h('nav', { class: 'tabs room-tabs' }, ids.map((id, i) => h('a', {
    class: id === current ? 'tab active' : 'tab',
    href: `#/room/${encodeURIComponent(name)}/${id}`,
    'aria-current': id === current ? 'page' : null,
    dataset: { test: 'tab', tab: id },
  }, labels[i])));
}

// What the room's state keeps from tuning it; null while it may be tuned.
function noticeOf(room) {
  switch (room.state) {
    case 'offline': return ['房间离线，服务器会自动重试连接', room.message];
    case 'connecting': return ['正在连接房间的处理器…', progressText(room)];
    case 'busy': return ['房间正忙，操作完成前不能调节', progressText(room)];
    default: return null;
  }
}

export function render(main, { room: name, tab = '0' }) {
  const root = h('div', { class: 'room-page' }, h('p', { class: 'notice' }, '正在载入…'));
  main.append(root);
  const sender = roomSender(name);
  let closed = false, page = null, stopWaiting = null;
  start();

  async function start() {
    // Both at once: a phone on Wi-Fi waits for the slower, not for the sum.
    const catalogueRead = catalogue().then((c) => [c, ''], (e) => [null, `无法读取控件目录：${e.message}`]);
    const [[cat, failure], loaded] = await Promise.all([catalogueRead, store.loadRoom(name)]);
    if (closed || page) return;
    if (!cat || !store.room(name)?.room) {
      const why = failure || loaded.error || `没有名为“${name}”的房间`;
      root.replaceChildren(h('p', { class: 'notice error' }, why));
      // The live socket may not have brought the venue yet: try again once it has.
      stopWaiting ??= store.subscribe((kind) => { if (kind === 'venue') start(); });
      return;
    }
    stopWaiting?.();
    const current = tab === MEMORY_TAB || cat.panels[Number(tab)] !== undefined ? tab : '0';
    page = roomView(name, cat, current, sender);
    root.replaceWith(page.el);
  }

  return () => {
    closed = true;
    stopWaiting?.();
    sender.close();
    page?.close();
    (page?.el ?? root).remove();
  };
}

// The page once the catalogue and the room are known; it follows the store.
function roomView(name, cat, tab, sender) {
  const entry = () => store.room(name);
  const head = headStrip(name);
  const note = h('div', { class: 'room-note', role: 'status' });
  const panel = h('fieldset', { class: 'room-panel' });
  const masters = h('fieldset', { class: 'masters', dataset: { test: 'masters' } });
  const memory = tab === MEMORY_TAB ? h('div', { class: 'room-memory' }) : null;
  const el = h('div', { class: 'room-page' }, head.el, tabsBar(name, cat.panels, tab), note,
    h('div', { class: 'room-body' }, memory ?? panel, masters));
  const closeMemory = memory ? renderMemory(memory, name) : null;
  let built = null;  // {model, widgets} while controls are shown
  let lastValues = null, reloading = false, closed = false;

  const ctx = {
    params: new Map(cat.parameters.map((p) => [p.name, p])),
    shown: [],
    values: () => (lastValues = entry()?.values || lastValues),
    curves: () => entry()?.curves,
    locked: () => entry()?.room.state !== 'online',
    sender,
  };

  function build(model, values) {
    teardown();
    const isShown = (p) => p.models.includes(model) && p.name in values.parameters;
    ctx.shown = cat.parameters.filter(isShown);
    const widgets = [];
    const add = (widget) => { if (widget) widgets.push(widget); return widget?.el; };
    const panelIndex = Number(tab);
    if (!memory) {
      panel.append(
        ...cat.equalizers.filter((e) => e.panel === panelIndex && values.equalizers[e.name])
          .map((e) => add(makeEqualizer(e, ctx))),
        h('div', { class: 'params' }, ctx.shown
          .filter((p) => p.panel === panelIndex && !p.equalizer && !cat.masters.includes(p.name))
          .map((p) => add(makeControl(p, ctx)))));
    }
    masters.append(...ctx.shown.filter((p) => cat.masters.includes(p.name)).map((p) => add(makeControl(p, ctx))));
    masters.hidden = !masters.children.length;
    built = { model, widgets };
  }

  function teardown() {
    for (const widget of built?.widgets ?? []) widget.close?.();
    built = null;
    clear(panel);
    clear(masters).hidden = true;
  }

  // A re-connected socket or a room back online brings values but no curves: read the room again.
  async function reload() {
    if (reloading) return;
    reloading = true;
    await store.loadRoom(name);
    reloading = false;
    if (!closed) refresh();
  }

  function refresh() {
    if (!entry()) return;
    const { room, values } = entry();
    head.update(room);
    const notice = noticeOf(room);
    note.hidden = !notice;
    note.className = `room-note state-${room.state}`;
    if (notice) {
      note.replaceChildren(h('strong', {}, notice[0]), notice[1] ? h('span', {}, notice[1]) : '',
        room.progress ? h('progress', { max: room.progress.of, value: room.progress.step }) : '');
    }
    const tunable = (room.state === 'online' || room.state === 'busy') && values;
    if (!tunable) return teardown();
    panel.disabled = masters.disabled = room.state === 'busy';
    if (built?.model !== room.model) return build(room.model, values);
    for (const widget of built.widgets) widget.update(values);
  }

  const unsubscribe = store.subscribe((kind, roomName) => {
    if (kind === 'venue') {
      if (entry()?.curvesStale) reload();
      else refresh();
    } else if (roomName === name) {
      if (kind === 'room' && !built && entry().room.state === 'online') reload();
      else refresh();
    }
  });
  refresh();

  return {
    el,
    close() {
      closed = true;
      unsubscribe();
      teardown();
      closeMemory?.();
    },
  };
}
