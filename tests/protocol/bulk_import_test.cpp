/*
 * Covers the bulk import, from the frame to the session. importFrame builds one complete frame
 * from the panel values for kind 71, 79 or 77, and bulkImportKind picks that kind from the model
 * and the alt flag. startBulkImport then runs timer4, which rebuilds and sends a frame every 50 ms
 * until the processor acknowledges it, 101 frames go unanswered, a panel command or a recall takes
 * over, or a value has no wire form. The Importing fixture answers frames by their count, so each
 * test decides when an acknowledgement arrives.
 */
#include "protocol/bulk_import.h"
#include "protocol/memory_modes.h"

#include <gtest/gtest.h>

#include "import_fixture.h"

namespace kavel {
namespace {

using testing::block;
using testing::hexBytes;
using testing::KnownPanels;
using testing::Processor;

struct ImportFrame : KnownPanels, ::testing::Test {};

TEST_F(ImportFrame, Kind71CarriesEveryControlInItsPlace) {
  // The 224-byte frame that the KnownPanels values must give for kind 71. It is checked first so
  // that a broken expectation is not mistaken for a broken frame.
  const Bytes x = expected71();
  ASSERT_EQ(x.size(), 224u) << "the expectation itself";
  EXPECT_EQ(importFrame(71, rig.values), x);
}

TEST_F(ImportFrame, Model3VariantsAreShorterAndNeverCarryTheMicShelf) {
  // Kinds 79 and 77 are kind 71's frame cut short from the end, with byte 6 changed and the
  // microphone shelf byte 207 cleared even though the caption says ON.
  Bytes x79 = expected71();
  x79.resize(223);
  x79[6] = 0xD8;
  x79[207] = 0x00;  // "LH-PASS ON" on Command10 does not reach model 3
  EXPECT_EQ(importFrame(79, rig.values), x79);

  Bytes x77 = expected71();
  x77.resize(221);
  x77[6] = 0xD6;
  x77[207] = 0x00;
  EXPECT_EQ(importFrame(77, rig.values), x77);
  // Kind 77's frame stops right after the last sub-equalizer band.
  EXPECT_EQ(Bytes(x77.end() - 4, x77.end()), block(Eq::Sub, 4)) << "ends with sub band 4";
}

// Any caption outside a selector's list, the empty one included, gives 0 rather than an error. The
// bytes are 207 for the microphone shelf, 223 for the music shelf, 163 for the echo mode and 187
// for the reverb type.
TEST_F(ImportFrame, ShelvesOffAndAnyOtherSelectorTextGiveZero) {
  rig.setCaption(ParamId::MicEqLhPass, "LH-PASS OFF");
  rig.setCaption(ParamId::MusicEqLhPass, "");
  rig.setCaption(ParamId::EchoMode, "回声");
  rig.setCaption(ParamId::ReverbType, "房间");
  const auto frame = importFrame(71, rig.values);
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)[207], 0x00);
  EXPECT_EQ((*frame)[223], 0x00);
  EXPECT_EQ((*frame)[163], 0x00);
  EXPECT_EQ((*frame)[187], 0x00);
}

