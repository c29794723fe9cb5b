// An equalizer's graph in SVG: frequency on a log axis across, gain up, the
// summed response curve the server computed, and a numbered marker per band
// that a finger or the mouse drags (frequency across, gain up and down).
import { h } from './dom.js';

const NS = 'http://www.w3.org/2000/svg';
const FREQ_LABELS = [20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000];
const LABEL_GAP = 0.15;  // of a decade: an axis end this near a label is left unlabelled
const GAIN_STEP = 6;
const PAD = { left: 32, right: 14, top: 14, bottom: 22 };
const HIT = 24;         // px from a marker's centre that still grab it: a fingertip
const DRAG_START = 4;   // px a pointer moves before a tap becomes a drag

function svg(tag, attrs = {}, ...children) {
  const el = document.createElementNS(NS, tag);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
  el.append(...children);
  return el;
}

// Pixel positions of frequencies and gains in a plot of width × height, and back.
function scaleOf(eq, width, height) {
  const [f0, f1] = eq.frequency, [g0, g1] = eq.gain;
  const w = Math.max(1, width - PAD.left - PAD.right);
  const hgt = Math.max(1, height - PAD.top - PAD.bottom);
  const span = Math.log(f1 / f0);
  return {
    left: PAD.left, top: PAD.top, width: w, height: hgt,
    x: (f) => PAD.left + (Math.log(f / f0) / span) * w,
    f: (x) => f0 * Math.exp(((x - PAD.left) / w) * span),
    y: (g) => PAD.top + ((g1 - g) / (g1 - g0)) * hgt,
    g: (y) => g1 - ((y - PAD.top) / hgt) * (g1 - g0),
  };
}

function hzText(f) { return f >= 1000 ? `${f / 1000}k` : String(f); }
function dbText(g) { return g > 0 ? `+${g}` : String(g).replace('-', '−'); }

function gridOf(eq, sc) {
  const [f0, f1] = eq.frequency, [g0, g1] = eq.gain;
  const bottom = sc.top + sc.height, right = sc.left + sc.width;
  const lines = [];
  for (let decade = 10; decade < f1; decade *= 10) {
    for (let m = 1; m < 10; m++) {
      const f = decade * m;
      if (f < f0 || f > f1) continue;
      const major = FREQ_LABELS.includes(f);
      const x = sc.x(f);
      lines.push(svg('line', { x1: x, x2: x, y1: sc.top, y2: bottom, class: major ? 'major' : 'minor' }));
      if (major) lines.push(svg('text', { x, y: bottom + 15, class: 'hz' }, hzText(f)));
    }
  }
  // An axis that ends between labels (the subwoofer's 400 Hz) names its end.
  if (!FREQ_LABELS.some((f) => f <= f1 && Math.log10(f1 / f) < LABEL_GAP)) {
    lines.push(svg('text', { x: right, y: bottom + 15, class: 'hz' }, hzText(f1)));
  }
  for (let g = g1; g >= g0; g -= GAIN_STEP) {
    const y = sc.y(g);
    lines.push(svg('line', { x1: sc.left, x2: right, y1: y, y2: y, class: g === 0 ? 'zero' : 'major' }));
    lines.push(svg('text', { x: sc.left - 5, y: y + 4, class: 'db' }, dbText(g)));
  }
  lines.push(svg('rect', { x: sc.left, y: sc.top, width: sc.width, height: sc.height, class: 'frame' }));
  return lines;
}

// Column k of n lies at first·(last/first)^(k/(n−1)); columns off the axis are left out
// and the gains beyond it are clipped by the plot's own box.
function curvePath(curve, eq, sc) {
  if (!curve || curve.db.length < 2) return '';
  const [first, last] = curve.hz, n = curve.db.length;
  const [f0, f1] = eq.frequency;
  const points = [];
  curve.db.forEach((db, k) => {
    const f = first * (last / first) ** (k / (n - 1));
    if (f >= f0 * 0.999 && f <= f1 * 1.001) points.push(`${(sc.x(f) - sc.left).toFixed(1)},${(sc.y(db) - sc.top).toFixed(1)}`);
  });
  return points.length ? `M${points.join('L')}` : '';
}

