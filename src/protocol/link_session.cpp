/*
 * Runs a LinkSession's read-back and sorts link events into failures and message-box icons. The
 * constructor points the sender's Timer4 tick at the bulk import and the dispatcher's read-back
 * hook at readBlock. Each block reply then passes through readBlock, which decodes it and reports
 * progress. It then either asks for the next block or closes the sequence through endRecall or
 * endConnect.
 */
#include "protocol/link_session.h"

#include "protocol/bulk_import.h"

namespace kavel {

bool LinkOutcome::failure() const {
  switch (event) {
    case LinkEvent::ConnectFailed:
    case LinkEvent::OfflineFailed:
    case LinkEvent::UnsupportedDevice:
    case LinkEvent::TimedOut:
    case LinkEvent::ImportTimedOut:
    case LinkEvent::InvalidValue:
    case LinkEvent::UnexpectedReply: return true;
    default: return false;
  }
}

// Events not listed here, such as BlockRead or Online, give nullopt.
std::optional<MessageIcon> boxIcon(LinkEvent event) {
  switch (event) {
    case LinkEvent::ConnectFailed:
    case LinkEvent::OfflineFailed:
    case LinkEvent::UnsupportedDevice:
    case LinkEvent::UnexpectedReply:
    case LinkEvent::InvalidValue: return MessageIcon::Error;
    case LinkEvent::TimedOut:
    case LinkEvent::ImportTimedOut:
    case LinkEvent::Stored: return MessageIcon::None;
    default: return std::nullopt;
  }
}

LinkSession::LinkSession(SerialPort& port, Clock& clock, const UnitValues& values)
    : port(port), clock(clock), values(values) {
  // The session cannot be copied, so the captured `this` stays tied to the one object whose sender
  // and dispatcher hold these lambdas.
  sender.bulkImportTick = [this] { kavel::bulkImportTick(*this); };
  dispatcher.readBackBlock = [this](int block) { return readBlock(block); };
}

ReceiveEnd LinkSession::readBlock(int block) {
  // This guard keeps readingBack_ true for the whole call and clears it on every exit, including
  // the early return through endRecall and any exception.
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(readingBack_);
  timers.timer2->setEnabled(false);
  if (decodeBlock) decodeBlock(block);
  // This is read once and used twice: for the last block number reported and for which end
  // applies. For example, block 0x25 ends a recall, while a connect's read-back goes on to 0x27.
  const bool recall = recalling();
  report({LinkEvent::BlockRead, block, recall ? kLastRecallBlock : kLastBlock});
  // AtOnce makes the dispatcher skip its discard of the port buffers.
  if (block == kLastRecallBlock && recall) return endRecall();
  if (block == kLastBlock) {
    endConnect();
    return ReceiveEnd::Normally;
  }
  dispatcher.requestNextBlock(block);
  return ReceiveEnd::Normally;
}

ReceiveEnd LinkSession::endRecall() {
  state.clearReply();
  timers.stopAll();
  state.eqSendEnabled = true;
  report({LinkEvent::RecallDone, 0, 0, kRecallDone});
  clock.pause(kEndPauseMs);
  state.resetCounters();
  return ReceiveEnd::AtOnce;
}

void LinkSession::endConnect() {
  state.clearReply();
  timers.stopAll();
  state.resetCounters();
  // setLinked runs before the reports, so online() already holds when they are emitted.
  setLinked(true);
  state.eqSendEnabled = true;
  state.isOnline = true;
  report({LinkEvent::ReadBackDone, 0, 0, kLoaded});
  clock.pause(kEndPauseMs);
  report({LinkEvent::Online, state.deviceModel});
  state.readBackEndReset();
}

}  // namespace kavel
