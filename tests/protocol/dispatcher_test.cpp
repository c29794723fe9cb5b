// Receive handling: what each reply does to the timers, the counters and the
// reply text, the communication error, the 10 ms assembly window, the final
// discard and the notification that carries no bytes.
#include "protocol/reply_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/reply_table.h"
#include "session_rig.h"

namespace kavel {
namespace {

using Rig = testing::SessionRig;

// A link in the middle of an exchange: every timer running, counters at work.
struct Busy {
  // Puts the link online, then forces a mid-exchange state. Nonzero counters and all timers
  // enabled let each case show which of them the reply resets or stops.
  Busy(Integer kind, Integer model = 1) {
    rig.goOnline();
    LinkState& s = rig.state();
    s.commandKind = kind;
    s.deviceModel = model;
    s.probeTicks = 5;
    s.sendTicks = 7;
    for (Timer* t : timers()) t->setEnabled(true);
  }
  // Fetched fresh on each call, in the fixed order Timer1 to Timer4 that running() relies on.
  std::vector<Timer*> timers() {
    LinkTimers& t = rig.timers();
    return {t.timer1.get(), t.timer2.get(), t.timer3.get(), t.timer4.get()};
  }
  // Which of Timer1..Timer4 are enabled, as "1234" with "-" for a stopped one.
  std::string running() {
    std::string out;
    for (int i = 0; i < 4; ++i) out += timers()[i]->enabled() ? char('1' + i) : '-';
    return out;
  }
  // Delivers `bytes` and handles them before any timer ticks.
  void receive(const Bytes& bytes) {
    // Advancing 11 ms lets the 10 ms assembly window close, so all bytes are handled as one reply
    // before any timer could tick.
    rig.port.deliver(bytes);
    rig.clock.advance(11);
  }
  Rig rig;
};

struct Case {
  const char* what;
  Bytes bytes;
  Integer kind;
  Integer model;
  // Same "1234" form as running(). "1-34" means only Timer2 was stopped, "12-4" only Timer3,
  // "123-" only Timer4, and "----" all.
  const char* running;  // timers left enabled
  // True when probeTicks and sendTicks are both back to 0. False when they keep the 5 and 7 that
  // Busy set.
  bool countersReset;
  const char* message;  // "" for none
};

const char* const kCommError = "通信发生异常!";

// An acknowledgement stops only its own command's owner timer and resets both counters. A mismatch
// stops every timer, keeps the counters and reports kCommError. A probe reply for the current
// model stops only Timer1.
const Case kCases[] = {
    {"mic band acknowledged", {0x35, 0x82, 0x02, 0x01}, 2, 1, "1-34", true, ""},
    {"another kind's acknowledgement", {0x35, 0x82, 0x02, 0x01}, 3, 1, "----", false, kCommError},
    {"six-digit entry, any fourth byte", {0x35, 0x82, 0x03, 0x77}, 12, 1, "1-34", true, ""},
    {"mic bypass on", {0x35, 0x82, 0x02, 0x0C}, 100, 1, "1-34", true, ""},
    {"mic bypass off", {0x35, 0x82, 0x02, 0x0C}, 101, 1, "1-34", true, ""},
    {"bypass reply for a band", {0x35, 0x82, 0x02, 0x0C}, 2, 1, "----", false, kCommError},
    {"music bypass off", {0x35, 0x82, 0x03, 0x10}, 103, 1, "1-34", true, ""},
    {"center level, six digits", {0x35, 0x82, 0x05, 0x09}, 25, 1, "12-4", true, ""},
    {"mic reset is Timer3's", {0x35, 0x82, 0x02, 0x09}, 73, 1, "12-4", true, ""},
    {"key lock", {0x35, 0x82, 0x08, 0x0B}, 65, 1, "12-4", true, ""},
    {"bulk import, model 1", {0x35, 0x82, 0x13}, 71, 1, "123-", true, ""},
    {"bulk import, model 3", {0x35, 0x82, 0x13}, 79, 3, "123-", true, ""},
    {"bulk import, second variant", {0x35, 0x82, 0x13}, 77, 3, "123-", true, ""},
    {"not the import's answer", {0x12, 0x34}, 71, 1, "----", false, kCommError},
    {"a lone byte that begins no reply", {0x00}, 2, 1, "----", false, kCommError},
    {"probe reply, model 1", {0x5A, 0x7F}, 2, 1, "-234", false, ""},
    {"probe reply, model 2", {0x5A, 0x76}, 2, 2, "-234", false, ""},
    {"model 1's reply after the probe moved on", {0x5A, 0x7F}, 2, 2, "----", false, kCommError},
    {"unsupported device", {0x5A, 0x79}, 2, 1, "----", true, "当前设备无效！"},
    {"a reply with nothing pending", {0x35, 0x82, 0x02, 0x02}, 0, 1, "----", false, kCommError},
    {"garbage", {0xFF, 0x00, 0x12}, 3, 1, "----", false, kCommError},
};

TEST(Dispatch, EachReply) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Busy b(c.kind, c.model);
    b.receive(c.bytes);
    LinkState& s = b.rig.state();
    EXPECT_EQ(b.running(), c.running);
    // Every handling clears the assembled reply text, whether or not it matched.
    EXPECT_EQ(s.rxHex, "");
    if (c.countersReset) {
      EXPECT_EQ(s.probeTicks, 0);
      EXPECT_EQ(s.sendTicks, 0);
    } else {
      EXPECT_EQ(s.probeTicks, 5);
      EXPECT_EQ(s.sendTicks, 7);
    }
    // No reply changes which command is pending.
    EXPECT_EQ(s.commandKind, c.kind);
    if (*c.message) {
      ASSERT_EQ(b.rig.boxes().size(), 1u);
      EXPECT_EQ(b.rig.boxes()[0].message, c.message);
      EXPECT_EQ(boxIcon(b.rig.boxes()[0].event), MessageIcon::Error);
    } else {
      EXPECT_TRUE(b.rig.boxes().empty());
    }
    EXPECT_TRUE(b.rig.session.online()) << "no reply changes the link state here";
  }
}

