// The microphone and music blocks decoded into their panels, one block at a
// time through the receive path. Expected values are worked out by hand from
// the block maps.
#include <gtest/gtest.h>

#include "window/block_feed.h"

namespace kavel {
namespace {

using testing::Band;
using testing::expectEditor;
using testing::feedBlock;
using testing::initialiseEqualizers;
using testing::Rig;

TEST(MicMusicDecode, Block01FillsBand0AndHalfOfBand1) {
  Rig rig;
  Form1& f = rig.form;
  // The frequency is read before the feed so the test can show that block 0x01 leaves band 1's
  // frequency untouched.
  const double band1F = f.eq(Eq::Mic).editor(1).F();
  // The data bytes read in order: 0A is band 0's Q of 1.0, 78 (120) is 0 dB, 00 82 is code 0x0082
  // or 150 Hz, 14 is band 1's Q of 2.0 and B4 (180) is band 1's +6 dB. The gain is (byte − 120) /
  // 10 and Q is byte / 10.
  feedBlock(rig, "10 01 0A 78 00 82 14 B4");
  expectEditor(f, Eq::Mic, 0, {150, 0.0, 1.0});
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(1).Q(), 2.0);
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(1).db(), 6.0);
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(1).F(), band1F) << "band 1's frequency is in block 0x02";
  // `decodedFreq` holds the last frequency decoded, here band 0's 150 Hz.
  EXPECT_EQ(rig.state().decodedFreq, 150);
}

TEST(MicMusicDecode, BandsGoThroughTheEditorEventsInTheOrderQGainFrequency) {
  Rig rig;
  BandEditor& ed = rig.form.eq(Eq::Mic).editor(0);
  std::vector<std::string> events;
  ed.QChanged.connect([&](double v) { events.push_back("Q " + std::to_string(v)); });
  ed.DBChanged.connect([&](double v) { events.push_back("dB " + std::to_string(v)); });
  ed.FChanged.connect([&](double v) { events.push_back("F " + std::to_string(v)); });
  feedBlock(rig, "10 01 0A 78 00 82 14 B4");
  // `std::to_string` writes six decimals, which is why the expected strings read "1.000000" and
  // not "1".
  EXPECT_EQ(events, (std::vector<std::string>{"Q 1.000000", "dB 0.000000", "F 150.000000"}));
}

TEST(MicMusicDecode, ShortRepliesDecodeMissingBytesAsZero) {
  Rig rig;
  Form1& f = rig.form;
  // Only band 0's Q byte arrives. Gain byte 0 gives (0 − 120) / 10 = -12 dB, frequency code 0
  // shows as 20 Hz, and band 1's Q of 0 rises to the lowest Q.
  feedBlock(rig, "10 01 0A");
  expectEditor(f, Eq::Mic, 0, {20, -12.0, 1.0});
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(1).Q(), 0.3) << "Q 0.0 stops at the lowest Q";
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(1).db(), -12.0);

  // The slider is moved away from 0 first, so the reset to 0 by the missing high-pass byte can be
  // seen.
  f.panels.MdSlide1.setValue(40);
  // 01 F4 is band 12's frequency code 500. The absent high-pass, limiter and ratio bytes count as
  // 0, which gives "20", "0dB" and "0%".
  feedBlock(rig, "10 0A 01 F4");
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(12).F(), 1085) << "code 500";
  EXPECT_EQ(f.panels.MdSlide1.value(), 0);
  EXPECT_EQ(f.panels.MdTxt.text(), "20");
  EXPECT_EQ(f.panels.Text1[0].text(), "0dB");
  EXPECT_EQ(f.panels.Text1[1].text(), "0%");
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

// The band editors never hold a band they could not send or save: bytes
// beyond their ranges read as the nearest end.
TEST(MicMusicDecode, BandBytesBeyondTheEditorsRangesReadAsTheirEnds) {
  Rig rig;
  // Code 0xFFFF is beyond the editor's top frequency, so both the editor and `decodedFreq` hold
  // 20000.
  feedBlock(rig, "10 0A FF FF");
  EXPECT_DOUBLE_EQ(rig.form.eq(Eq::Mic).editor(12).F(), 20000);
  EXPECT_EQ(rig.state().decodedFreq, 20000);
  feedBlock(rig, "10 01 FF FF 00 82 02 00");
  expectEditor(rig.form, Eq::Mic, 0, {150, 12.0, 15.0});  // 25.5 and +13.5 dB on the wire
  EXPECT_DOUBLE_EQ(rig.form.eq(Eq::Mic).editor(1).Q(), 0.3);  // 0.2 on the wire
}