TEST_F(ImportFrame, BandBlocks) {
  // Each band is a 4-byte block whose last two bytes hold the frequency code, high byte first, for
  // example 606 gives "02 5E". A frequency is rounded before coding, and above 20000 Hz there is
  // no code, so the bytes are 00 00.
  struct Case {
    const char* what;
    BandValues band;
    const char* bytes;
  } cases[] = {
      {"1000 Hz, 0 dB, Q 1.4", {1000, 0, 1.4}, "0E 78 01 D8"},
      {"150 Hz", {150, 0, 1.4}, "0E 78 00 82"},
      {"20000 Hz", {20000, 0, 1.4}, "0E 78 0B 27"},
      {"above 20000 Hz: no code", {20000.6, 0, 1.4}, "0E 78 00 00"},
      {"1403.6 Hz is coded as 1404 Hz: 606", {1403.6, 0, 1.4}, "0E 78 02 5E"},
      {"-12 dB, Q 15", {1000, -12, 15}, "96 00 01 D8"},
      {"+12 dB, Q 0.3", {1000, 12, 0.3}, "03 F0 01 D8"},
  };
  for (const Case& c : cases) {
    rig.setBand(Eq::Mic, 0, c.band);
    // Band 12 is split around byte 57, so its block is bytes 55, 56, 58 and 59, while band 0 sits
    // at bytes 7 to 10.
    rig.setBand(Eq::Mic, 12, c.band);  // split around the phase byte
    const auto frame = importFrame(71, rig.values);
    ASSERT_TRUE(frame) << c.what;
    const Bytes b = hexBytes(c.bytes);
    EXPECT_EQ(Bytes(frame->begin() + 7, frame->begin() + 11), b) << c.what;
    EXPECT_EQ((Bytes{(*frame)[55], (*frame)[56], (*frame)[58], (*frame)[59]}), b) << c.what;
  }
}

TEST_F(ImportFrame, EffectBoxesAtTheEndsOfTheirRange) {
  // A low-pass box gives (kHz - 4) × 100: 4 kHz gives 0 and 18 kHz gives 1400, which is 05 78. A
  // reverb time of 10s gives 100.
  rig.setText(ParamId::EchoLowPass, "4KHZ");
  rig.setText(ParamId::ReverbLowPass, "18KHZ");
  rig.setText(ParamId::ReverbTime, "10s");
  const auto frame = importFrame(71, rig.values);
  ASSERT_TRUE(frame);
  EXPECT_EQ((Bytes{(*frame)[156], (*frame)[157]}), hexBytes("00 00"));
  EXPECT_EQ((Bytes{(*frame)[180], (*frame)[181]}), hexBytes("05 78"));
  EXPECT_EQ((*frame)[186], 100);
}

TEST_F(ImportFrame, NoFrameForAValueWithoutAWireByteOrAnotherKind) {
  // Kind 2 is not an import kind, and a 3 kHz low pass would give (3 - 4) × 100 = -100, so neither
  // produces a frame.
  EXPECT_FALSE(importFrame(2, rig.values));
  rig.setText(ParamId::EchoLowPass, "3KHZ");  // below the low-pass range: -100
  EXPECT_FALSE(importFrame(71, rig.values));
}

TEST(ImportKind, ByModel) {
  EXPECT_EQ(bulkImportKind(1, false), 71);
  EXPECT_EQ(bulkImportKind(2, false), 71);
  EXPECT_EQ(bulkImportKind(3, false), 79);
  EXPECT_EQ(bulkImportKind(3, true), 77);
}

// The import on the line, against a processor that stays silent until told.
struct Importing : KnownPanels, ::testing::Test {
  // The processor replies 35 82 13 only to the frame whose running count equals acknowledgeAt.
  // Every other frame gets an empty reply.
  void SetUp() override {
    rig.goOnline();
    rig.attach(processor);
    processor.answer = [this](const Bytes&) -> std::optional<Bytes> {
      if (int(processor.frames.size()) == acknowledgeAt) return Bytes{0x35, 0x82, 0x13};
      return Bytes{};
    };
  }
  // Import frames are 221 to 224 bytes, so the 200-byte cut keeps them and drops short panel
  // commands.
  std::vector<Bytes> importFrames() const {
    std::vector<Bytes> out;
    for (const auto& f : rig.framesWritten())
      if (f.size() > 200) out.push_back(f);
    return out;
  }
  Processor processor;
  int acknowledgeAt = 0;  // 0: never
};

