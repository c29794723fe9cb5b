// Settings checked against the unit's values and the connected model, as
// the panels would take them, before anything is sent.
#include "unit/setting_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/unit_store.h"

namespace kavel {
namespace {

using P = ParamId;

Setting parsed(const std::string& argument) {
  const ParsedSetting p = parseSetting(argument);
  EXPECT_EQ(p.error, "") << argument;
  return p.setting;
}

// A unit connected to a model-1 processor, with the values a test gives it.
struct Unit {
  Unit() { state.deviceModel = 1; }
  UnitStore values;
  LinkState state;
  void set(ParamId id, int position) { values.set(id, position, std::to_string(position)); }
};

std::string check(Unit& u, std::vector<std::string> arguments) {
  std::vector<Setting> settings;
  for (const std::string& a : arguments) settings.push_back(parsed(a));
  return checkSettings(u.values, u.state, settings);
}

TEST(CheckSettings, WhatThePanelsCannotShowIsRefused) {
  Unit f;
  f.set(P::MicMaxVolume, 80);
  EXPECT_EQ(check(f, {"micVolume=80", "micHighPass=200", "musicKeyShift=-6"}), "");
  EXPECT_EQ(check(f, {"micVolume=81"}), "micVolume: 81 is out of range 0..80");
  EXPECT_EQ(check(f, {"micHighPass=250"}), "micHighPass: 250 is out of range 20..200");
  EXPECT_EQ(check(f, {"micLowPass=21"}), "micLowPass: 21 is out of range 8..20");
  EXPECT_EQ(check(f, {"micLimitThreshold=5"}), "micLimitThreshold: 5 is out of range -30..0");
  EXPECT_EQ(check(f, {"musicKeyShift=7"}), "musicKeyShift: 7 is out of range -6..6");
  // The master volume never goes above the maximum volume the settings hold.
  f.set(P::MicMaxVolume, 60);
  EXPECT_EQ(check(f, {"micVolume=61"}), "micVolume: 61 is out of range 0..60 (micMaxVolume is 60)");
  // A control the model hides.
  f.state.deviceModel = 2;
  EXPECT_EQ(check(f, {"micVolume=3", "micFeedbackSuppress=ON"}),
            "micFeedbackSuppress: model 2 has no such control (the editor hides it)");
}

// Sliders the panel clamps to another slider's position: a value the panel
// would change, or one that would move another slider on the panel only, is
// refused, judged after the settings before it on the line.
TEST(CheckSettings, SlidersThePanelWouldClampAreRefused) {
  Unit f;
  f.set(P::SubCrossover, 200);  // 290 Hz
  f.set(P::SubLowCut, 100);     // 120 Hz
  f.set(P::MicMaxVolume, 80);
  f.set(P::MicInitVolume, 70);
  f.set(P::MicVolume, 60);
  const std::pair<std::vector<std::string>, const char*> kCases[] = {
      {{"subCrossover=120", "subLowCut=120"}, ""},
      {{"subLowCut=290", "subCrossover=290"}, ""},
      {{"subCrossover=100"}, "subCrossover: 100 is out of range 120..400 (subLowCut is 120)"},
      {{"subLowCut=300"}, "subLowCut: 300 is out of range 20..290 (subCrossover is 290)"},
      {{"subCrossover=150", "subLowCut=152"},
       "subLowCut: 152 is out of range 20..150 (subCrossover is 150)"},
      {{"micVolume=50", "micMaxVolume=50"},
       "micMaxVolume: 50 is below micInitVolume 70, which the panel would lower without sending "
       "it; set micInitVolume first"},
      {{"micInitVolume=50", "micMaxVolume=55"},
       "micMaxVolume: 55 is below micVolume 60, which the panel would lower without sending it; "
       "set micVolume first"},
      {{"micInitVolume=50", "micVolume=50", "micMaxVolume=50"}, ""},
      {{"micMaxVolume=75", "micInitVolume=76"},
       "micInitVolume: 76 is out of range 0..75 (micMaxVolume is 75)"},
      {{"musicMaxVolume=30", "musicVolume=31"},
       "musicVolume: 31 is out of range 0..30 (musicMaxVolume is 30)"},
  };
  for (const auto& [arguments, message] : kCases)
    EXPECT_EQ(check(f, arguments), message) << arguments.front();

  // Before a connect the other sliders are not known: only the own range counts.
  std::vector<Setting> early{parsed("subCrossover=100"), parsed("micMaxVolume=10")};
  EXPECT_EQ(checkSettings(f.values, f.state, early, false), "");
  early.push_back(parsed("subCrossover=402"));
  EXPECT_EQ(checkSettings(f.values, f.state, early, false), "subCrossover: 402 is out of range 20..400");
}

// The echo sliders cannot be moved while the echo mode is "关", nor the
// reverb sliders while the reverb type is; choosing an effect first enables them.
TEST(CheckSettings, SlidersOfAnEffectThatIsOffAreRefused) {
  Unit f;
  f.values.set(P::EchoMode, 0, "关");
  EXPECT_EQ(check(f, {"echoSpeed=200"}),
            "echoSpeed: the slider is disabled while echoMode is 关; choose another echoMode first");
  EXPECT_EQ(check(f, {"echoMode=单声道回声", "echoSpeed=200", "reverbTime=3.7"}), "");
  EXPECT_EQ(check(f, {"reverbType=关", "reverbDelay=20"}),
            "reverbDelay: the slider is disabled while reverbType is 关; choose another "
            "reverbType first");
}

TEST(CheckSettings, BandEditsTheBypassOrTheShelvesWouldHoldBack) {
  Unit f;
  f.values.set(P::MicEqBypass, 1, "ON");
  f.values.set(P::MusicEqBypass, 0, "OFF");
  EXPECT_EQ(check(f, {"micEqBand.5=,3"}),
            "micEqBand.5: the equalizer is bypassed, so a band edit would not reach the "
            "processor; set micEqBypass=OFF first");
  EXPECT_EQ(check(f, {"micEqBypass=OFF", "micEqBand.5=,3", "musicEqBand.5=,3"}), "");
  EXPECT_NE(check(f, {"musicEqBypass=ON", "musicEqBand.5=,3"}), "");

  f.values.set(P::MicEqBypass, 0, "OFF");
  f.values.set(P::MicEqLhPass, 1, "LH-PASS ON");
  EXPECT_EQ(check(f, {"micEqBand.0=1000", "micEqBand.1=1000,3", "micEqBand.2=,,2"}), "");
  EXPECT_EQ(check(f, {"micEqBand.0=1200"}),
            "micEqBand.0: band 0 is the low shelf while LH-PASS is ON: at most 1000 Hz");
  EXPECT_EQ(check(f, {"micEqBand.1=900"}),
            "micEqBand.1: band 1 is the high shelf while LH-PASS is ON: at least 1000 Hz");
  EXPECT_EQ(check(f, {"micEqBand.1=,,2"}),
            "micEqBand.1: band 1 is a shelf while LH-PASS is ON and has no Q to set");
  EXPECT_EQ(check(f, {"micEqLhPass=OFF", "micEqBand.1=900,,2"}), "");
}

}  // namespace
}  // namespace kavel
