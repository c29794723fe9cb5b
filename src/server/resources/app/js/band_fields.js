// The selected band's frequency, gain and Q as number fields: typed (Enter or
// leaving the field sends) or stepped with − / + (held to repeat).
import { h } from './dom.js';
import { repeatButton } from './controls.js';
import { toast } from './toast.js';

const FIELDS = [
  { key: 'frequency', test: 'band-freq', label: '频率', unit: 'Hz', digits: 0 },
  { key: 'gain', test: 'band-gain', label: '增益', unit: 'dB', digits: 1 },
  { key: 'q', test: 'band-q', label: 'Q', unit: '', digits: 1 },
];

// One − / + step: frequency by 1 % (at least 1 Hz), gain by 0.5 dB, Q by 0.1.
function stepped(key, value, dir) {
  if (key === 'frequency') {
    const next = Math.round(value * 1.01 ** dir);
    return dir > 0 ? Math.max(next, Math.round(value) + 1) : Math.min(next, Math.round(value) - 1);
  }
  return Math.round((value + dir * (key === 'gain' ? 0.5 : 0.1)) * 10) / 10;
}

export function fixed(value, digits) {
  return (Math.round(value * 10 ** digits) / 10 ** digits).toFixed(digits);
}

// callbacks: onSelect(delta) steps the selection, onEdit(key, value) changes the band.
export function makeBandFields(callbacks) {
  let band = null, limits = null;
  const title = h('span', { class: 'band-title' });
  const prev = h('button', { type: 'button', class: 'button step', 'aria-label': '上一频段', onclick: () => callbacks.onSelect(-1) }, '‹');
  const next = h('button', { type: 'button', class: 'button step', 'aria-label': '下一频段', onclick: () => callbacks.onSelect(1) }, '›');
  const rows = FIELDS.map((f) => fieldRow(f));

  function fieldRow(f) {
    const input = h('input', {
      type: 'number', step: 'any', inputmode: 'decimal', class: 'band-input', 'aria-label': f.label,
      dataset: { test: f.test },
      onkeydown: (e) => { if (e.key === 'Enter') input.blur(); },
      onchange: () => typed(f, input),
    });
    const step = (dir) => repeatButton(dir > 0 ? '+' : '−', () => callbacks.onEdit(f.key, stepped(f.key, band[f.key], dir)),
      { dataset: { test: 'step', field: f.key, dir: dir > 0 ? '+1' : '-1' }, 'aria-label': `${f.label}${dir > 0 ? '加' : '减'}` });
    const buttons = [step(-1), step(1)];
    const el = h('div', { class: 'band-field' }, h('span', { class: 'band-label' }, f.label),
      buttons[0], input, buttons[1], h('span', { class: 'band-unit' }, f.unit));
    return { f, el, input, buttons };
  }

  function typed(f, input) {
    const v = Number(input.value);
    const [lo, hi] = limits[f.key];
    if (input.value.trim() === '' || !Number.isFinite(v)) toast(`${f.label}：请输入数字`, 'error');
    else if (v < lo || v > hi) toast(`${f.label}应在 ${lo} 到 ${hi} ${f.unit} 之间`.trim(), 'error');
    else return callbacks.onEdit(f.key, v);
    input.value = fixed(band[f.key], f.digits);
  }

  return {
    el: h('div', { class: 'band-fields' },
      h('div', { class: 'band-pick' }, prev, title, next), rows.map((r) => r.el)),
    // Shows band number index of count; a field being typed in keeps its text.
    show(index, count, shownBand, bandLimits, qEnabled) {
      band = shownBand;
      limits = bandLimits;
      title.textContent = `频段 ${index + 1} / ${count}`;
      for (const { f, input, buttons } of rows) {
        const off = f.key === 'q' && !qEnabled;
        for (const el of [input, ...buttons]) el.disabled = off;
        if (document.activeElement !== input) input.value = fixed(band[f.key], f.digits);
      }
    },
  };
}
