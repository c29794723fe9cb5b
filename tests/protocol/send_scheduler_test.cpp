// The send timers on the virtual clock against a scripted processor: the
// probe first, then one frame every 20 ms until the acknowledgement, the
// owner rule, replacement of the pending command and the time-out.
#include "protocol/send_scheduler.h"

#include <gtest/gtest.h>

#include "session_rig.h"

namespace kavel {
namespace {

using testing::hexBytes;
using testing::Processor;
using Rig = testing::SessionRig;

// In every frame in this file, the last byte is the sum of the three bytes before it, for example
// 02 + 02 + 50 = 54 and 02 + 02 + 5A = 5E.
const Bytes kMicHighPass80 = hexBytes("A5 67 35 31 31 30 04 02 02 50 54");
const Bytes kMicHighPass90 = hexBytes("A5 67 35 31 31 30 04 02 02 5A 5E");

// attach installs the port responder, which holds a reference to processor and answers probes and
// frames with a delay of delayMs.
struct Online : ::testing::Test {
  Online() {
    rig.goOnline();
    rig.attach(processor);
  }
  // Moves micHighPass the way its slider's handler does.
  void moveMicHighPass(int code) {
    // Kind 3's frame carries 02 02 at indices 7 and 8, so the default acknowledgement 35 82 02 02
    // matches the row "35820202".
    rig.setPosition(ParamId::MicHighPass, code);
    requestCommand(rig.session, 3);
  }
  Rig rig;
  Processor processor;
};

// With acknowledgeFrom = 3, the first two frames go unanswered. The writes are the probe and then
// three frames 20 ms apart. After that, the tick counters and the received text are cleared.
TEST_F(Online, ProbeThenOneFrameEvery20msUntilAcknowledged) {
  processor.acknowledgeFrom = 3;
  moveMicHighPass(80);
  rig.clock.advance(300);
  const auto& w = rig.port.writes;
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].bytes, Bytes{0xAF});
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w[i].bytes, kMicHighPass80) << i;
  EXPECT_EQ(w[2].atMs - w[1].atMs, 20);
  EXPECT_EQ(w[3].atMs - w[2].atMs, 20);
  EXPECT_FALSE(rig.anyTimer());
  EXPECT_EQ(rig.state().sendTicks, 0);
  EXPECT_EQ(rig.state().probeTicks, 0);
  EXPECT_EQ(rig.state().rxHex, "");
  EXPECT_EQ(rig.state().commandKind, 3) << "the kind stays after the step";
  EXPECT_TRUE(rig.boxes().empty());
}

// Each frame is built when it is sent, so moving the control to 90 after the first frame changes
// the two frames that follow.
TEST_F(Online, EachTransmissionCarriesTheValueOfItsMoment) {
  processor.acknowledgeFrom = 3;
  moveMicHighPass(80);
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.framesWritten().size() == 1; }, 200));
  rig.setPosition(ParamId::MicHighPass, 90);  // moved again, no new request needed
  rig.clock.advance(300);
  EXPECT_EQ(rig.framesWritten(), (std::vector<Bytes>{kMicHighPass80, kMicHighPass90,
                                                     kMicHighPass90}));
}

// Kind 76 replaces kind 3 before the probe is answered, so every frame is the 0B frame. A late 35
// 82 02 02 fits neither kind 76's row nor any other, which ends in the communication error with
// all timers stopped.
TEST_F(Online, OnlyTheSecondOfTwoQuickEditsIsSent) {
  processor.acknowledge = false;
  moveMicHighPass(80);
  rig.setPosition(ParamId::MicLowPass, 4);
  requestCommand(rig.session, 76);  // before the probe was answered
  rig.clock.advance(70);
  const auto frames = rig.framesWritten();
  ASSERT_FALSE(frames.empty());
  for (const Bytes& f : frames) EXPECT_EQ(f, hexBytes("A5 67 35 31 31 30 04 02 0B 04 11"));
  // The first command's acknowledgement, arriving now, fits nothing pending.
  rig.port.deliver({0x35, 0x82, 0x02, 0x02});
  rig.clock.advance(30);
  ASSERT_EQ(rig.messages(), (std::vector<std::string>{"通信发生异常!"}));
  EXPECT_FALSE(rig.anyTimer());
}

// With no acknowledgement, the 101st transmission reports the time-out. During the report, 500 ms
// pass and no frame is sent, so the timer has stopped before the report. The kind stays 3.
TEST_F(Online, The101stTransmissionTimesOutOnce) {
  processor.acknowledge = false;
  std::size_t framesWhileOpen = 0;
  rig.whileReported = [&](const LinkOutcome&) {
    const std::size_t before = rig.framesWritten().size();
    rig.clock.advance(500);  // the operator takes a while to press OK
    framesWhileOpen = rig.framesWritten().size() - before;
  };
  moveMicHighPass(80);
  rig.clock.advance(4000);
  EXPECT_EQ(rig.framesWritten().size(), 101u);
  EXPECT_EQ(framesWhileOpen, 0u) << "no tick while the time-out is reported";
  ASSERT_EQ(rig.boxes().size(), 1u);
  EXPECT_EQ(rig.boxes()[0].event, LinkEvent::TimedOut);
  EXPECT_EQ(rig.boxes()[0].message, "通信超时!请稍后重试");
  EXPECT_EQ(rig.boxes()[0].title, "提示2");
  EXPECT_EQ(boxIcon(LinkEvent::TimedOut), MessageIcon::None);
  EXPECT_FALSE(rig.timers().timer2->enabled());
  EXPECT_EQ(rig.state().sendTicks, 0);
  EXPECT_EQ(rig.state().probeTicks, 0);
  EXPECT_EQ(rig.state().commandKind, 3);
}

