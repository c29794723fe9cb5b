// The window as a front: a setting made by the operator's steps on its
// controls reads back as its wire value and display text, a cycle is
// clicked until it shows the value, a band is typed into its editor; and
// which rows the read-back fills on each model.
#include <gtest/gtest.h>

#include "device/setting.h"
#include "protocol/connected_model.h"
#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "window/form1.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

struct Window {
  Window() {
    for (int e = 0; e < kEqCount; ++e) form.eq(Eq(e)).initialise();
  }
  VirtualClock clock;
  MemoryPort port{clock};
  ScriptedDialogs dialogs;
  Form1 form{port, clock, dialogs};
};

Setting parsed(const std::string& argument) {
  const ParsedSetting p = parseSetting(argument);
  EXPECT_EQ(p.error, "") << argument;
  return p.setting;
}

// The operator's edit runs the panel's handler offline (displays only); the
// table then reads the number the command would carry and the display text.
TEST(ParameterTable, AnEditReadsBackAsItsWireValueAndDisplayText) {
  struct Case {
    const char* argument;
    int wire;
    const char* text;
  };
  const Case kCases[] = {
      {"micVolume=33", 33, "33"},
      {"micHighPass=152", 131, "152"},
      {"micLowPass=12", 4, "12KHz"},
      {"micPhase=0", 0x00, "0"},
      {"micFeedbackSuppress=ON", 0x7F, "ON"},
      {"micLimitThreshold=-10", 10, "-10dB"},
      {"micCompRatio=63", 63, "100%"},
      {"micEqBypass=ON", 0x7F, "ON"},
      {"micEqLhPass=ON", 0x7F, "LH-PASS ON"},
      {"musicPhase=180", 0x7F, "180"},
      {"musicBalance=30", 70, "L 70%"},
      {"musicBalance=100", 0, "R 100%"},
      {"musicKeyShift=-3", 3, "-3"},
      {"musicKeyShift=3", 9, " 3"},
      {"effectToLr=45", 45, "45"},
      {"musicLimitThreshold=-30", 30, "-30dB"},
      {"effectVolume=45", 45, "45"},
      {"effectMix=30", 30, "回声 70%"},
      {"effectMix=80", 80, "混响 80%"},
      {"reverbType=大礼堂B", 7, "大礼堂B"},
      {"echoMode=立体声回声", 2, "立体声回声"},
      {"echoPhase=180", 0x7F, "180"},
      {"echoSpeed=200", 100, "200ms"},
      {"echoHighPass=503", 306, "503HZ"},
      {"echoLowPass=4.05", 5, "4.05KHZ"},
      {"reverbTime=3.7", 37, "3.7s"},
      {"reverbLowPass=18", 1400, "18KHZ"},
      {"micToCenter=80", 80, "80"},
      {"surroundDelay=200", 200, "200"},
      {"surroundPhase=180", 0x7F, "180"},
      {"subVolume=33", 33, "33"},
      {"subCrossover=120", 100, "120Hz"},
      {"subSwitchTime=8", 7, "8s"},
      {"micMaxVolume=70", 70, "70"},
      {"subMode=手动", 0x00, "手动"},
      {"initSwitch=关", 0x00, "关"},
      {"keyLock=ON", 0x7F, "ON"},
  };
  for (const Case& c : kCases) {
    Window w;
    const Setting s = parsed(c.argument);
    const std::vector<Front::Action> edit = w.form.front.actions(s);
    ASSERT_EQ(edit.size(), 1u);
    EXPECT_TRUE(edit[0]()) << c.argument;
    EXPECT_EQ(wireValue(w.form.values, *s.row), c.wire) << c.argument;
    EXPECT_EQ(w.form.values.text(s.row->id), c.text) << c.argument;
    EXPECT_FALSE(edit[0]()) << c.argument << ": a second edit finds the value in place";
  }
}

// The music input steps through its captions one click at a time, each
// click a command of its own.
TEST(ParameterTable, TheMusicInputIsClickedUntilItShowsTheValue) {
  Window w;
  const Setting spd = parsed("musicInput=SPD");
  const std::vector<Front::Action> clicks = w.form.front.actions(spd);
  ASSERT_EQ(clicks.size(), 3u);
  const char* kShown[] = {"AUX", "VCR", "SPD"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(clicks[i]());
    EXPECT_EQ(w.form.Command13.caption(), kShown[i]);
  }
  EXPECT_EQ(wireValue(w.form.values, *spd.row), 0);
  const std::vector<Front::Action> back = w.form.front.actions(parsed("musicInput=BGM"));
  EXPECT_TRUE(back[0]());
  EXPECT_FALSE(back[1]());
  EXPECT_EQ(w.form.values.text(spd.row->id), "BGM");
  EXPECT_EQ(wireValue(w.form.values, *spd.row), 1);
}

TEST(ParameterTable, ABandIsTypedIntoItsEditorOneChangedValueAtATime) {
  Window w;
  const Setting s = parsed("micEqBand.5=1000,3.5,1.4");
  const std::vector<Front::Action> edit = w.form.front.actions(s);
  ASSERT_EQ(edit.size(), 3u);
  for (const Front::Action& a : edit) EXPECT_TRUE(a());
  const BandEditor& ed = w.form.eq(Eq::Mic).editor(5);
  EXPECT_EQ(ed.F(), 1000);
  EXPECT_EQ(ed.db(), 3.5);
  EXPECT_EQ(ed.Q(), 1.4);
  EXPECT_EQ(w.form.eq(Eq::Mic).bandButtons[5].caption(), "ON");
  for (const Front::Action& a : edit) EXPECT_FALSE(a());
}

TEST(ParameterTable, TheReadBackFillsRowsByModel) {
  Window w;
  LinkState& s = w.form.state;
  auto filled = [&s](const char* name) { return isFilled(*findParam(name), s); };
  s.deviceModel = 1;
  EXPECT_TRUE(filled("micLowPass") && filled("micEqLhPass") && filled("musicEqLhPass"));
  s.deviceModel = 3;
  EXPECT_TRUE(filled("micLowPass") && filled("micEqLhPass"));
  EXPECT_FALSE(filled("musicEqLhPass"));
  s.altModel3 = true;
  EXPECT_FALSE(filled("micLowPass") || filled("micEqLhPass") || filled("musicEqLhPass") ||
               filled("subLowCut"));
  EXPECT_TRUE(filled("keyLock") && filled("subCrossover"));
  EXPECT_EQ(modelName(s), "3b");
}

}  // namespace
}  // namespace kavel