TEST_F(Importing, StartsTimer4WithTheKindOfTheModel) {
  struct Case {
    int model;
    bool alt;
    int kind;
    std::size_t size;
  } cases[] = {{1, false, 71, 224}, {2, false, 71, 224}, {3, false, 79, 223}, {3, true, 77, 221}};
  // Each case clears the writes, stops timer4 and resets the counters, so the next start begins
  // fresh.
  for (const Case& c : cases) {
    rig.state().deviceModel = Integer(c.model);
    rig.state().altModel3 = c.alt;
    ASSERT_TRUE(startBulkImport(rig.session));
    EXPECT_EQ(rig.state().commandKind, c.kind);
    EXPECT_TRUE(rig.timers().timer4->enabled());
    EXPECT_FALSE(rig.timers().timer1->enabled()) << "no probe first";
    rig.port.writes.clear();
    // After 50 ms exactly one frame has gone out, with the length of that model's kind.
    rig.clock.advance(50);
    ASSERT_EQ(importFrames().size(), 1u);
    EXPECT_EQ(importFrames()[0].size(), c.size);
    rig.timers().timer4->setEnabled(false);
    rig.state().resetCounters();
  }
}

TEST_F(Importing, OfflineNothingStarts) {
  rig.session.setLinked(false);
  rig.timers().timer4->setEnabled(true);
  EXPECT_FALSE(startBulkImport(rig.session));
  EXPECT_FALSE(rig.timers().timer4->enabled());
  rig.clock.advance(200);
  EXPECT_TRUE(rig.port.writes.empty());
}

TEST_F(Importing, OneFrameEvery50MsEachRebuiltFromThePanels) {
  ASSERT_TRUE(startBulkImport(rig.session));
  const long long start = rig.clock.nowMs();
  rig.clock.advance(120);
  // The change falls at 120 ms, so only the third frame, sent at 155 ms, carries 34 in byte 60.
  // This shows that each tick rebuilds the frame from the panels.
  rig.setPosition(ParamId::MicHighPass, 34);  // changed between the second and third tick
  rig.clock.advance(40);
  const auto frames = importFrames();
  ASSERT_EQ(frames.size(), 3u);
  for (int i = 0; i < 3; ++i)  // each tick pauses 5 ms before the frame goes out
    EXPECT_EQ(rig.port.writes[i].atMs - start, 50 * (i + 1) + kImportPauseMs);
  EXPECT_EQ(frames[0], expected71());
  EXPECT_EQ(frames[1], expected71());
  EXPECT_EQ(frames[2][60], 34);
  EXPECT_EQ(rig.state().sendTicks, 3);
}

TEST_F(Importing, TheAcknowledgementEndsItWithImportDone) {
  // The 60th frame is acknowledged, so 60 frames are sent over the 6 s and the import ends with
  // Imported.
  acknowledgeAt = 60;
  rig.state().eqSendEnabled = false;  // as the load leaves it
  ASSERT_TRUE(startBulkImport(rig.session));
  rig.clock.advance(6000);
  EXPECT_EQ(importFrames().size(), 60u);
  ASSERT_EQ(rig.outcomes.size(), 1u);
  EXPECT_EQ(rig.outcomes[0].event, LinkEvent::Imported);
  EXPECT_FALSE(rig.anyTimer());
  // The end of the import sets eqSendEnabled back on and clears sendTicks.
  EXPECT_TRUE(rig.state().eqSendEnabled);
  EXPECT_EQ(rig.state().sendTicks, 0);
}