// One field of a block and what the panel shows after it. `hex` is the whole
// reply; unlisted bytes of the block are left out (they read as 0).
struct FieldCase {
  const char* name;
  const char* hex;
  std::function<std::string(Form1&)> shown;
  std::string want;
};

// Adapts a text box to the `shown` callback so that most cases can share one form of lambda.
std::string text(TextBox& box) { return box.text(); }

TEST(MicMusicDecode, FieldsShowTheirDisplayTexts) {
  const FieldCase cases[] = {
      {"mic phase 0x7F", "10 09 00 00 7F", [](Form1& f) { return f.panels.Command3.caption(); }, "180"},
      {"mic phase 0x7E", "10 09 00 00 7E", [](Form1& f) { return f.panels.Command3.caption(); }, "0"},
      {"mic high-pass 131", "10 0A 00 00 83", [](Form1& f) { return text(f.panels.MdTxt); }, "152"},
      {"mic high-pass 130", "10 0A 00 00 82", [](Form1& f) { return text(f.panels.MdTxt); }, "150"},
      {"mic high-pass 129", "10 0A 00 00 81", [](Form1& f) { return text(f.panels.MdTxt); }, "149"},
      {"mic limiter 10", "10 0A 00 00 00 0A", [](Form1& f) { return text(f.panels.Text1[0]); }, "-10dB"},
      {"mic ratio 63", "10 0A 00 00 00 00 3F", [](Form1& f) { return text(f.panels.Text1[1]); }, "100%"},
      {"mic ratio 32", "10 0A 00 00 00 00 20", [](Form1& f) { return text(f.panels.Text1[1]); }, "50%"},
      {"mic release 64", "10 0A 00 00 00 00 00 40", [](Form1& f) { return text(f.panels.Text1[2]); }, "64"},
      {"mic attack 5", "10 0B 05", [](Form1& f) { return text(f.panels.Text1[3]); }, "5"},
      {"mic low-pass 12", "10 0B 05 0C", [](Form1& f) { return text(f.panels.Text20); }, "20KHz"},
      {"mic low-pass 0", "10 0B 05 00", [](Form1& f) { return text(f.panels.Text20); }, "8KHz"},
      {"key shift byte 6", "10 13 06", [](Form1& f) { return text(f.panels.Text5); }, " 0"},
      {"key shift byte 3", "10 13 03", [](Form1& f) { return text(f.panels.Text5); }, "-3"},
      {"key shift byte 0", "10 13 00", [](Form1& f) { return text(f.panels.Text5); }, "-6"},
      {"key shift byte 12", "10 13 0C", [](Form1& f) { return text(f.panels.Text5); }, " 6"},
      {"music to LR 80", "10 13 00 50", [](Form1& f) { return text(f.panels.Text3[0]); }, "80"},
      {"mic to LR 40", "10 13 00 00 28", [](Form1& f) { return text(f.panels.Text3[1]); }, "40"},
      {"effect to LR 7", "10 13 00 00 00 07", [](Form1& f) { return text(f.panels.Text3[2]); }, "7"},
      {"music limiter 30", "10 13 00 00 00 00 1E", [](Form1& f) { return text(f.panels.Text6[0]); }, "-30dB"},
      {"music ratio 62", "10 13 00 00 00 00 00 3E", [](Form1& f) { return text(f.panels.Text6[1]); }, "98%"},
      {"music release 127", "10 14 7F", [](Form1& f) { return text(f.panels.Text6[2]); }, "127"},
      {"music attack 9", "10 14 01 09", [](Form1& f) { return text(f.panels.Text6[3]); }, "9"},
  };
  for (const FieldCase& c : cases) {
    Rig rig;
    // Each case gets a fresh rig pinned to model 1, because model 3 reads some bytes of these
    // blocks at other places or not at all.
    rig.state().deviceModel = 1;
    feedBlock(rig, c.hex);
    EXPECT_EQ(c.shown(rig.form), c.want) << c.name;
  }
}

