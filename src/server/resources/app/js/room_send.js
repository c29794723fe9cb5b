// Edits of one room, sent over the live socket with at most one in flight
// per control: while the processor acknowledges one value, only the latest
// next value waits (a dragged slider never builds a backlog on the line).
import { live } from './live.js';
import { refusal } from './refusal.js';
import { toast } from './toast.js';

export function roomSender(room) {
  const slots = new Map();  // key → {next: setting | null, settle}
  let closed = false;

  async function run(key, setting) {
    const slot = slots.get(key);
    const answer = await live.set(room, [setting]);
    if (closed) return;
    if (answer.status !== 200) toast(refusal(answer.status, answer.body?.error || `设置失败（${answer.status}）`), 'error');
    // A dropped socket is not re-sent, nor is what waited behind it.
    if (slot.next && answer.status !== 0) {
      const next = slot.next;
      slot.next = null;
      run(key, next);
      return;
    }
    slots.delete(key);
    slot.settle(answer);
  }

  return {
    // settle(answer) runs once the last value sent for key is answered.
    send(key, setting, settle) {
      if (closed) return;
      const slot = slots.get(key);
      if (slot) {
        slot.next = setting;
        slot.settle = settle;
        return;
      }
      slots.set(key, { next: null, settle });
      run(key, setting);
    },
    busy: (key) => slots.has(key),
    close() { closed = true; },
  };
}
