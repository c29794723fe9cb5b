// The venue as the live socket tells it: every room's summary, and its
// values and curves once known. Pages subscribe and redraw what changed;
// notices are gathered and delivered once per animation frame, so a burst
// of events (a slider moved on another phone) costs one redraw.

import { api, roomPath } from './api.js';
import { live } from './live.js';

const rooms = new Map();      // name → {room, values, curves, curvesStale}
const listeners = new Set();
const notices = new Map();    // "kind/name" → [kind, name]
const loading = new Map();    // name → live messages that came during its GET
const reading = new Map();    // name → the GET under way
let frame = 0;
let ready = false;

function notify(kind, name) {
  if (kind === 'venue') notices.clear();
  notices.set(`${kind}/${name ?? ''}`, [kind, name]);
  frame ||= requestAnimationFrame(flush);
}

function flush() {
  frame = 0;
  const due = [...notices.values()];
  notices.clear();
  for (const [kind, name] of due) {
    for (const fn of [...listeners]) {
      try {
        fn(kind, name);
      } catch (e) {
        console.error(e);
      }
    }
  }
}

function setVenue(list, withValues) {
  const before = new Map(rooms);
  rooms.clear();
  for (const { values = null, ...room } of list) {
    const old = before.get(room.name);
    const kept = withValues ? values : (old?.values ?? null);
    // Curves come only with a room's GET: kept, and read again only when the
    // values they were drawn from have changed meanwhile.
    const same = Boolean(old?.curves) && JSON.stringify(old.values) === JSON.stringify(kept);
    rooms.set(room.name, { room, values: kept, curves: old?.curves ?? null, curvesStale: !same });
  }
  ready = true;
  notify('venue');
}

function setRoom(room) {
  const entry = rooms.get(room.name);
  if (entry) entry.room = room;
  else rooms.set(room.name, { room, values: null, curves: null, curvesStale: true });
  notify(entry ? 'room' : 'venue', room.name);
}

function mergeValues(name, changes) {
  const entry = rooms.get(name);
  if (!entry) return;
  const { parameters = {}, equalizers = {}, curves = {} } = changes ?? {};
  if (entry.values) {
    Object.assign(entry.values.parameters, parameters);
    for (const [eq, bands] of Object.entries(equalizers)) {
      const target = (entry.values.equalizers[eq] ??= []);
      for (const band of bands) target[band.band] = band;
    }
  }
  if (Object.keys(curves).length) entry.curves = { ...entry.curves, ...curves };
  notify('values', name);
}

// A room's GET may be answered from before an event that reaches us first:
// what came during the GET is applied again on top of it.
function during(name, message, apply) {
  loading.get(name)?.push(message);
  apply();
}

// GET /api/rooms/NAME into the store, with what came live meanwhile on top.
async function readRoom(name) {
  const queue = [];
  loading.set(name, queue);
  const r = await api(roomPath(name));
  if (loading.get(name) === queue) loading.delete(name);
  if (!r.ok) return { ok: false, status: r.status, error: r.error };
  const { values, curves, ...room } = r.data;
  rooms.set(name, { room, values, curves, curvesStale: false });
  for (const m of queue) {
    if (m.type === 'room') setRoom(m.room);
    else mergeValues(m.room, m.changes);
  }
  notify('room', name);
  notify('values', name);
  return { ok: true, status: r.status, error: null };
}

live.on('venue', (m) => {
  for (const queue of loading.values()) queue.length = 0;
  setVenue(m.rooms, true);
});
live.on('room', (m) => during(m.room.name, m, () => setRoom(m.room)));
live.on('values', (m) => during(m.room, m, () => mergeValues(m.room, m.changes)));

export const store = {
  rooms,

  // fn(kind, roomName): kind 'venue' (everything may have changed; no
  // name), 'room' (its summary) or 'values' (its values or curves).
  subscribe(fn) {
    listeners.add(fn);
    return () => listeners.delete(fn);
  },

  room(name) {
    return rooms.get(name);
  },

  // Whether the rooms are known yet (from the socket or fetchRooms).
  get ready() {
    return ready;
  },

  // Reads the room with its values and curves; {ok, status, error}. Asked
  // again while a read is under way, it answers with that read.
  loadRoom(name) {
    if (!reading.has(name)) reading.set(name, readRoom(name).finally(() => reading.delete(name)));
    return reading.get(name);
  },

  // The rooms' summaries over HTTP, for a first view before the socket's
  // venue message (or without it); {ok, status, error}.
  async fetchRooms() {
    const r = await api('/api/rooms');
    if (r.ok && !live.connected) setVenue(r.data.rooms, false);
    return r;
  },
};
