#pragma once
// Receive handling: on each notification of received bytes, wait 10 ms for
// the rest of the reply, take everything waiting as hex text, run the first
// matching entry of the reply table (or the communication error) and
// discard what is left in the port's buffers. A reply still incomplete
// after the 10 ms is kept until the next notification brings its rest.
#include <functional>
#include <string>

namespace kavel {

class LinkSession;
class Handshake;
struct LinkState;
struct ReplyEntry;

// How a reply's handling ends: normally with the buffer discard, or at once without it.
enum class ReceiveEnd { Normally, AtOnce };

class ReplyDispatcher {
 public:
  static constexpr const char* kCommunicationError = "通信发生异常!";
  // The store's confirmation (the mode's number follows) and the import's caption.
  static constexpr const char* kStoredPrefix = "当前数据已保存到模式";
  static constexpr const char* kImported = "导入成功";
  static constexpr int kAssemblyMs = 10;

  // Takes the port's receive notification.
  ReplyDispatcher(LinkSession& session, Handshake& handshake);

  void MSComm1_OnComm();

  // What the read-back makes of block `block` (0x01..0x27); set by the read-back.
  std::function<ReceiveEnd(int block)> readBackBlock;
  // The closing step of every block that does not end a read-back: clear
  // the reply, stop Timer2, reset the counters and probe for block + 1.
  void requestNextBlock(int block);
  // Called once each whole reply has been handled: what it ended has ended,
  // even when the link drops right after.
  std::function<void()> onReplyHandled;
  // Told what an error said when a step of the handling failed and was
  // skipped (reading the port, running the reply's entry, a discard).
  std::function<void(const std::string& what)> onDroppedError;

 private:
  void takeReceived(LinkState& state);
  ReceiveEnd run(const ReplyEntry& entry);
  void communicationError();
  void savedToMode();
  void bulkImportDone();

  LinkSession& s_;
  Handshake& handshake_;
  bool receiving_ = false;
};

}  // namespace kavel