// Kind 21 is a Timer3 row ("35820403"), so the same 101-frame limit applies and Timer3 is stopped.
TEST_F(Online, Timer3TimesOutWithItsOwnTitle) {
  processor.acknowledge = false;
  rig.setPosition(ParamId::SubCrossover, 100);
  requestCommand(rig.session, 21);
  rig.clock.advance(4000);
  EXPECT_EQ(rig.framesWritten().size(), 101u);
  ASSERT_EQ(rig.boxes().size(), 1u);
  EXPECT_EQ(rig.boxes()[0].title, "提示3");
  EXPECT_FALSE(rig.timers().timer3->enabled());
}

// The count is not reset when the command is replaced: 60 frames of kind 3 plus 41 of kind 5 reach
// 101, and the last is the ratio frame.
TEST_F(Online, TransmissionsCountAcrossReplacements) {
  processor.acknowledge = false;
  moveMicHighPass(80);
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.framesWritten().size() == 60; }, 2000));
  rig.setPosition(ParamId::MicCompRatio, 10);
  requestCommand(rig.session, 5);
  rig.clock.advance(4000);
  const auto frames = rig.framesWritten();
  ASSERT_EQ(frames.size(), 101u);
  EXPECT_EQ(frames.back(), hexBytes("A5 67 35 31 31 30 04 02 04 0A 10"));
  EXPECT_EQ(rig.messages(), (std::vector<std::string>{"通信超时!请稍后重试"}));
}

// 0x64 is position 100. Timer2 and Timer4 each stop on their own tick because kind 21 belongs to
// Timer3, which has sent one frame.
TEST_F(Online, OnlyTheOwnerSends) {
  processor.acknowledge = false;
  rig.setPosition(ParamId::SubCrossover, 100);
  requestCommand(rig.session, 21);  // a Timer3 command
  // Probe at 20 ms, its answer handled at 32 ms, the send timers' first ticks at 52 ms.
  rig.clock.advance(53);
  EXPECT_FALSE(rig.timers().timer2->enabled()) << "Timer2 stops itself";
  EXPECT_TRUE(rig.timers().timer3->enabled());
  EXPECT_EQ(rig.framesWritten(), (std::vector<Bytes>{hexBytes("A5 67 35 31 31 30 04 04 03 64 6B")}));
  EXPECT_EQ(rig.state().sendTicks, 1);
  rig.clock.advance(30);
  EXPECT_FALSE(rig.timers().timer4->enabled()) << "Timer4 stops itself";
}

// A paramCode of 0x7F with kind 65 starts Timer3 directly, with no probe. The answer 35 82 08 0B
// matches the Timer3 row "3582080B".
TEST_F(Online, KeyLockSkipsTheProbe) {
  rig.state().paramCode = 0x7F;
  requestCommand(rig.session, 65);
  EXPECT_TRUE(rig.timers().timer3->enabled());
  EXPECT_FALSE(rig.timers().timer1->enabled());
  rig.clock.advance(100);
  EXPECT_EQ(rig.written(), (std::vector<Bytes>{hexBytes("A5 67 35 31 31 30 04 08 0B 7F 92")}));
  EXPECT_FALSE(rig.anyTimer());
}

// Setting mic band 2's frequency to 5 produces no frame. Instead, kInvalidValue is reported and
// the tick count stays 0.
TEST_F(Online, AValueWithoutAWireByteIsNotSent) {
  rig.values.setBand(Eq::Mic, 2, BandPart::Freq, 5);
  rig.state().paramIndex = 2;
  requestCommand(rig.session, 2);
  rig.clock.advance(200);
  EXPECT_TRUE(rig.framesWritten().empty());
  EXPECT_EQ(rig.messages(), (std::vector<std::string>{SendScheduler::kInvalidValue}));
  EXPECT_FALSE(rig.anyTimer());
  EXPECT_EQ(rig.state().sendTicks, 0);
}

// While kind 77 is pending, each Timer4 tick calls bulkImportTick: 3 calls in 160 ms. Once the
// hook is cleared, the next tick finds nothing to call and Timer4 is off.
TEST_F(Online, Timer4TicksGoToTheImport) {
  int ticks = 0;
  rig.session.sender.bulkImportTick = [&] { ++ticks; };
  rig.state().commandKind = 77;
  rig.timers().timer4->setEnabled(true);
  rig.clock.advance(160);
  EXPECT_EQ(ticks, 3);
  // Replaced by a panel command, the import still gets the tick that ends it.
  rig.state().commandKind = 2;
  rig.clock.advance(60);
  EXPECT_EQ(ticks, 4);
  rig.session.sender.bulkImportTick = nullptr;
  rig.clock.advance(60);
  EXPECT_FALSE(rig.timers().timer4->enabled());
}

// The port is open but the session was never linked, so both requests return false, stop Timers 1
// and 3, and leave the kind at 0. A closed port counts as offline even when linked.
TEST(Offline, AnEditSendsNothing) {
  Rig rig;  // port open, but never connected
  rig.timers().timer1->setEnabled(true);
  rig.timers().timer3->setEnabled(true);
  EXPECT_FALSE(requestCommand(rig.session, 3));
  EXPECT_FALSE(requestCommand(rig.session, 65));
  EXPECT_FALSE(rig.timers().timer1->enabled()) << "the probe timer is stopped";
  EXPECT_FALSE(rig.timers().timer3->enabled());
  EXPECT_EQ(rig.state().commandKind, 0);
  rig.port.close();
  rig.session.setLinked(true);
  EXPECT_FALSE(requestCommand(rig.session, 3)) << "a closed port is offline too";
  rig.clock.advance(100);
  EXPECT_TRUE(rig.port.writes.empty());
}

}  // namespace
}  // namespace kavel