// The receive handling skips a step that fails and goes on, as the line
// must; the error is told, not lost.
TEST(Dispatch, AFailingStepIsSkippedAndTold) {
  // The read-back decoder throws on the first block reply. The error text must reach
  // onDroppedError, and the discard steps that follow must still run once each.
  Busy b(kReadBackKind);
  std::vector<std::string> dropped;
  b.rig.session.dispatcher.onDroppedError = [&](const std::string& what) { dropped.push_back(what); };
  b.rig.session.dispatcher.readBackBlock = [](int) -> ReceiveEnd { throw std::runtime_error("block 1 fell over"); };
  const int inputDiscards = b.rig.port.inputDiscards, outputDiscards = b.rig.port.outputDiscards;
  b.receive({0x10, 0x01, 0x0A});
  EXPECT_EQ(dropped, std::vector<std::string>{"block 1 fell over"});
  EXPECT_EQ(b.rig.port.inputDiscards, inputDiscards + 1) << "the steps after it still run";
  EXPECT_EQ(b.rig.port.outputDiscards, outputDiscards + 1);
}

TEST(Dispatch, CommunicationErrorIsTitledSystemPrompt) {
  Busy b(3);
  b.receive({0x00});
  EXPECT_EQ(b.rig.boxes().at(0).title, "系统提示");
}

TEST(Dispatch, UnsupportedDeviceIsTitledWithTheWindowCaptionAndSkipsTheDiscard) {
  // Unlike the communication error, the unsupported-device box takes the window caption as its
  // title and skips both port discards.
  Busy b(1, 2);
  b.receive({0x5A, 0x79});
  EXPECT_EQ(b.rig.boxes().at(0).title, "KAVEL-7");
  EXPECT_EQ(b.rig.port.inputDiscards, 0);
  EXPECT_EQ(b.rig.port.outputDiscards, 0);
}

TEST(Dispatch, EveryOtherHandlingEndsWithTheDiscard) {
  Busy b(2);
  // Two handlings, one acknowledged and one an error, so each discard counter rises by one per
  // handling.
  b.receive({0x35, 0x82, 0x02, 0x01});
  b.receive({0x00});
  EXPECT_EQ(b.rig.port.inputDiscards, 2);
  EXPECT_EQ(b.rig.port.outputDiscards, 2);
}

TEST(Dispatch, ANotificationWithoutBytesChangesNothing) {
  Busy b(2);
  // The port raises a receive notification with no bytes behind it. This must stop no timer,
  // discard nothing, pause nothing and show no box.
  b.rig.port.raiseEvent(3);
  b.rig.clock.advance(11);
  EXPECT_EQ(b.running(), "1234");
  EXPECT_EQ(b.rig.port.inputDiscards + b.rig.port.outputDiscards, 0);
  EXPECT_EQ(b.rig.clock.pausedMs(), 0);
  EXPECT_TRUE(b.rig.boxes().empty());
}

TEST(Dispatch, BulkImportDoneShowsItAndPauses) {
  Busy b(71);
  b.receive({0x35, 0x82, 0x13});
  ASSERT_FALSE(b.rig.outcomes.empty());
  EXPECT_EQ(b.rig.outcomes.back().event, LinkEvent::Imported);
  EXPECT_TRUE(b.rig.state().eqSendEnabled);
  // The 10 ms assembly wait plus a 100 ms pause after a finished bulk import.
  EXPECT_EQ(b.rig.clock.pausedMs(), 10 + 100);
}

