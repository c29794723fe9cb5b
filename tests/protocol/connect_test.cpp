// Connecting and going offline on the session, told by its outcomes: the
// probe cycle over the three models, the connect command and the first read
// request, the failures, and the offline command.
#include "protocol/handshake.h"

#include <gtest/gtest.h>

#include "session_rig.h"

namespace kavel {
namespace {

using testing::hexBytes;
using testing::Processor;
using testing::SessionRig;

// Connect frame: group 01 with value 0x7F and no checksum byte, 9 bytes in all.
const Bytes kConnect = hexBytes("A5 67 35 31 31 30 02 01 7F");
// The first read request has source 00, mode 00 and block 01. At 12 bytes, it is the only frame
// size the processor below singles out.
const Bytes kFirstRead = hexBytes("A5 67 35 31 31 30 05 00 00 10 01 08");

// Keeps only the event of each reported outcome, so a test can compare the order of events alone.
std::vector<LinkEvent> events(const SessionRig& rig) {
  std::vector<LinkEvent> out;
  for (const LinkOutcome& o : rig.outcomes) out.push_back(o.event);
  return out;
}

TEST(SessionConnect, EachModelIsFoundByItsProbe) {
  const struct {
    const char* what;
    Byte probe;
    Bytes reply;
    // Probes are sent 25 × 0xAF, 25 × 0xAC, then 0xAA, so the first 0xAC is probe 26 and the first
    // 0xAA is probe 51.
    std::size_t firstAnsweredProbe;  // counting from 1
    // Expected value of the ModelFound outcome. The second variant of model 3 gets column 3,
    // although deviceModel is still 3.
    int column;
    Integer deviceModel;
    bool altModel3;
  } cases[] = {
      {"model 1", 0xAF, {0x5A, 0x7F}, 1, 0, 1, false},
      {"model 2", 0xAC, {0x5A, 0x76}, 26, 1, 2, false},
      {"model 3", 0xAA, {0x5A, 0x76}, 51, 2, 3, false},
      {"model 3, second variant", 0xAA, {0x5A, 0x79}, 51, 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SessionRig rig;
    Processor processor;
    processor.probe = c.probe;
    processor.probeReply = c.reply;
    processor.answer = [](const Bytes& frame) -> std::optional<Bytes> {
      // Read requests get no reply, so the session stays in the read-back and never goes online in
      // this test.
      if (frame.size() == 12) return Bytes{};  // read requests: left unanswered here
      return std::nullopt;
    };
    rig.attach(processor);
    rig.session.handshake.connect();
    // Kind 11 is the read request, so the wait ends once the connect command has been acknowledged
    // and the read-back has begun. Three seconds is more than the whole probe cycle.
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.state().commandKind == 11; }, 3000));
    EXPECT_EQ(rig.probesWritten().size(), c.firstAnsweredProbe);
    EXPECT_EQ(rig.state().deviceModel, c.deviceModel);
    EXPECT_EQ(rig.state().altModel3, c.altModel3);
    EXPECT_EQ(events(rig), (std::vector<LinkEvent>{LinkEvent::Connecting, LinkEvent::ModelFound,
                                                   LinkEvent::Connected}));
    // Index 1 is the ModelFound outcome, the second of the three events checked above.
    EXPECT_EQ(rig.outcomes[1].value, c.column);
    rig.clock.advance(100);  // the read request goes out after a probe of its own
    ASSERT_GE(processor.frames.size(), 2u);
    EXPECT_EQ(processor.frames[0], kConnect);
    EXPECT_EQ(processor.frames[1], kFirstRead);
    EXPECT_FALSE(rig.session.online()) << "online only after the read-back";
  }
}

// With no processor attached, nothing answers a probe.
TEST(SessionConnect, SilenceGivesUpAfter100ProbesWithConnectFailed) {
  SessionRig rig;
  rig.session.handshake.connect();
  // 2500 ms must be enough for all 100 probes and for the give-up that follows them.
  rig.clock.advance(2500);
  Bytes expected(25, 0xAF);
  expected.insert(expected.end(), 25, 0xAC);
  expected.insert(expected.end(), 50, 0xAA);
  EXPECT_EQ(rig.probesWritten(), expected);
  ASSERT_EQ(rig.boxes().size(), 1u);
  EXPECT_EQ(rig.boxes()[0].event, LinkEvent::ConnectFailed);
  EXPECT_EQ(rig.boxes()[0].message, Handshake::kConnectFailed);
  // Giving up must leave no timer running; otherwise probing would start again.
  EXPECT_FALSE(rig.anyTimer());
  EXPECT_FALSE(rig.session.online());
}

TEST(SessionConnect, AnotherModelsSecondVariantIsAnUnsupportedDevice) {
  SessionRig rig;
  Processor processor;
  // 5A 79 is accepted only as the answer to the model 3 probe, 0xAA. As the answer to the model-1
  // probe, it rejects the device.
  processor.probeReply = {0x5A, 0x79};  // answers the model-1 probe
  rig.attach(processor);
  rig.session.handshake.connect();
  rig.clock.advance(100);
  ASSERT_EQ(rig.boxes().size(), 1u);
  EXPECT_EQ(rig.boxes()[0].event, LinkEvent::UnsupportedDevice);
  EXPECT_EQ(rig.boxes()[0].message, Handshake::kUnsupportedDevice);
  EXPECT_FALSE(rig.anyTimer());
  // Rejected before the connect command is sent: the processor received no frame.
  EXPECT_TRUE(processor.frames.empty());
}

TEST(SessionOffline, SendsTheOfflineCommandAndReportsIt) {
  SessionRig rig;
  rig.goOnline();
  Processor processor;
  processor.answer = [](const Bytes& frame) -> std::optional<Bytes> {
    // The offline command is the connect frame with value 0x00. Its acknowledgement is 35 82 01
    // 00.
    if (frame == hexBytes("A5 67 35 31 31 30 02 01 00")) return Bytes{0x35, 0x82, 0x01, 0x00};
    return std::nullopt;
  };
  rig.attach(processor);
  rig.session.handshake.goOffline();
  rig.clock.advance(300);
  EXPECT_EQ(processor.frames, std::vector<Bytes>{hexBytes("A5 67 35 31 31 30 02 01 00")});
  ASSERT_FALSE(rig.outcomes.empty());
  EXPECT_EQ(rig.outcomes.back().event, LinkEvent::Offline);
  // Going offline must stop every timer, so no probe or resend follows the offline report.
  EXPECT_FALSE(rig.session.online());
  EXPECT_FALSE(rig.anyTimer());
}

}  // namespace
}  // namespace kavel
