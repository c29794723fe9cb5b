// Requests to kavel-venue. Every answer comes back as {ok, status, data,
// error}; a caller shows `error` as it is (the server's own words behind a
// Chinese lead, or ours when the server could not be reached).
import { refusal } from './refusal.js';

let unauthorized = null;

// Called with no arguments whenever a request is answered 401.
export function onUnauthorized(fn) {
  unauthorized = fn;
}

export function roomPath(name, tail = '') {
  return `/api/rooms/${encodeURIComponent(name)}${tail}`;
}

export async function api(path, { method = 'GET', json, body, headers } = {}) {
  const init = { method, headers: { ...headers }, credentials: 'same-origin' };
  if (json !== undefined) {
    init.body = JSON.stringify(json);
    init.headers['Content-Type'] = 'application/json';
  } else if (body !== undefined) {
    init.body = body;
  }
  let response;
  try {
    response = await fetch(path, init);
  } catch {
    return { ok: false, status: 0, data: null, error: '无法连接服务器', headers: new Headers() };
  }
  const data = await jsonOf(response);
  if (response.status === 401 && path !== '/api/login') unauthorized?.();
  const error = response.ok ? null : refusal(response.status, data?.error ?? `服务器应答 ${response.status}`);
  return { ok: response.ok, status: response.status, data, error, headers: response.headers };
}

async function jsonOf(response) {
  if (!(response.headers.get('Content-Type') ?? '').includes('json')) return null;
  try {
    return await response.json();
  } catch {
    return null;
  }
}

let controls = null;

// The control catalogue, the same for every room: read once. Throws an
// Error carrying the message to show when it cannot be read; the next call
// tries again.
export function catalogue() {
  controls ??= api('/api/controls').then((r) => {
    if (r.ok) return r.data;
    controls = null;
    throw new Error(r.error);
  });
  return controls;
}
