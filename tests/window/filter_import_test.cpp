// 导入滤波器… on an equalizer graph: the file dialog, the report before
// anything is sent, and the bands typed in one command at a time.
#include "window/filter_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "panels/panel_fixture.h"

namespace kavel {
namespace {

class FilterImportTest : public testing::PanelTest {
 protected:
  void SetUp() override {
    for (int e = 0; e < kEqCount; ++e) eq(Eq(e)).initialise();
    goOnline();
    settle();
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string write(const char* text) {
    std::ofstream(path_) << text;
    return path_;
  }
  // Lets the import type its bands to the end.
  void finish() {
    for (int i = 0; i < 100 && import_.running(); ++i) rig.clock.advance(100);
    EXPECT_FALSE(import_.running());
  }
  std::vector<double> band(Eq e, int i) {
    const BandEditor& ed = eq(e).editor(i);
    return {ed.F(), ed.db(), ed.Q()};
  }

  FilterImport import_{form()};
  std::string path_ = ::testing::TempDir() + "/room-filters.txt";
};

constexpr const char* kRoom =
    "Filter Settings file\n"
    "Room EQ V5.20\n"
    "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -4.5 dB  Q  2.50\n"
    "Filter  2: OFF PK       Fc  250.0 Hz  Gain  -2.0 dB  Q  4.00\n"
    "Filter  3: ON  PK       Fc  125.0 Hz  Gain   3.0 dB  Q  1.40\n";

TEST_F(FilterImportTest, TheReportComesFirstThenEachValueIsOneCommand) {
  rig.dialogs.files.push_back(write(kRoom));
  // A band the file leaves goes flat.
  eq(Eq::Center).editor(2).txtDB.setText("5");
  eq(Eq::Center).editor(2).txtDBEnter();
  settle();
  import_.choose(Eq::Center);
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogs.shown[0].title, "导入滤波器");  // the file dialog
  const ScriptedDialogs::Shown& report = rig.dialogs.shown[1];
  EXPECT_EQ(report.buttons, MessageButtons::OkCancel);
  EXPECT_EQ(report.text,
            "room-filters.txt → 中置EQ:导入 2 个滤波器,1 处提示\n"
            "第 4 行:滤波器为 OFF,不导入\n"
            "\n"
            "频段 1:63 Hz  -4.5 dB  Q 2.5\n"
            "频段 2:125 Hz  3 dB  Q 1.4\n"
            "频段 3:0 dB(平直)\n"
            "\n"
            "按“确定”写入均衡器,按“取消”不作任何改动。");
  finish();
  EXPECT_EQ(band(Eq::Center, 0), (std::vector<double>{63, -4.5, 2.5}));
  EXPECT_EQ(band(Eq::Center, 1), (std::vector<double>{125, 3, 1.4}));
  EXPECT_EQ(eq(Eq::Center).editor(2).db(), 0);
  // Frequency, gain and Q of two bands and the third band's gain, each
  // sent once the one before was acknowledged.
  EXPECT_EQ(sent().size(), 7u);
}

TEST_F(FilterImportTest, CancelOrAFileThatGivesNothingChangesNothing) {
  struct Case {
    const char* file;  // nullptr: a file that does not exist
    Eq eq;
    MessageResult answer;
    MessageIcon icon;
    std::string starts;  // the last box's text
  };
  const Case cases[] = {
      {kRoom, Eq::Center, MessageResult::Cancel, MessageIcon::Question, "room-filters.txt → 中置EQ"},
      {"Filter 1: ON LS Fc 80 Hz Gain 3 dB\n", Eq::Effect, MessageResult::Ok, MessageIcon::Warning,
       "room-filters.txt → 效果EQ:导入 0 个滤波器,1 处提示\n第 1 行:此均衡器没有搁架频段,未导入\n\n文件中没有可用于此均衡器的滤波器"},
      {"just text\n", Eq::Sub, MessageResult::Ok, MessageIcon::Error, "文件 " + path_ + " 中没有滤波器行"},
      {nullptr, Eq::Sub, MessageResult::Ok, MessageIcon::Error, "无法打开文件 " + path_ + ":"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    std::remove(path_.c_str());
    rig.dialogs.files.push_back(c.file ? write(c.file) : path_);
    rig.dialogs.answers.push_back(c.answer);
    const std::vector<double> before = band(c.eq, 0);
    import_.choose(c.eq);
    ASSERT_NE(rig.dialogs.last(), nullptr);
    EXPECT_EQ(rig.dialogs.last()->icon, c.icon);
    EXPECT_TRUE(rig.dialogs.last()->text.starts_with(c.starts)) << rig.dialogs.last()->text;
    EXPECT_FALSE(import_.running());
    EXPECT_EQ(band(c.eq, 0), before);
    EXPECT_TRUE(sent().empty());
    rig.dialogs.answers.clear();
  }
}

TEST_F(FilterImportTest, ADialogClosedWithoutAFileDoesNothingAndTheNextStartsWithTheLastFile) {
  import_.choose(Eq::Sub);  // no file given: cancelled
  EXPECT_EQ(rig.dialogs.shown.size(), 1u);
  rig.dialogs.files.push_back(write(kRoom));
  rig.dialogs.answers.push_back(MessageResult::Cancel);
  import_.choose(Eq::Sub);
  import_.choose(Eq::Sub);
  EXPECT_EQ(rig.dialogs.shown.back().text, path_);  // the file dialog, with the file chosen last
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace kavel