TEST(MicMusicDecode, SlidersTakeThePositionTheBytesStandFor) {
  Rig rig;
  Form1& f = rig.form;
  // One block sets four controls: high-pass 0x83 is position 131, limiter 0x0A is scroll position
  // -10, ratio 0x20 is 32 and release 0x40 is 64. The limiter's scroll position is the negated
  // byte.
  feedBlock(rig, "10 0A 00 00 83 0A 20 40");
  EXPECT_EQ(f.panels.MdSlide1.value(), 131);
  EXPECT_EQ(f.panels.VScroll1[0].value(), -10);
  EXPECT_EQ(f.panels.VScroll1[1].value(), 32);
  EXPECT_EQ(f.panels.VScroll1[2].value(), 64);
  // This music block, like the mic block, negates the limiter byte: 0x1E gives -30 and ratio 0x3E
  // gives 62.
  feedBlock(rig, "10 13 03 50 28 07 1E 3E");
  EXPECT_EQ(f.panels.ySlide1[0].value(), 80);
  EXPECT_EQ(f.panels.ySlide1[1].value(), 40);
  EXPECT_EQ(f.panels.ySlide1[2].value(), 7);
  EXPECT_EQ(f.panels.VScroll2[0].value(), -30);
  EXPECT_EQ(f.panels.VScroll2[1].value(), 62);
}

// A byte outside a slider's range leaves the slider at its end, and the box
// shows that end, not the byte.
TEST(MicMusicDecode, OutOfRangeBytesShowWhereTheSliderStopped) {
  Rig rig;
  Form1& f = rig.form;
  // High-pass 200 stops at 155, limiter 40 stops at -30, ratio 100 shows "100%" and a release of 0
  // rises to 1.
  feedBlock(rig, "10 0A 00 00 C8 28 64 00");
  EXPECT_EQ(f.panels.MdSlide1.value(), 155);
  EXPECT_EQ(f.panels.MdTxt.text(), "200");
  EXPECT_EQ(f.panels.VScroll1[0].value(), -30);
  EXPECT_EQ(f.panels.Text1[0].text(), "-30dB");
  EXPECT_EQ(f.panels.Text1[1].text(), "100%");
  EXPECT_EQ(f.panels.VScroll1[2].value(), 1);
  EXPECT_EQ(f.panels.Text1[2].text(), "1");
  // Low-pass byte 13 lies one past the slider's top of 12.
  feedBlock(rig, "10 0B 05 0D");
  EXPECT_EQ(f.panels.ctSlide11.value(), 12);
  EXPECT_EQ(f.panels.Text20.text(), "20KHz");
}

TEST(MicMusicDecode, AltModel3SkipsTheMicShelfAndLowPassBytes) {
  for (bool alt : {false, true}) {
    Rig rig;
    Form1& f = rig.form;
    rig.state().deviceModel = 3;
    rig.state().altModel3 = alt;
    // 46 and 82 are band 12's Q of 7.0 and gain of +1.0, then comes the phase byte 7F and then the
    // shelf byte 7F. The alternate model 3 reads the phase but not the shelf byte.
    feedBlock(rig, "10 09 46 82 7F 7F");
    // 05 is the attack and 0C is low-pass 12. The alternate model skips the low-pass byte, so the
    // slider and text keep their start-up 0 and "8KHz".
    feedBlock(rig, "10 0B 05 0C");
    EXPECT_EQ(rig.state().micShelfMode, !alt) << alt;
    EXPECT_EQ(f.panels.Command10.caption(), alt ? "LH-PASS OFF" : "LH-PASS ON") << alt;
    EXPECT_EQ(f.panels.Command3.caption(), "180") << "the phase byte is read either way";
    EXPECT_EQ(f.panels.ctSlide11.value(), alt ? 0 : 12) << alt;
    EXPECT_EQ(f.panels.Text20.text(), alt ? "8KHz" : "20KHz") << alt;
    EXPECT_EQ(f.panels.Text1[3].text(), "5") << "the attack byte before it is read either way";
  }
}