TEST(Dispatch, SavedToAMemoryMode) {
  Busy b(70);
  // Spaces around the digit still read as mode 3, matching the 03 in the reply.
  b.rig.state().saveModeText = " 3 ";
  b.receive({0x35, 0x82, 0x12, 0x03});
  // Kind 70 is Timer3's, so only Timer3 stops.
  EXPECT_EQ(b.running(), "12-4");
  ASSERT_EQ(b.rig.boxes().size(), 1u);
  EXPECT_EQ(b.rig.boxes()[0].event, LinkEvent::Stored);
  EXPECT_EQ(b.rig.boxes()[0].value, 3);
  EXPECT_EQ(b.rig.boxes()[0].message, "当前数据已保存到模式3");
  EXPECT_EQ(b.rig.boxes()[0].title, "提示");
  // The stored box carries no icon. The error boxes above carry MessageIcon::Error.
  EXPECT_EQ(boxIcon(LinkEvent::Stored), MessageIcon::None);
}

TEST(Dispatch, ABlockReplyAsksForTheBlockAfterItsOwnNumber) {
  Busy b(11);
  b.rig.state().readBlock = 3;
  // Block reply 10 05 with readBlock 3: the next block comes from the reply's own number, 5 + 1 =
  // 6, not from 3 + 1.
  b.receive({0x10, 0x05, 0x01, 0x02});
  LinkState& s = b.rig.state();
  EXPECT_EQ(s.readBlock, 6);
  EXPECT_EQ(s.commandKind, 11);
  EXPECT_EQ(b.running(), "1-34");
  EXPECT_EQ(s.probeTicks, 0);
  EXPECT_EQ(s.rxHex, "");
  EXPECT_TRUE(b.rig.boxes().empty());
}

TEST(Dispatch, NothingIsAskedForAfterTheLastBlock) {
  Busy b(11);
  // Block 0x27 is treated as the last. All timers stop, and sendTicks still resets.
  b.receive({0x10, 0x27});
  EXPECT_EQ(b.running(), "----");
  EXPECT_EQ(b.rig.state().readBlock, 0) << "unchanged";
  EXPECT_EQ(b.rig.state().sendTicks, 0);
}

TEST(Dispatch, ABlockReplyGoesToTheReadBack) {
  Busy b(11);
  int decoded = -1;
  b.rig.session.dispatcher.readBackBlock = [&](int block) {
    decoded = block;
    // rxHex holds the whole reply as upper-case hex, header included, while the decoder runs.
    EXPECT_EQ(b.rig.state().rxHex, "1027AABB") << "the decoder reads the whole reply";
    b.rig.state().clearReply();
    // AtOnce ends the handling without the port discards.
    return ReceiveEnd::AtOnce;
  };
  b.receive({0x10, 0x27, 0xAA, 0xBB});
  EXPECT_EQ(decoded, 0x27);
  EXPECT_EQ(b.rig.port.inputDiscards, 0) << "the read-back may end the handling at once";
}

TEST(Assembly, BytesWithin10msAreOneReply) {
  Busy b(2);
  b.rig.port.deliver({0x35, 0x82});
  // Rest delivered 6 ms later, inside the 10 ms window, so both parts are read as one
  // acknowledgement.
  b.rig.port.deliver({0x02, 0x01}, 6);
  b.rig.clock.advance(11);
  EXPECT_EQ(b.running(), "1-34");
  EXPECT_TRUE(b.rig.boxes().empty())
      << "the second notification finds its bytes taken and is no reply";
  EXPECT_EQ(b.rig.port.inputDiscards, 1);
}

TEST(Assembly, ALateRestCompletesTheReply) {
  Busy b(2);
  b.rig.port.deliver({0x35, 0x82});
  // Rest delivered 15 ms later, after the window. The first two bytes alone must not be judged an
  // error, and the handling waits for the rest.
  b.rig.port.deliver({0x02, 0x01}, 15);
  b.rig.clock.advance(40);
  EXPECT_TRUE(b.rig.boxes().empty());
  EXPECT_FALSE(b.rig.timers().timer2->enabled()) << "the command is acknowledged";
  // The incomplete first part ends without a discard; otherwise the rest would have been thrown
  // away.
  EXPECT_EQ(b.rig.port.inputDiscards, 1) << "only the whole reply ends with the discard";
}

TEST(Assembly, TheHandlerNeverRunsInsideItself) {
  Busy b(3);
  int messagesWhileOpen = -1;
  // Runs while the communication error is being reported, such as while a modal box is open.
  b.rig.whileReported = [&](const LinkOutcome&) {
    // More bytes arrive while the operator reads the error.
    const std::size_t before = b.rig.outcomes.size();
    b.rig.port.deliver({0x00});
    // 50 ms is well past the assembly window, so a re-entrant handler would have produced an
    // outcome here.
    b.rig.clock.advance(50);
    messagesWhileOpen = int(b.rig.outcomes.size() - before);
  };
  b.receive({0x00});
  EXPECT_EQ(messagesWhileOpen, 0);
  // The byte delivered during the report is dropped by the closing discard, not handled later.
  EXPECT_TRUE(b.rig.port.pendingInput().empty()) << "discarded when the handling ends";
  b.rig.whileReported = nullptr;
  b.receive({0x00});
  EXPECT_EQ(b.rig.boxes().size(), 2u) << "the next bytes are handled again";
}

}  // namespace
}  // namespace kavel