TEST_F(Importing, The101stUnansweredFrameTimesOutOnce) {
  rig.state().eqSendEnabled = false;
  std::size_t framesWhileOpen = 0;
  // The clock advances 500 ms while the timeout is being reported, and no frame may go out in that
  // time, so timer4 must already be off when the outcome is reported.
  rig.whileReported = [&](const LinkOutcome&) {
    const std::size_t before = importFrames().size();
    rig.clock.advance(500);  // the operator takes a while to press OK
    framesWhileOpen = importFrames().size() - before;
  };
  ASSERT_TRUE(startBulkImport(rig.session));
  rig.clock.advance(8000);
  // The 101st unanswered frame ends the import. Exactly one timeout is reported and the command
  // kind keeps its value.
  EXPECT_EQ(importFrames().size(), 101u);
  EXPECT_EQ(framesWhileOpen, 0u);
  ASSERT_EQ(rig.outcomes.size(), 1u);
  EXPECT_EQ(rig.outcomes[0].event, LinkEvent::ImportTimedOut);
  EXPECT_EQ(rig.outcomes[0].message, "下载数据超时,请稍后重试!");
  EXPECT_EQ(rig.outcomes[0].title, "提示4");
  EXPECT_EQ(boxIcon(LinkEvent::ImportTimedOut), MessageIcon::None);
  EXPECT_FALSE(rig.timers().timer4->enabled());
  EXPECT_TRUE(rig.state().eqSendEnabled);
  EXPECT_EQ(rig.state().sendTicks, 0);
  EXPECT_EQ(rig.state().probeTicks, 0);
  EXPECT_EQ(rig.state().commandKind, 71) << "the kind stays";
}

TEST_F(Importing, APanelCommandEndsItSilently) {
  // Import frames go unanswered, while a panel command is answered with 35 82 and its own bytes 7
  // and 8.
  processor.answer = [](const Bytes& f) -> std::optional<Bytes> {
    if (f.size() > 200) return Bytes{};       // the import goes unanswered
    return Bytes{0x35, 0x82, f[7], f[8]};      // a panel command is acknowledged
  };
  rig.state().eqSendEnabled = false;  // as the load leaves it
  ASSERT_TRUE(startBulkImport(rig.session));
  rig.clock.advance(120);
  rig.values.set(ParamId::MicVolume, 40, "40");  // the microphone volume
  // By 120 ms two import frames have gone out, and the volume command replaces any further ones
  // without an Imported outcome or a box.
  requestCommand(rig.session, 8);
  rig.clock.advance(1000);
  EXPECT_EQ(importFrames().size(), 2u) << "no import frame after the command";
  EXPECT_FALSE(rig.timers().timer4->enabled());
  for (const LinkOutcome& o : rig.outcomes) EXPECT_NE(o.event, LinkEvent::Imported);
  EXPECT_TRUE(rig.boxes().empty());
  const auto all = rig.framesWritten();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().size(), 11u) << "the volume command went out instead";
  EXPECT_TRUE(rig.state().eqSendEnabled) << "later equalizer edits must still be sent";
}

TEST_F(Importing, ARecallThatEndsItKeepsTheEqualizersHeld) {
  rig.state().eqSendEnabled = false;
  ASSERT_TRUE(startBulkImport(rig.session));
  rig.clock.advance(60);
  // The recall stops timer4, but its read-back keeps eqSendEnabled off. Turning timer1 off keeps
  // that read-back from finishing during the test.
  recallMode(rig.session, 2);  // its read-back holds the equalizers until it ends
  rig.timers().timer1->setEnabled(false);
  rig.clock.advance(100);
  EXPECT_FALSE(rig.timers().timer4->enabled());
  EXPECT_FALSE(rig.state().eqSendEnabled);
}

TEST_F(Importing, AValueWithoutAWireByteStopsItWithAMessage) {
  // An empty box reads 0, which gives -400. The start refuses before any frame goes out, shows
  // kInvalidValue, and sets eqSendEnabled back on.
  rig.setText(ParamId::ReverbLowPass, "");  // reads 0: (0 - 4) x 100 has no wire word
  ASSERT_TRUE(startBulkImport(rig.session));
  rig.clock.advance(300);
  EXPECT_TRUE(importFrames().empty());
  EXPECT_EQ(rig.messages(), std::vector<std::string>{SendScheduler::kInvalidValue});
  EXPECT_FALSE(rig.timers().timer4->enabled());
  EXPECT_TRUE(rig.state().eqSendEnabled);
}

}  // namespace
}  // namespace kavel
