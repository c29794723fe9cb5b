// Complete frames as the values stand: the worked examples, the edge cases
// of the panels, and the values that have no wire byte.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/build_frame.h"
#include "protocol/command_frame.h"
#include "session_rig.h"

namespace kavel {
namespace {

using testing::hexBytes;
using Rig = testing::SessionRig;

TEST(Checksum, WorkedExamples) {
  // The checksum is the low byte of the sum of the bytes after the length byte: 02 + 02 + 50 =
  // 0x54.
  EXPECT_EQ(makeFrame(0x02, 0x02, {0x50}, true), hexBytes("A5 67 35 31 31 30 04 02 02 50 54"));
  const Bytes keyLock = makeFrame(0x08, 0x0B, {0x7F}, true);
  ASSERT_EQ(keyLock.size(), 11u);
  EXPECT_EQ(keyLock[6], 0x04);
  // 08 + 0B + 7F = 0x92.
  EXPECT_EQ(keyLock[10], 0x92);
  // 07 + 07 + 00 + 05 = 0x13. The trailing zero is a placeholder for the checksum and adds
  // nothing.
  EXPECT_EQ(frameChecksum(hexBytes("A5 67 35 31 31 30 05 07 07 00 05 00")), 0x13);
}

struct Case {
  const char* what;
  int kind;
  // Called on a fresh rig, so anything the case does not set keeps the rig's default.
  std::function<void(Rig&)> set;  // the values and fields as the handler leaves them
  // Parsed with hexBytes and compared with the whole built frame, header included.
  const char* frame;              // expected, checksums worked out by hand
};

const Case kCases[] = {
    {"micHighPass at code 80", 3, [](Rig& r) { r.setPosition(ParamId::MicHighPass, 80); },
     "A5 67 35 31 31 30 04 02 02 50 54"},
    {"limiter at the bottom sends 30", 4, [](Rig& r) { r.setPosition(ParamId::MicLimitThreshold, -30); },
     "A5 67 35 31 31 30 04 02 03 1E 23"},
    {"ratio at 63", 5, [](Rig& r) { r.setPosition(ParamId::MicCompRatio, 63); },
     "A5 67 35 31 31 30 04 02 04 3F 45"},
    {"micVolume from M_Vtxt", 8, [](Rig& r) { r.setText(ParamId::MicVolume, "60"); },
     "A5 67 35 31 31 30 04 02 07 3C 45"},
    {"micEqReset carries 0x00", 73, [](Rig&) {}, "A5 67 35 31 31 30 04 02 09 00 0B"},
    {"ySlide1(2) at 45", 12,
     [](Rig& r) {
       // Kind 12 is a shared number. paramCode 0x05 becomes the code byte and 45 the value: 03 +
       // 05 + 2D = 0x35.
       r.setText(ParamId::EffectToLr, "45");
       r.state().paramCode = 0x05;
       r.state().paramIndex = 2;
     },
     "A5 67 35 31 31 30 04 03 05 2D 35"},
    {"balance at 30 sends 70", 55, [](Rig& r) { r.setPosition(ParamId::MusicBalance, 30); },
     "A5 67 35 31 31 30 04 03 0A 46 53"},
    {"key shift #1", 72, [](Rig& r) { r.setText(ParamId::MusicKeyShift, " 1"); },
     "A5 67 35 31 31 30 04 03 0C 07 16"},
    {"key shift b3", 72, [](Rig& r) { r.setText(ParamId::MusicKeyShift, "-3"); },
     "A5 67 35 31 31 30 04 03 0C 03 12"},
    {"key shift <>", 72, [](Rig& r) { r.setText(ParamId::MusicKeyShift, " 0"); },
     "A5 67 35 31 31 30 04 03 0C 06 15"},
    {"subCrossover at 100", 21, [](Rig& r) { r.setPosition(ParamId::SubCrossover, 100); },
     "A5 67 35 31 31 30 04 04 03 64 6B"},
    {"ctSlide2(1) at 80", 25,
     [](Rig& r) {
       // Kind 25 with row code 0x03 and value 80: 05 + 03 + 50 = 0x58.
       r.setText(ParamId::MicToCenter, "80");
       r.state().paramCode = 0x03;
       r.state().paramIndex = 1;
     },
     "A5 67 35 31 31 30 04 05 03 50 58"},
    {"surroundDelay at 200 uses code 06", 31,
     [](Rig& r) {
       // 200 fits in one byte as 0xC8, with checksum 06 + 06 + C8 = 0xD4 after dropping the carry.
       r.setText(ParamId::SurroundDelay, "200");
       r.state().paramCode = 0x06;
       r.state().paramIndex = 3;
     },
     "A5 67 35 31 31 30 04 06 06 C8 D4"},
    {"reverb type 大礼堂B", 37, [](Rig& r) { r.state().paramIndex = 7; },
     "A5 67 35 31 31 30 04 07 02 07 10"},
    {"reverb type 关", 37, [](Rig& r) { r.state().paramIndex = 0; },
     "A5 67 35 31 31 30 04 07 02 00 09"},
    {"reverbTime 3.7s", 41, [](Rig& r) { r.setText(ParamId::ReverbTime, "3.7s"); },
     "A5 67 35 31 31 30 04 07 05 25 31"},
    {"reverbHighPass at code 472", 42, [](Rig& r) { r.setPosition(ParamId::ReverbHighPass, 472); },
     "A5 67 35 31 31 30 05 07 06 01 D8 E6"},
    {"reverbLowPass 4.05KHZ", 43, [](Rig& r) { r.setText(ParamId::ReverbLowPass, "4.05KHZ"); },
     "A5 67 35 31 31 30 05 07 07 00 05 13"},
    {"effectMix at 80", 45, [](Rig& r) { r.setPosition(ParamId::EffectMix, 80); },
     "A5 67 35 31 31 30 04 07 09 50 60"},
    {"echoSpeed 200ms", 50, [](Rig& r) { r.setText(ParamId::EchoSpeed, "200ms"); },
     "A5 67 35 31 31 30 04 07 0D 64 78"},
    {"echoHighPass at code 306", 51, [](Rig& r) { r.setPosition(ParamId::EchoHighPass, 306); },
     "A5 67 35 31 31 30 05 07 0E 01 32 48"},
    {"echoLowPass 18KHZ", 52, [](Rig& r) { r.setText(ParamId::EchoLowPass, "18KHZ"); },
     "A5 67 35 31 31 30 05 07 0F 05 78 93"},
    {"micMaxVolume 50", 59, [](Rig& r) { r.setText(ParamId::MicMaxVolume, "50"); },
     "A5 67 35 31 31 30 04 08 01 32 3B"},
    {"music input AUX", 63, [](Rig& r) { r.state().paramCode = 2; },
     "A5 67 35 31 31 30 04 08 05 02 0F"},
    {"switching time 8s", 69, [](Rig& r) { r.setText(ParamId::SubSwitchTime, "8s"); },
     "A5 67 35 31 31 30 04 08 09 07 18"},
    {"key lock on", 65, [](Rig& r) { r.state().paramCode = 0x7F; },
     "A5 67 35 31 31 30 04 08 0B 7F 92"},
    {"mic band 3", 2,
     [](Rig& r) {
       // Encoded as band 03, Q 1.0 as 0A, gain 3.5 as 120 + 35 = 0x9B, then the frequency as 01
       // D8. The checksum is the low byte of 0x184, which is 0x84.
       r.setBand(Eq::Mic, 3, {1000, 3.5, 1.0});
       r.state().paramIndex = 3;
     },
     "A5 67 35 31 31 30 08 02 01 03 0A 9B 01 D8 84"},
    {"a band above 20000 Hz has no frequency bytes", 24,
     [](Rig& r) {
       // Above 20000 Hz the two frequency bytes are 00 00. Gain 0 encodes as 0x78, Q 1.0 as 0x0A.
       r.setBand(Eq::Center, 1, {20001, 0, 1.0});
       r.state().paramIndex = 1;
     },
     "A5 67 35 31 31 30 08 05 01 01 0A 78 00 00 89"},
    {"mic EQ bypassed, whatever the gains", 100, [](Rig& r) { r.values.setBand(Eq::Mic, 4, BandPart::Gain, 6); },
     "A5 67 35 31 31 30 11 02 0C 78 78 78 78 78 78 78 78 78 78 78 78 78 7F A5"},
    {"mic EQ in use carries the gains", 101, [](Rig& r) { r.values.setBand(Eq::Mic, 0, BandPart::Gain, 3.5); },
     "A5 67 35 31 31 30 11 02 0C 9B 78 78 78 78 78 78 78 78 78 78 78 78 00 49"},
    {"music EQ bypassed", 102, [](Rig&) {},
     "A5 67 35 31 31 30 0F 03 10 78 78 78 78 78 78 78 78 78 78 78 7F BA"},
    {"connect", 1, [](Rig& r) { r.state().paramCode = 127; }, "A5 67 35 31 31 30 02 01 7F"},
    {"go offline", 1, [](Rig& r) { r.state().paramCode = 0; }, "A5 67 35 31 31 30 02 01 00"},
    {"first read request of a connect", 11, [](Rig& r) { r.state().readBlock = 1; },
     "A5 67 35 31 31 30 05 00 00 10 01 08"},
    {"first read request of a recall of mode 3", 11,
     [](Rig& r) {
       // Source 17 and mode 3 appear as 11 03 where the connect's first read request has 00 00.
       r.state().readSource = 17;
       r.state().readMode = 3;
       r.state().readBlock = 1;
     },
     "A5 67 35 31 31 30 05 11 03 10 01 08"},
    {"save to memory mode 3", 70, [](Rig& r) { r.state().saveModeText = "3"; },
     "A5 67 35 31 31 30 02 12 03"},
};

TEST(Frames, AsTheValuesStand) {
  for (const Case& c : kCases) {
    Rig rig;
    c.set(rig);
    EXPECT_EQ(buildFrame(c.kind, rig.state(), rig.values), hexBytes(c.frame)) << c.what;
  }
}

// Each value lands outside a byte or outside a table, and buildFrame must return nullopt rather
// than a wrapped or clamped frame.
TEST(Frames, NoFrameFromAValueWithoutAWireByte) {
  const struct {
    const char* what;
    int kind;
    std::function<void(Rig&)> set;
  } cases[] = {
      {"band below 19.5 Hz", 2, [](Rig& r) { r.values.setBand(Eq::Mic, 0, BandPart::Freq, 10); }},
      {"band gain above the scale", 9, [](Rig& r) { r.values.setBand(Eq::Music, 0, BandPart::Gain, 14); }},
      {"band Q above the scale", 36, [](Rig& r) { r.values.setBand(Eq::Effect, 0, BandPart::Q, 30); }},
      {"band number beyond the equalizer", 19, [](Rig& r) { r.state().paramIndex = 5; }},
      {"negative band number", 2, [](Rig& r) { r.state().paramIndex = -1; }},
      {"a gain of the bypass-off frame", 103, [](Rig& r) { r.values.setBand(Eq::Music, 10, BandPart::Gain, -13); }},
      {"row beyond the slider array", 12,
       [](Rig& r) {
         // Kind 12 has three rows, so row index 3 is past its row codes.
         r.state().paramCode = 3;
         r.state().paramIndex = 3;
       }},
      {"code byte above 255", 25, [](Rig& r) { r.state().paramCode = 300; }},
      {"switch value above 255", 53, [](Rig& r) { r.state().paramCode = 256; }},
      {"negative list index", 46, [](Rig& r) { r.state().paramIndex = -1; }},
      {"box showing 300", 59, [](Rig& r) { r.setText(ParamId::MicMaxVolume, "300"); }},
      {"box showing a negative number", 10, [](Rig& r) { r.setText(ParamId::MusicVolume, "-1"); }},
      {"low-pass below 4 kHz", 43, [](Rig& r) { r.setText(ParamId::ReverbLowPass, "3KHZ"); }},
      {"memory mode typed as 999", 70, [](Rig& r) { r.state().saveModeText = "999"; }},
      {"an unassigned number", 17, [](Rig&) {}},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.set(rig);
    // Compared with nullopt itself, so no partial frame is acceptable.
    EXPECT_EQ(buildFrame(c.kind, rig.state(), rig.values), std::nullopt) << c.what;
  }
}

TEST(Frames, AnEmptyOrTextualBoxReadsAsZero) {
  Rig rig;
  rig.setText(ParamId::SubVolume, "");
  // Empty or non-numeric text encodes as value 00. The checksum is 04 + 02 + 00 = 0x06.
  EXPECT_EQ(buildFrame(20, rig.state(), rig.values), hexBytes("A5 67 35 31 31 30 04 04 02 00 06"));
  rig.setText(ParamId::SubVolume, "abc");
  EXPECT_EQ(buildFrame(20, rig.state(), rig.values), hexBytes("A5 67 35 31 31 30 04 04 02 00 06"));
}

}  // namespace
}  // namespace kavel
