#include "protocol/reply_dispatcher.h"

#include <exception>

#include "protocol/handshake.h"
#include "protocol/reply_table.h"
#include "device/codecs.h"
#include "protocol/link_session.h"

namespace kavel {

namespace {

// A failing step of the receive handling is skipped and the next one runs,
// as the processor's line must go on; what failed is told, so that a real
// fault does not vanish.
template <typename F>
void step(const std::function<void(const std::string&)>& dropped, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    if (dropped) dropped(e.what());
  }
}

}  // namespace

ReplyDispatcher::ReplyDispatcher(LinkSession& session, Handshake& handshake)
    : s_(session), handshake_(handshake) {
  s_.port.onComm = [this] { MSComm1_OnComm(); };
}

void ReplyDispatcher::MSComm1_OnComm() {
  // A notification that arrives while a reply's message box is open waits
  // in the port's buffer; the handler never runs inside itself.
  if (receiving_ || s_.port.commEvent() != SerialPort::kCommEventReceive) return;
  receiving_ = true;
  LinkState& s = s_.state;
  // Nothing else of the editor runs during the pause; the line keeps filling the buffer.
  s_.clock.pause(kAssemblyMs);
  s.rxInput.clear();
  s.rxBytes.clear();
  step(onDroppedError, [&] {
    s.rxInput = s_.port.readAll();
    s.rxBytes = s.rxInput;
  });
  // A notification whose bytes an earlier handling already took finds
  // nothing waiting: it is no reply, so nothing is matched or discarded.
  if (s.rxBytes.empty()) {
    receiving_ = false;
    return;
  }
  takeReceived(s);
  // The rest of a reply split across notifications comes with a later one;
  // the buffers keep what has come.
  if (replyIncomplete(s.rxHex, s)) {
    receiving_ = false;
    return;
  }
  ReceiveEnd end = ReceiveEnd::Normally;
  step(onDroppedError, [&] {
    if (const ReplyEntry* entry = matchReply(s.rxHex, s))
      end = run(*entry);
    else
      communicationError();
  });
  if (end == ReceiveEnd::Normally) {
    step(onDroppedError, [&] { s_.port.discardInput(); });
    step(onDroppedError, [&] { s_.port.discardOutput(); });
  }
  receiving_ = false;
  if (onReplyHandled) onReplyHandled();
}

// Adds the bytes just read to the reply text. A partial reply kept from an
// earlier notification that these bytes do not continue was never finished
// (the processor hung up, or sent a stray byte): it goes, and the new bytes
// are judged on their own.
void ReplyDispatcher::takeReceived(LinkState& s) {
  const std::string received = toHex(s.rxBytes);
  s.rxHex += received;
  if (s.rxHex.size() > received.size() && !matchReply(s.rxHex, s) && !replyIncomplete(s.rxHex, s))
    s.rxHex = received;
}

ReceiveEnd ReplyDispatcher::run(const ReplyEntry& e) {
  LinkState& s = s_.state;
  switch (e.action) {
    case ReplyAction::ProbeAnswered:
      handshake_.probeAnswered(e.modelColumn);
      break;
    case ReplyAction::UnsupportedDevice:
      handshake_.unsupportedDevice();
      return ReceiveEnd::AtOnce;
    case ReplyAction::ConnectAcknowledged:
      handshake_.connectAcknowledged();
      break;
    case ReplyAction::ReadBackBlock:
      return readBackBlock ? readBackBlock(e.block) : ReceiveEnd::Normally;
    case ReplyAction::OfflineAcknowledged:
      handshake_.offlineAcknowledged();
      break;
    case ReplyAction::Acknowledged:
      s.clearReply();
      senderOf(s_.timers, e.timer).setEnabled(false);
      s.resetCounters();
      s_.report({LinkEvent::Acknowledged, s.commandKind});
      break;
    case ReplyAction::SavedToMode:
      savedToMode();
      break;
    case ReplyAction::BulkImportDone:
      bulkImportDone();
      break;
  }
  return ReceiveEnd::Normally;
}

void ReplyDispatcher::requestNextBlock(int block) {
  LinkState& s = s_.state;
  s.clearReply();
  s_.timers.timer2->setEnabled(false);
  s.resetCounters();
  s.commandKind = kReadBackKind;
  s.readBlock = Integer(block + 1);
  s_.timers.timer1->setEnabled(true);
}

void ReplyDispatcher::communicationError() {
  s_.state.clearReply();
  s_.timers.stopAll();
  s_.report({LinkEvent::UnexpectedReply, 0, 0, kCommunicationError, "系统提示"});
}

void ReplyDispatcher::savedToMode() {
  LinkState& s = s_.state;
  s.clearReply();
  s_.timers.timer3->setEnabled(false);
  s.resetCounters();
  const double mode = leadingNumber(s.saveModeText);
  s_.report({LinkEvent::Stored, int(mode), 0, kStoredPrefix + formatNumber(mode), "提示"});
}

void ReplyDispatcher::bulkImportDone() {
  LinkState& s = s_.state;
  s.clearReply();
  s_.timers.timer4->setEnabled(false);
  s_.report({LinkEvent::Imported, 0, 0, kImported});
  s_.clock.pause(100);
  s.resetCounters();
  s.eqSendEnabled = true;
}

}  // namespace kavel
