#pragma once
// One processor's link: the port, the clock, the four timers, the link
// record, and the parts that speak the protocol (the send timers, the
// handshake, the reply handling). Operations go in as calls; what became of
// them comes out as outcomes. No window is in it: the frames read the
// unit's values through UnitValues, and whoever shows the link listens to
// `outcome`.
#include <functional>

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

  // The read-back: after a connect (and after a memory-mode recall) the
  // processor's parameter blocks are requested one after another; each reply
  // is handed to `decodeBlock`, the next block is asked for, and the last
  // block ends the sequence (a recall's after 0x25, a connect's after 0x27).
  static constexpr const char* kRecallDone = "调   用  完  成";
  static constexpr const char* kLoaded = "数据加载完成...";
  static constexpr int kLastRecallBlock = 0x25;
  static constexpr int kLastBlock = 0x27;
  static constexpr int kEndPauseMs = 1000;
  // Writes block `block` (0x01 to 0x27), in state.rxHex, into the unit's values.
  std::function<void(int block)> decodeBlock;
  // Whether the last read-back began with a recall rather than a connect.
  bool recalling() const { return state.readSource != 0 || state.readMode != 0; }
  // A read-back block's reply is being handled (decoded, and the sequence
  // moved on or ended).
  bool readingBack() const { return readingBack_; }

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
  ReceiveEnd readBlock(int block);
  ReceiveEnd endRecall();
  void endConnect();

  bool linked_ = false;
  bool readingBack_ = false;
};

}  // namespace kavel
