#include "protocol/send_scheduler.h"

#include "protocol/build_frame.h"
#include "protocol/link_session.h"

namespace kavel {

SendScheduler::SendScheduler(LinkSession& session) : s_(session) {
  s_.timers.timer2->setHandler([this] { tick(Owner::Timer2, *s_.timers.timer2, "提示2"); });
  s_.timers.timer3->setHandler([this] { tick(Owner::Timer3, *s_.timers.timer3, "提示3"); });
  s_.timers.timer4->setHandler([this] { importTick(); });
}

// The import's tick also ends the import when a panel command took its place.
void SendScheduler::importTick() {
  if (bulkImportTick) return bulkImportTick();
  s_.timers.timer4->setEnabled(false);
}

void SendScheduler::tick(Owner owner, Timer& timer, const char* timeoutTitle) {
  LinkState& s = s_.state;
  if (ownerOf(s.commandKind) != owner) {
    timer.setEnabled(false);
    return;
  }
  const auto frame = buildFrame(s.commandKind, s_.state, s_.values);
  if (!frame) {
    // A value without a wire byte: nothing goes out, and the attempt ends.
    timer.setEnabled(false);
    s.resetCounters();
    s_.report({LinkEvent::InvalidValue, s.commandKind, 0, kInvalidValue, "系统提示"});
    return;
  }
  s.txFrame = *frame;
  s_.port.write(s.txFrame);
  if (++s.sendTicks <= kMaxSends) return;
  // The timer's own ticks are held off while the box is open.
  s_.report({LinkEvent::TimedOut, s.commandKind, 0, kTimeout, timeoutTitle});
  timer.setEnabled(false);
  s.resetCounters();
}

bool requestCommand(LinkSession& session, int kind) {
  const Command* c = findCommand(kind);
  if (!c) return false;
  Timer& timer = c->start == Start::Timer2   ? *session.timers.timer2
                 : c->start == Start::Timer3 ? *session.timers.timer3
                                             : *session.timers.timer1;
  if (!session.online()) {
    timer.setEnabled(false);
    return false;
  }
  session.state.commandKind = Integer(kind);
  timer.setEnabled(true);
  return true;
}

}  // namespace kavel
