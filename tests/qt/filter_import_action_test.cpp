// 导入滤波器… in the context menu of each of the window's six equalizer graphs.
#include <gtest/gtest.h>

#include <fstream>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "qt/main_window.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

// Each of the kEqCount graphs is looked up by the name eqNames gives it; the menu is built from
// the widget's actions, so a count of one means 导入滤波器… is the only entry.
TEST(FilterImportAction, EveryGraphOffersItAndItOpensTheDialogThenTheReport) {
  VirtualClock clock;
  MemoryPort port(clock);
  ScriptedDialogs dialogs;
  Form1 form{port, clock, dialogs};
  MainWindow window{form};
  for (int e = 0; e < kEqCount; ++e) {
    auto* graph = window.findChild<EqGraphWidget*>(eqNames(Eq(e)).graph);
    ASSERT_NE(graph, nullptr) << eqNames(Eq(e)).graph;
    EXPECT_EQ(graph->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(graph->actions().size(), 1);
    EXPECT_EQ(graph->actions()[0]->text(), "导入滤波器…");
  }
  const std::string path = ::testing::TempDir() + "/sub-filters.txt";
  std::ofstream(path) << "Filter 1: ON PK Fc 45 Hz Gain -6 dB Q 5\n";
  // The scripted dialogs hand out this path as the file chosen in the open dialog, and Cancel as
  // the answer to the report that follows it.
  dialogs.files.push_back(path);
  dialogs.answers.push_back(MessageResult::Cancel);
  window.findChild<EqGraphWidget*>(eqNames(Eq::Sub).graph)->actions()[0]->trigger();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].title, "导入滤波器");
  EXPECT_TRUE(dialogs.shown[1].text.starts_with("sub-filters.txt → 超低音EQ:导入 1 个滤波器")) << dialogs.shown[1].text;
  // With the report answered Cancel, the subwoofer's first band does not take the file's 45 Hz.
  EXPECT_NE(form.eq(Eq::Sub).editor(0).F(), 45);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kavel