TEST(MicMusicDecode, MicShelfByteSetsTheShelfStateOnlyFor0x7F) {
  Rig rig;
  initialiseEqualizers(rig);
  Form1& f = rig.form;
  rig.state().deviceModel = 1;
  // Here the phase byte is 00 and the shelf byte is 7F. Shelf mode disables band 0's Q, changes
  // band 0's and band 1's `T`, and relabels the graph.
  feedBlock(rig, "10 09 46 82 00 7F");
  EXPECT_TRUE(rig.state().micShelfMode);
  EXPECT_EQ(f.panels.Command10.backColor().value(), 65280);
  EXPECT_FALSE(f.eq(Eq::Mic).editor(0).QEnabled());
  EXPECT_EQ(f.eq(Eq::Mic).editor(0).T(), 2);
  EXPECT_EQ(f.eq(Eq::Mic).editor(1).T(), 1);
  EXPECT_EQ(f.eq(Eq::Mic).graph.ncap(), "低");
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(12).Q(), 7.0) << "band 12's Q and gain come first";
  EXPECT_DOUBLE_EQ(f.eq(Eq::Mic).editor(12).db(), 1.0);

  // A shelf byte of 7E, only one below 7F, turns shelf mode off and puts the editors and button
  // back.
  feedBlock(rig, "10 09 46 82 00 7E");
  EXPECT_FALSE(rig.state().micShelfMode);
  EXPECT_EQ(f.panels.Command10.caption(), "LH-PASS OFF");
  EXPECT_EQ(f.panels.Command10.backColor().value(), 4210752);
  EXPECT_TRUE(f.eq(Eq::Mic).editor(1).QEnabled());
  EXPECT_EQ(f.eq(Eq::Mic).editor(0).T(), 0);
  EXPECT_EQ(f.eq(Eq::Mic).graph.ncap1(), "2");
}

// Block 0x12 after music band 10, by model.
struct Block12Case {
  int model;
  const char* hex;
  bool shelfBefore;
  int highPass;
  const char* highPassText;
  const char* phase;
  bool shelfAfter;
};

TEST(MicMusicDecode, Block12ByModel) {
  // The first four data bytes of each row give music band 10, checked as 20000 Hz, +7 dB and Q 11
  // for every model. The high-pass text is position + 20 for these rows: 0, 5, 10 and 130 show 20,
  // 25, 30 and 150.
  const Block12Case cases[] = {
      // Model 3: byte 6 high-pass, 7 phase; byte 8 is not read and the shelf stays.
      {3, "10 12 6E BE 0B 27 00 7F 00", true, 0, "20", "180", true},
      {3, "10 12 6E BE 0B 27 0A 00 7F", false, 10, "30", "0", false},
      // Models 1 and 2: byte 6 shelf, 7 high-pass, 8 phase.
      {1, "10 12 6E BE 0B 27 7F 82 00", false, 130, "150", "0", true},
      {2, "10 12 6E BE 0B 27 00 05 7F", true, 5, "25", "180", false},
  };
  for (const Block12Case& c : cases) {
    Rig rig;
    Form1& f = rig.form;
    rig.state().deviceModel = c.model;
    rig.state().musicShelfMode = c.shelfBefore;
    feedBlock(rig, c.hex);
    EXPECT_EQ(f.panels.ctSlide10.value(), c.highPass) << c.hex;
    EXPECT_EQ(f.panels.Text19.text(), c.highPassText) << c.hex;
    EXPECT_EQ(f.panels.Command4.caption(), c.phase) << c.hex;
    EXPECT_EQ(rig.state().musicShelfMode, c.shelfAfter) << c.hex;
    // Band 10 decodes the same way for every model; only the bytes after it move.
    expectEditor(f, Eq::Music, 10, {20000, 7.0, 11.0});
  }
}

TEST(MicMusicDecode, MusicShelfOnForModels1And2) {
  Rig rig;
  initialiseEqualizers(rig);
  Form1& f = rig.form;
  rig.state().deviceModel = 2;
  // On model 2, byte 6 of block 0x12 is the shelf byte, and 7F turns music shelf mode on, as with
  // the mic shelf.
  feedBlock(rig, "10 12 6E BE 0B 27 7F 82 00");
  EXPECT_EQ(f.panels.dcButton8.caption(), "LH-PASS ON");
  EXPECT_EQ(f.panels.dcButton8.backColor().value(), 65280);
  EXPECT_FALSE(f.eq(Eq::Music).editor(1).QEnabled());
  EXPECT_EQ(f.eq(Eq::Music).editor(0).T(), 2);
  EXPECT_EQ(f.eq(Eq::Music).graph.ncap1(), "高");
}

}  // namespace
}  // namespace kavel
