/*
 * Hooks handleBlock into the dispatcher, so each block reply is decoded into the form, its refused
 * fields are emitted, the progress bar advances, and then the next block is requested or the
 * sequence ends. A recall ends with endRecall and a connect with endConnect. The progress bar
 * tracks Label9 through followLabel9: it hides with the label and resets whenever a caption
 * appears that handleBlock did not set.
 */
#include "readback/read_back.h"

#include "readback/block_fields.h"
#include "window/form1.h"

namespace kavel {

ReadBack::ReadBack(Form1& form, ReplyDispatcher& dispatcher) : f_(form), dispatcher_(dispatcher) {
  dispatcher_.readBackBlock = [this](int block) { return handleBlock(block); };
  // Under Label9's place, as wide as its longest section caption.
  progress.setGeometry(fromTwips(6000, 4320, 3900, 180));
  progress.setVisible(false);
  f_.Label9.changed.connect([this] { followLabel9(); });
}

void ReadBack::followLabel9() {
  const Label& label = f_.Label9;
  if (!label.visible()) {
    progress.setVisible(false);
  } else if (label.caption() != label9Caption_ && !handling_) {
    progress.setVisible(false);
    progress.setValue(0);
  }
  label9Caption_ = label.caption();
}

void ReadBack::showProgress(int block) {
  const LinkState& s = f_.state;
  // A nonzero readSource or readMode marks a recall: the maximum is 0x25 (37) instead of 0x27
  // (39).
  const bool recall = s.readSource != 0 || s.readMode != 0;
  const int of = recall ? kLastRecallBlock : kLastBlock;
  progress.setMaximum(of);
  progress.setValue(block);
  progress.setVisible(f_.Label9.visible());
  f_.session.report({LinkEvent::BlockRead, block, of});
}

ReceiveEnd ReadBack::handleBlock(int block) {
  struct Handling {
    bool& flag;
    explicit Handling(bool& f) : flag(f) { flag = true; }
    ~Handling() { flag = false; }
  } handling(handling_);
  f_.timers.timer2->setEnabled(false);
  decoding_ = true;
  const std::vector<OutOfRange> refused = decodeBlock(f_, block);
  decoding_ = false;
  for (const OutOfRange& field : refused) outOfRange.emit(field);
  showProgress(block);
  const LinkState& s = f_.state;
  // A recall stops at 0x25 and never requests 0x26 or 0x27.
  if (block == kLastRecallBlock && (s.readSource != 0 || s.readMode != 0)) return endRecall();
  if (block == kLastBlock) {
    endConnect();
    return ReceiveEnd::Normally;
  }
  dispatcher_.requestNextBlock(block);
  return ReceiveEnd::Normally;
}

ReceiveEnd ReadBack::endRecall() {
  f_.state.clearReply();
  f_.timers.stopAll();
  f_.state.eqSendEnabled = true;
  f_.session.report({LinkEvent::RecallDone, 0, 0, kRecallDone});
  f_.clock.pause(kEndPauseMs);
  f_.state.resetCounters();
  return ReceiveEnd::AtOnce;
}

void ReadBack::endConnect() {
  LinkState& s = f_.state;
  s.clearReply();
  f_.timers.stopAll();
  s.resetCounters();
  f_.session.setLinked(true);
  s.eqSendEnabled = true;
  s.isOnline = true;
  f_.session.report({LinkEvent::ReadBackDone, 0, 0, kLoaded});
  f_.clock.pause(kEndPauseMs);
  f_.session.report({LinkEvent::Online, f_.state.deviceModel});
  s.readBackEndReset();
}

}  // namespace kavel
