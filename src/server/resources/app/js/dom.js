// Building DOM nodes without innerHTML: the page runs under a
// Content-Security-Policy that forbids inline styles and scripts, and room
// names or server messages must never be read as markup.

// h('button', {class: 'primary', onclick: fn, dataset: {test: 'store'}, disabled: true}, '保存')
// An attribute of true is set empty, of false/null/undefined left out;
// `value` is set as the property, after the children (a <select>'s options).
export function h(tag, attrs = {}, ...children) {
  const el = document.createElement(tag);
  const { value, ...rest } = attrs ?? {};
  for (const [key, v] of Object.entries(rest)) {
    if (v === null || v === undefined || v === false) continue;
    if (key === 'class') el.className = v;
    else if (key === 'dataset') Object.assign(el.dataset, v);
    else if (key.startsWith('on') && typeof v === 'function') el.addEventListener(key.slice(2).toLowerCase(), v);
    else el.setAttribute(key, v === true ? '' : String(v));
  }
  append(el, children);
  if (value !== undefined && value !== null) el.value = value;
  return el;
}

function append(el, children) {
  for (const child of children) {
    if (child === null || child === undefined || child === false) continue;
    if (Array.isArray(child)) append(el, child);
    else el.append(child instanceof Node ? child : String(child));
  }
}

export function clear(el) {
  el.replaceChildren();
  return el;
}
