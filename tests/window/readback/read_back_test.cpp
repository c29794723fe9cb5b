// The read-back sequence on the virtual clock against a scripted processor
// that answers each read request with the requested block.
#include "window/read_back.h"

#include <gtest/gtest.h>

#include "window/rig.h"

namespace kavel {
namespace {

using testing::hexBytes;
using testing::Processor;
using testing::Rig;

// A processor that answers a read request (A5 67 35 31 31 30 05 src mode 10 N 08)
// with block N, or with the block `answerFor` maps N to.
struct Reader {
  // The answer callback captures this, so a Reader must stay at the address it was built at while
  // the processor is attached; it is therefore held in place and never copied or moved.
  explicit Reader(Rig& rig) {
    p.answer = [this](const Bytes& frame) -> std::optional<Bytes> {
      // Only a 12-byte frame whose byte 9 is 0x10 counts as a read request: any other frame gets
      // std::nullopt and is left out of the requests list.
      if (frame.size() != 12 || frame[9] != 0x10) return std::nullopt;
      requests.push_back(frame);
      // Byte 10 carries the requested block number; with answerFor unset the reply echoes it, so a
      // request for 0x05 is answered with block 0x05.
      const Byte n = answerFor ? answerFor(frame[10]) : frame[10];
      // The reply is eight bytes: the 0x10 marker, the block number and six filler bytes 1 to 6.
      return Bytes{0x10, n, 1, 2, 3, 4, 5, 6};
    };
    // The answer callback is set before the attach, so the very first read request is already
    // handled by it.
    rig.attach(p);
  }
  Processor p;
  std::vector<Bytes> requests;
  std::function<Byte(Byte)> answerFor;
};

// Records the captions `label` shows, in order, without repeats.
void recordCaptions(Label& label, std::vector<std::string>& seen) {
  // The lambda holds label and seen by reference, so both must outlive the label's changed signal;
  // a signal that repeats the last caption adds nothing, which folds repeated section updates into
  // one entry.
  label.changed.connect([&label, &seen] {
    if (seen.empty() || seen.back() != label.caption()) seen.push_back(label.caption());
  });
}

TEST(ReadBack, ConnectReadsAllBlocksAndGoesOnline) {
  Rig rig;
  Reader reader(rig);
  std::vector<std::string> captions;
  recordCaptions(rig.form.Label9, captions);
  rig.form.mnulianji.click();
  // Connecting is driven only by advancing the virtual clock, here up to 10000 ms until isOnline;
  // the extra 100 ms lets any work queued after going online finish before the checks.
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.state().isOnline; }, 10000));
  rig.clock.advance(100);

  ASSERT_EQ(reader.requests.size(), 39u);
  EXPECT_EQ(reader.requests[0], hexBytes("A5 67 35 31 31 30 05 00 00 10 01 08"));
  // Requests go out strictly in order: request 0 asks for block 1 and request 38 for block 39
  // (0x27), with none repeated or skipped.
  for (int i = 0; i < 39; ++i) EXPECT_EQ(reader.requests[i][10], i + 1) << i;

  Form1& f = rig.form;
  EXPECT_EQ(f.Label8.caption(), "联 机 状 态");
  EXPECT_EQ(f.Label8.foreColor().value(), 65280);
  EXPECT_FALSE(f.mnulianji.enabled());
  EXPECT_TRUE(f.mnutuoji.enabled());
  EXPECT_TRUE(rig.state().eqSendEnabled);
  EXPECT_FALSE(f.Label9.visible());
  // Once online, only panel 2 of the Lkframe panels is visible.
  for (int i = 0; i < Form1::kPanelCount; ++i) EXPECT_EQ(f.Lkframe[i].visible(), i == 2) << i;
  EXPECT_FALSE(rig.anyTimer());
  const LinkState& s = rig.state();
  EXPECT_EQ(s.readBlock, 39);
  EXPECT_EQ(s.commandKind, 11);
  EXPECT_EQ(s.paramCode, 0);
  EXPECT_EQ(s.paramIndex, 0);
  EXPECT_EQ(s.readSource, 0);
  EXPECT_EQ(s.readMode, 0);
  EXPECT_EQ(s.probeTicks, 0);
  EXPECT_EQ(s.sendTicks, 0);
  EXPECT_EQ(s.rxHex, "");
  // The first entry is the empty caption, then one caption per section, ending with the completion
  // text.
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "", "正在加载麦克风数据......", "正在加载音乐数据......",
                          "正在加载超低音数据......", "正在加载中置数据......",
                          "正在加载效果数据......", "正在加载环绕部分数据.......",
                          "正在加载配置部分数据......", "数据加载完成..."}));
  EXPECT_GE(rig.clock.pausedMs(), 1000) << "the closing pause of one second";
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

