// A room's parameter controls, built from the catalogue by edit kind: each
// make<Kind>(param, ctx) returns {el, update(values)}. ctx holds the room's
// shown parameters, its current values and the sender of its edits. A
// control shows the processor's own text for the room's value (it may differ
// from the panel's: "120HZ" for "120Hz"), and the catalogue's while a finger
// or a tap has just moved it.
import { h } from './dom.js';

// The index of the room's wire value among the choices; -1 when it has none.
export function indexOf(param, values) {
  const v = values.parameters[param.name];
  return v ? param.choices.values.indexOf(v.value) : -1;
}

// The room's value as [its index among the choices, the processor's text].
function fromRoom(param, values) {
  return [indexOf(param, values), values.parameters[param.name]?.text];
}

function operatorValue(param, values) {
  const i = param ? indexOf(param, values) : -1;
  return i < 0 ? null : param.choices.lo + i;
}

// The indexes a slider may take now: below its ceiling, above its floor, and
// a maximum not below what a shown parameter it bounds is set to.
function bounds(param, ctx, values) {
  const lo = param.choices.lo;
  let min = 0, max = param.choices.values.length - 1;
  const above = (v) => { if (v != null) min = Math.max(min, v - lo); };
  const below = (v) => { if (v != null) max = Math.min(max, v - lo); };
  if (param.ceiling) below(operatorValue(ctx.params.get(param.ceiling), values));
  if (param.floor) above(operatorValue(ctx.params.get(param.floor), values));
  for (const q of ctx.shown) {
    if (q.ceiling === param.name) above(operatorValue(q, values));
    if (q.floor === param.name) below(operatorValue(q, values));
  }
  return { min, max };
}

// Disabled while the list it depends on is at its first entry (echo sliders while 回声 is 关).
function isOff(param, ctx, values) {
  return Boolean(param.offWith) && indexOf(ctx.params.get(param.offWith), values) === 0;
}

// A button that steps once when pressed and repeats while held.
export function repeatButton(label, step, attrs = {}) {
  let timer = null;
  const stop = () => { clearTimeout(timer); timer = null; };
  const go = (delay) => {
    // A button taken away or disabled (also by a busy room's fieldset) hears no pointerup.
    if (!button.isConnected || button.matches(':disabled')) return stop();
    step();
    timer = setTimeout(() => go(80), delay);
  };
  const button = h('button', {
    type: 'button', class: 'button step', ...attrs,
    onpointerdown: (e) => { if (e.button === 0) { stop(); go(400); } },
    onpointerup: stop, onpointerleave: stop, onpointercancel: stop,
    oncontextmenu: (e) => e.preventDefault(),
    onclick: (e) => { if (e.detail === 0) step(); },  // the keyboard's Enter or Space
  }, label);
  return button;
}

function shell(param, kind, ...body) {
  return h('div', { class: `param param-${kind}`, dataset: { test: 'param', name: param.name } }, ...body);
}

function head(param, text) {
  return h('div', { class: 'param-head' }, h('span', { class: 'param-label' }, param.label), text);
}

// Sends the choice at index i; done(values) runs with the values to show once
// the last value sent is answered (the server's, or the store's after a refusal).
function sendChoice(param, ctx, i, done) {
  ctx.sender.send(param.name, `${param.name}=${param.choices.words[i]}`, (answer) =>
    done(answer.status === 200 ? answer.body.values : ctx.values()));
}