// callbacks: onSelect(band), onDrag(band, {frequency, gain}), onDrop(band), enabled().
export function makeGraph(eq, callbacks) {
  const grid = svg('g', { class: 'eq-grid' });
  const curve = svg('path', { class: 'eq-curve', 'data-test': 'curve' });
  const area = svg('svg', { class: 'eq-area' }, curve);  // an inner svg clips the curve to the plot
  const pass = svg('text', { class: 'eq-pass' }, 'EQ PASS');
  const markers = svg('g', { class: 'eq-markers' });
  const root = svg('svg', { class: 'eq-svg', role: 'img', 'aria-label': eq.label }, grid, area, pass, markers);
  const box = h('div', { class: 'eq-graph' }, root);
  let sc = null, state = null, drag = null;

  function layout() {
    const width = box.clientWidth, height = box.clientHeight;
    if (!width || !height || (sc && root.getAttribute('width') == width && root.getAttribute('height') == height)) return;
    for (const [k, v] of Object.entries({ width, height, viewBox: `0 0 ${width} ${height}` })) root.setAttribute(k, v);
    sc = scaleOf(eq, width, height);
    grid.replaceChildren(...gridOf(eq, sc));
    for (const [k, v] of Object.entries({ x: sc.left, y: sc.top, width: sc.width, height: sc.height })) area.setAttribute(k, v);
    pass.setAttribute('x', sc.left + sc.width / 2);
    pass.setAttribute('y', sc.top + sc.height * 0.3);
    paint();
  }

  const markerEls = [];
  function marker(i) {
    while (markerEls.length <= i) {
      const n = markerEls.length;
      const m = svg('g', { class: 'marker', 'data-test': 'marker', 'data-band': n },
        svg('circle'), svg('text', { y: 4 }, String(n + 1)));
      markerEls.push(m);
      markers.append(m);
    }
    return markerEls[i];
  }

  function paint() {
    if (!sc || !state) return;
    curve.setAttribute('d', curvePath(state.curve, eq, sc));
    root.classList.toggle('bypassed', state.bypassed);
    state.bands.forEach((b, i) => {
      const m = marker(i);
      m.setAttribute('transform', `translate(${sc.x(b.frequency).toFixed(1)},${sc.y(b.gain).toFixed(1)})`);
      m.classList.toggle('selected', i === state.selected);
      m.classList.toggle('on', b.gain !== 0);
    });
    if (state.bands[state.selected]) markers.append(marker(state.selected));  // on top of the others
  }

  function point(e) {
    const r = root.getBoundingClientRect();
    return { x: e.clientX - r.left, y: e.clientY - r.top };
  }

  // The band whose marker is nearest the point, within a fingertip; the selected one on a tie.
  function nearest(p) {
    let best = -1, bestD = HIT;
    state.bands.forEach((b, i) => {
      const d = Math.hypot(p.x - sc.x(b.frequency), p.y - sc.y(b.gain));
      if (d < bestD || (d === bestD && i === state.selected)) { best = i; bestD = d; }
    });
    return best;
  }

  root.addEventListener('pointerdown', (e) => {
    if (!sc || !state || e.button > 0 || !callbacks.enabled()) return;
    const p = point(e), i = nearest(p);
    if (i < 0) return;
    e.preventDefault();
    root.setPointerCapture(e.pointerId);
    const b = state.bands[i];
    drag = { id: e.pointerId, band: i, from: p, dx: p.x - sc.x(b.frequency), dy: p.y - sc.y(b.gain), moved: false };
    callbacks.onSelect(i);
  });
  root.addEventListener('pointermove', (e) => {
    if (!drag || e.pointerId !== drag.id || !callbacks.enabled()) return;
    const p = point(e);
    if (!drag.moved && Math.hypot(p.x - drag.from.x, p.y - drag.from.y) < DRAG_START) return;
    drag.moved = true;
    callbacks.onDrag(drag.band, { frequency: sc.f(p.x - drag.dx), gain: sc.g(p.y - drag.dy) });
  });
  const end = (e) => {
    if (!drag || e.pointerId !== drag.id) return;
    const { band, moved } = drag;
    drag = null;
    if (moved) callbacks.onDrop(band);
  };
  root.addEventListener('pointerup', end);
  root.addEventListener('pointercancel', end);

  const resize = new ResizeObserver(layout);
  resize.observe(box);

  return {
    el: box,
    // state: {bands, curve, selected, bypassed}
    draw(next) {
      state = next;
      if (!sc) layout();
      paint();
    },
    close() { resize.disconnect(); },
  };
}
