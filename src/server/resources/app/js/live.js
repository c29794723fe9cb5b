// The one WebSocket to /api/live. It re-opens on its own after a loss
// (0.5 s, doubling to 5 s). A set still unanswered when the socket closes
// is reported failed and never sent again: the server may or may not have
// taken it, and the control should fall back to what the server says.

const FIRST_DELAY_MS = 500;
const LAST_DELAY_MS = 5000;
const LOST = { error: '与服务器的连接已断开，未确认' };
const NOT_SENT = { error: '与服务器的连接已断开，未发送' };

const handlers = new Map();  // type → Set of functions
const waiting = new Map();   // set id → resolve
let socket = null;
let retry = null;
let delay = FIRST_DELAY_MS;
let nextId = 1;
let isOpen = false;

function emit(type, message) {
  for (const fn of handlers.get(type) ?? []) {
    try {
      fn(message);
    } catch (e) {
      console.error(e);
    }
  }
}

function open() {
  retry = null;
  const scheme = location.protocol === 'https:' ? 'wss' : 'ws';
  const ws = new WebSocket(`${scheme}://${location.host}/api/live`);
  socket = ws;
  ws.onopen = () => {
    delay = FIRST_DELAY_MS;
    isOpen = true;
    emit('status', true);
  };
  ws.onmessage = (event) => received(event.data);
  ws.onclose = () => {
    if (socket !== ws) return;  // replaced by start()
    lost();
    retry = setTimeout(open, delay);
    delay = Math.min(delay * 2, LAST_DELAY_MS);
  };
}

function received(text) {
  let message;
  try {
    message = JSON.parse(text);
  } catch {
    return;
  }
  if (message.type === 'answer' && waiting.has(message.id)) {
    const resolve = waiting.get(message.id);
    waiting.delete(message.id);
    resolve({ status: message.status, body: message.body });
  }
  emit(message.type, message);
}

function lost() {
  isOpen = false;
  for (const resolve of waiting.values()) resolve({ status: 0, body: LOST });
  waiting.clear();
  emit('status', false);  // on every failed attempt too: the page may check why
}

export const live = {
  // Opens the socket, or opens it afresh at once (after a login).
  start() {
    clearTimeout(retry);
    const old = socket;
    socket = null;
    if (old) {
      old.close();
      if (isOpen) lost();
    }
    delay = FIRST_DELAY_MS;
    open();
  },

  // fn(message) for 'venue', 'room', 'values', 'answer'; fn(true|false) for
  // 'status'. Returns the function that stops it.
  on(type, fn) {
    if (!handlers.has(type)) handlers.set(type, new Set());
    handlers.get(type).add(fn);
    return () => handlers.get(type).delete(fn);
  },

  // Resolves {status, body} as POST /api/rooms/NAME/set would answer;
  // status 0 when the socket was lost first.
  set(room, settings) {
    if (!isOpen) return Promise.resolve({ status: 0, body: NOT_SENT });
    const id = nextId++;
    socket.send(JSON.stringify({ set: { room, settings }, id }));
    return new Promise((resolve) => waiting.set(id, resolve));
  },

  get connected() {
    return isOpen;
  },
};