function makeSlider(param, ctx) {
  const { texts } = param.choices;
  let shown = -1, touching = false;
  const text = h('span', { class: 'param-text', dataset: { test: 'text' } });
  const input = h('input', {
    type: 'range', min: 0, max: texts.length - 1, step: 1, 'aria-label': param.label,
    oninput: () => pick(Number(input.value)),
    onpointerdown: () => {
      touching = true;
      const lifted = new AbortController();
      const up = () => {
        lifted.abort();
        touching = false;
        if (!ctx.sender.busy(param.name)) update(ctx.values());
      };
      addEventListener('pointerup', up, { signal: lifted.signal });
      addEventListener('pointercancel', up, { signal: lifted.signal });
    },
  });
  const minus = repeatButton('−', () => pick(shown - 1), { 'aria-label': `${param.label} 减` });
  const plus = repeatButton('+', () => pick(shown + 1), { 'aria-label': `${param.label} 加` });

  function show(i, label = texts[i]) {
    shown = i;
    input.value = Math.max(i, 0);
    text.textContent = label ?? '—';
    input.setAttribute('aria-valuetext', text.textContent);
  }
  function pick(i) {
    const { min, max } = bounds(param, ctx, ctx.values());
    const at = Math.min(Math.max(i, min), max);
    if (at === shown) { input.value = at; return; }
    show(at);
    sendChoice(param, ctx, at, (values) => { if (!touching) update(values); });
  }
  function update(values) {
    const off = isOff(param, ctx, values);
    for (const el of [input, minus, plus]) el.disabled = off;
    if (!touching && !ctx.sender.busy(param.name)) show(...fromRoom(param, values));
  }
  const el = shell(param, 'slider', head(param, text), h('div', { class: 'slider-row' }, minus, input, plus));
  return { el, update };
}

// toggle, shelf, bypass, checkbox and cycle: one button stepping to the next entry.
function makeSwitch(param, ctx) {
  const { texts } = param.choices;
  let shown = -1;
  const text = h('span', { dataset: { test: 'text' } });
  const button = h('button', {
    type: 'button', class: `button switch switch-${param.edit}`, 'aria-label': param.label,
    onclick: () => { show((shown + 1) % texts.length); sendChoice(param, ctx, shown, update); },
  }, text);
  function show(i, label = texts[i]) {
    shown = i;
    text.textContent = label ?? '—';
    button.classList.toggle('on', i > 0);
  }
  function update(values) {
    button.disabled = isOff(param, ctx, values);
    if (!ctx.sender.busy(param.name)) show(...fromRoom(param, values));
  }
  return { el: shell(param, param.edit, head(param, button)), update };
}

function makeKeyshift(param, ctx) {
  const { texts } = param.choices;
  const text = h('span', { class: 'param-text', dataset: { test: 'text' } });
  const keys = texts.map((t, i) => h('button', {
    type: 'button', class: 'button key', onclick: () => { show(i); sendChoice(param, ctx, i, update); },
  }, t));
  function show(i, label = texts[i]) {
    text.textContent = label ?? '—';
    keys.forEach((k, j) => k.setAttribute('aria-pressed', String(i === j)));
  }
  function update(values) {
    if (!ctx.sender.busy(param.name)) show(...fromRoom(param, values));
  }
  return { el: shell(param, 'keyshift', head(param, text), h('div', { class: 'keys' }, keys)), update };
}

function makeList(param, ctx) {
  const { texts } = param.choices;
  const text = h('span', { class: 'param-text', dataset: { test: 'text' } });
  const select = h('select', {
    'aria-label': param.label,
    onchange: () => { show(select.selectedIndex); sendChoice(param, ctx, select.selectedIndex, update); },
  }, texts.map((t, i) => h('option', { value: i }, t)));
  function show(i, label = texts[i]) {
    select.selectedIndex = i;
    text.textContent = label ?? '—';
  }
  function update(values) {
    if (!ctx.sender.busy(param.name)) show(...fromRoom(param, values));
  }
  return { el: shell(param, 'list', head(param, text), select), update };
}

const BUILDERS = {
  slider: makeSlider, keyshift: makeKeyshift, list: makeList,
  toggle: makeSwitch, shelf: makeSwitch, bypass: makeSwitch, checkbox: makeSwitch, cycle: makeSwitch,
};

// null for an edit kind this page does not know.
export function makeControl(param, ctx) {
  const make = BUILDERS[param.edit];
  if (!make) return null;
  const control = make(param, ctx);
  control.update(ctx.values());
  return control;
}