// The next request follows the block number in the reply, not the number that was asked for.
TEST(ReadBack, TheReplysOwnBlockNumberDecidesTheNextRequest) {
  Rig rig;
  Reader reader(rig);
  // A request for 3 is answered with block 5, so reading carries on at 6: blocks 4 and 5 are never
  // requested, leaving 39 − 2 = 37 requests.
  reader.answerFor = [](Byte n) -> Byte { return n == 3 ? 5 : n; };
  rig.form.mnulianji.click();
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.state().isOnline; }, 10000));
  ASSERT_GE(reader.requests.size(), 4u);
  EXPECT_EQ(reader.requests[2][10], 3);
  EXPECT_EQ(reader.requests[3][10], 6) << "block 5 answered the request for 3";
  EXPECT_EQ(reader.requests.size(), 37u);
}

// The recall state is set by hand and timer1 is enabled directly; the read then runs from block 1
// to 0x25.
TEST(ReadBack, RecallOfModeThreeEndsAfterBlock25) {
  Rig rig;
  rig.goOnline();
  Reader reader(rig);
  LinkState& s = rig.state();
  // As the recall of a memory mode starts it.
  s.commandKind = 11;
  s.readBlock = 1;
  // 17 is 0x11; this value and readMode 3 reappear as bytes 7 and 8 of every request, as the check
  // on request 0 shows.
  s.readSource = 17;
  s.readMode = 3;
  for (int i = 0; i < Form1::kPanelCount; ++i) rig.form.Lkframe[i].setVisible(false);
  rig.form.Label9.setVisible(true);
  rig.timers().timer1->setEnabled(true);
  // The wait ends only when no timer is running and all 37 requests (blocks 1 to 0x25) have gone
  // out; the extra 200 ms lets the completion caption settle.
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return !rig.anyTimer() && reader.requests.size() == 37u; }, 10000));
  rig.clock.advance(200);

  ASSERT_EQ(reader.requests.size(), 37u);
  EXPECT_EQ(reader.requests[0], hexBytes("A5 67 35 31 31 30 05 11 03 10 01 08"));
  EXPECT_EQ(reader.requests.back()[10], 0x25);
  EXPECT_EQ(rig.form.Label9.caption(), "调   用  完  成");
  EXPECT_TRUE(rig.form.Label9.visible());
  for (int i = 0; i < Form1::kPanelCount; ++i) EXPECT_FALSE(rig.form.Lkframe[i].visible()) << i;
  EXPECT_TRUE(s.eqSendEnabled);
  EXPECT_EQ(s.readSource, 17) << "a recall keeps its source and mode";
  EXPECT_EQ(s.readMode, 3);
  EXPECT_EQ(s.probeTicks, 0);
  EXPECT_EQ(s.sendTicks, 0);
  EXPECT_EQ(s.rxHex, "");
}

// Delivers block 0x25 straight to the port while a recall is set up, then checks that handling it
// leaves the input-discard count unchanged and still shows the completion caption.
TEST(ReadBack, ARecallEndsItsHandlingWithoutTheDiscard) {
  Rig rig;
  rig.goOnline();
  LinkState& s = rig.state();
  s.commandKind = 11;
  s.readSource = 17;
  s.readMode = 1;
  const int discards = rig.port.inputDiscards;
  rig.port.deliver({0x10, 0x25, 0, 0, 0, 0, 0, 0});
  rig.clock.advance(1100);
  EXPECT_EQ(rig.port.inputDiscards, discards);
  EXPECT_EQ(rig.form.Label9.caption(), "调   用  完  成");
}

TEST(ReadBack, WithoutABlockReplyTheReadBackTimesOutAndStaysOffline) {
  Rig rig;
  Processor quiet;
  quiet.acknowledge = true;
  // A 12-byte frame gets an empty reply, so no read request is ever answered; every other frame
  // gets std::nullopt.
  quiet.answer = [](const Bytes& frame) -> std::optional<Bytes> {
    if (frame.size() == 12) return Bytes{};  // read requests go unanswered
    return std::nullopt;
  };
  rig.attach(quiet);
  rig.form.mnulianji.click();
  // After 5000 ms with no block reply, the timeout dialog has been shown and the link stays
  // offline with EQ sending off.
  rig.clock.advance(5000);
  ASSERT_FALSE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.dialogs.last()->text, "通信超时!请稍后重试");
  EXPECT_EQ(rig.form.Label8.caption(), "请稍后.....");
  EXPECT_FALSE(rig.state().isOnline);
  EXPECT_FALSE(rig.state().eqSendEnabled);
}

}  // namespace
}  // namespace kavel
