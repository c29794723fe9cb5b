#pragma once
// One processor's link: the port, the clock, the four timers, the link
// record, and the parts that speak the protocol (the send timers, the
// handshake, the reply handling). Operations go in as calls; what became of
// them comes out as outcomes. No window is in it: the frames read the
// unit's values through UnitValues, and whoever shows the link listens to
// `outcome`.
#include "controls/signal.h"
#include "device/unit_values.h"
#include "link/clock.h"
#include "link/link_state.h"
#include "link/link_timers.h"
#include "protocol/handshake.h"
#include "protocol/reply_dispatcher.h"
#include "link/serial_port.h"
#include "protocol/link_outcome.h"
#include "protocol/send_scheduler.h"

namespace kavel {

class LinkSession {
 public:
  // The port, the clock and the values outlive the session.
  LinkSession(SerialPort& port, Clock& clock, const UnitValues& values);
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Connected and read back, and not gone offline since.
  bool online() const { return port.isOpen() && linked_; }
  // The connect's read-back has ended, or the processor went offline.
  void setLinked(bool linked) { linked_ = linked; }

  void report(LinkOutcome outcome) { this->outcome.emit(outcome); }

  SerialPort& port;
  Clock& clock;
  const UnitValues& values;
  LinkState state;
  LinkTimers timers{clock};
  Signal<const LinkOutcome&> outcome;
  SendScheduler sender{*this};
  Handshake handshake{*this};
  ReplyDispatcher dispatcher{*this, handshake};

 private:
  bool linked_ = false;
};

}  // namespace kavel
