// One equalizer of a room: its graph, the selected band's fields, its
// EQ PASS / LH-PASS switches and its REST button (every band's gain to 0 dB
// in one command, sent at once as the editor does; the bands and the curve
// then follow the room's values). A band being edited stays where the finger or
// the field put it until the processor has acknowledged the last value sent.
import { h } from './dom.js';
import { makeGraph } from './eq_graph.js';
import { makeBandFields, fixed } from './band_fields.js';
import { makeControl, indexOf } from './controls.js';

const DIGITS = { frequency: 0, gain: 1, q: 1 };

function isOn(param, values) {
  return Boolean(param) && indexOf(param, values) > 0;
}

function clampTo(key, value, [lo, hi]) {
  const v = Number(fixed(value, DIGITS[key]));
  return Math.min(Math.max(v, lo), hi);
}

export function makeEqualizer(eq, ctx) {
  const switches = ctx.shown.filter((p) => p.equalizer === eq.name).map((p) => makeControl(p, ctx));
  const editing = new Map();  // band → {band, touched: fields changed}, while this page owns the band
  const count = ctx.values().equalizers[eq.name].length;
  let selected = 0, dragging = -1, lastValues = ctx.values();
  const key = (i) => `${eq.name}.${i}`;

  const graph = makeGraph(eq, {
    enabled: () => !ctx.locked(),
    onSelect: select,
    onDrag: (i, at) => { dragging = i; edit(i, at); },
    onDrop: (i) => {
      dragging = -1;
      if (!ctx.sender.busy(key(i))) release(i, ctx.values());
    },
  });
  const fields = makeBandFields({
    onSelect: (delta) => select((selected + delta + count) % count),
    onEdit: (field, value) => edit(selected, { [field]: value }),
  });

  // Band i's ranges; while the shelf is on, band 0 stays at most and band 1 at least at the split.
  function limits(i, values) {
    const frequency = [...eq.frequency];
    if (isOn(ctx.params.get(eq.shelf), values)) {
      if (i === 0) frequency[1] = eq.shelfSplitHz;
      if (i === 1) frequency[0] = eq.shelfSplitHz;
    }
    return { frequency, gain: eq.gain, q: eq.q };
  }

  // Sends the fields changed so far in full, so the latest value sent carries every change.
  function edit(i, changes) {
    const values = ctx.values();
    const range = limits(i, values);
    const e = editing.get(i) || { band: { ...values.equalizers[eq.name][i] }, touched: new Set() };
    for (const [field, v] of Object.entries(changes)) {
      e.band[field] = clampTo(field, v, range[field]);
      e.touched.add(field);
    }
    editing.set(i, e);
    paint(values);
    const given = (field) => (e.touched.has(field) ? fixed(e.band[field], DIGITS[field]) : '');
    ctx.sender.send(key(i), `${key(i)}=${given('frequency')},${given('gain')},${given('q')}`, (answer) => {
      if (dragging !== i) release(i, answer.status === 200 ? answer.body.values : ctx.values());
    });
  }

  function release(i, values) {
    editing.delete(i);
    paint(values);
  }

  function select(i) {
    selected = i;
    paint(lastValues);
  }

  function paint(values) {
    lastValues = values;
    const bands = values.equalizers[eq.name].map((b, i) => editing.get(i)?.band || b);
    graph.draw({
      bands, selected,
      curve: ctx.curves()?.[eq.name],
      bypassed: isOn(ctx.params.get(eq.bypass), values),
    });
    const band = bands[selected];
    fields.show(selected, count, band, limits(selected, values), band.type === 0);
  }

  const reset = eq.reset && h('button', {
    type: 'button', class: 'button eq-reset', title: '所有频段增益归零', dataset: { test: 'eq-reset' },
    onclick: () => ctx.sender.send(eq.reset, `${eq.reset}=ON`, () => {}),
  }, 'REST');

  paint(lastValues);
  const el = h('section', { class: 'eq', dataset: { test: 'eq', name: eq.name } },
    h('div', { class: 'eq-head' }, h('h3', {}, eq.label), h('div', { class: 'eq-switches' }, switches.map((s) => s.el)), reset),
    graph.el, fields.el);
  return {
    el,
    update(values) {
      for (const s of switches) s.update(values);
      paint(values);
    },
    close: () => graph.close(),
  };
}
