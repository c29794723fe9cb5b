// The main window on the offscreen platform: it mirrors the core's models,
// asks before closing, and renders its layout.
#include "qt/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

// Members are built in declaration order, so the clock exists before the port that takes it, and
// the form exists before the window built over it; the port offers two numbers, 2 and 5.
struct Fixture {
  Fixture() : port(clock) { port.setAvailable({2, 5}); }
  VirtualClock clock;
  MemoryPort port;
  ScriptedDialogs dialogs;
  Form1 form{port, clock, dialogs};
  MainWindow window{form};
};

TEST(MainWindowView, ClientAreaTitleAndTopBar) {
  Fixture f;
  f.form.Form_Load();
  f.window.show();
  EXPECT_EQ(f.window.windowTitle(), "KAVEL-7");
  // The client area below the menu bar is fixed at 946 by 581 pixels.
  EXPECT_EQ(f.window.centralWidget()->size(), QSize(946, 581));
  auto* save = f.window.findChild<QPushButton*>("Command7");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "保存参数到电脑");
  EXPECT_EQ(save->geometry(), QRect(96, 8, 105, 25));
  auto* ports = f.window.findChild<QComboBox*>("Combo3");
  ASSERT_NE(ports, nullptr);
  ASSERT_EQ(ports->count(), 2);
  // Of the two ports offered, COM5 is the one shown as current; each entry's tooltip names the
  // port behind it, here mem2 for COM2.
  EXPECT_EQ(ports->currentText(), "COM5");
  EXPECT_EQ(ports->itemData(0, Qt::ToolTipRole).toString(), "COM2 = mem2");
  QStringList menus;
  for (QAction* a : f.window.menuBar()->actions()) menus << a->text();
  // 查看 holds 通信记录; without a traced port its entry is disabled.
  EXPECT_EQ(menus, (QStringList{"文件", "设置", "查看", "帮助"}));
  EXPECT_FALSE(f.window.findChild<QAction*>("showTrace")->isEnabled());
}

TEST(MainWindowView, PanelButtonsShowOneFrame) {
  Fixture f;
  f.window.show();
  // Before any panel button is pressed no frame shows; clicking Command17(2) shows frame 2 and
  // only it.
  for (int i = 0; i < Form1::kPanelCount; ++i) EXPECT_FALSE(f.window.panelFrame(i)->isVisible());
  f.window.findChild<QPushButton*>("Command17(2)")->click();
  for (int i = 0; i < Form1::kPanelCount; ++i) EXPECT_EQ(f.window.panelFrame(i)->isVisible(), i == 2);
}

TEST(MainWindowView, CloseAsksAndCancelKeepsTheWindow) {
  Fixture f;
  f.window.show();
  // Answers are used in order: the first close gets Cancel and returns false with the window still
  // shown, the second gets Ok; one question per close makes two shown.
  f.dialogs.answers = {MessageResult::Cancel, MessageResult::Ok};
  EXPECT_FALSE(f.window.close());
  EXPECT_TRUE(f.window.isVisible());
  EXPECT_TRUE(f.window.close());
  EXPECT_EQ(f.dialogs.shown.size(), 2u);
}

TEST(MainWindowView, ExitFromTheMenuAsksOnce) {
  Fixture f;
  f.form.Form_Load();
  f.window.show();
  // Whatever Form_Load showed is cleared so that only the exit's question is counted; exit asks
  // once, hides the window and writes exactly one chunk to the port.
  f.dialogs.shown.clear();
  f.form.mnuexit.click();
  EXPECT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_FALSE(f.window.isVisible());
  EXPECT_EQ(f.port.writes.size(), 1u);
}

TEST(MainWindowView, LinkLabelFollowsItsModel) {
  Fixture f;
  f.window.show();
  auto* status = f.window.findChild<QLabel*>("Label8");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "脱 机 状 态");
  // The label follows its model: setting the caption on form.Label8 changes the widget's text with
  // no further call.
  f.form.Label8.setCaption("联 机 状 态");
  EXPECT_EQ(status->text(), "联 机 状 态");
}

TEST(MainWindowView, ProgressCaptionIsShownWhole) {
  Fixture f;
  f.window.show();
  auto* progress = f.window.findChild<QLabel*>("Label9");
  ASSERT_NE(progress, nullptr);
  f.form.Label9.setVisible(true);
  f.form.Label9.setCaption("正在加载环绕部分数据.......");
  // The progress label sits at x 400 and is at least as wide as its whole caption measured in its
  // own font.
  EXPECT_EQ(progress->x(), 400);
  EXPECT_GE(progress->width(), progress->fontMetrics().horizontalAdvance(progress->text()));
}

// Renders the window to a PNG when KAVEL_RENDER_DIR is set, for a person to look at.
TEST(MainWindowView, RendersToPng) {
  Fixture f;
  f.form.Form_Load();
  f.window.show();
  f.form.Command17[0].click();
  const QImage image = f.window.grab().toImage();
  EXPECT_EQ(image.width(), f.window.width());
  // The window's background grey between the top bar and the panel.
  const QPoint client = f.window.centralWidget()->mapTo(&f.window, QPoint(3, 100));
  EXPECT_EQ(image.pixelColor(client), QColor(101, 101, 101));
  // The PNG is written only when the variable is set and non-empty; the checks above run either
  // way.
  if (const QByteArray dir = qgetenv("KAVEL_RENDER_DIR"); !dir.isEmpty())
    image.save(QString::fromUtf8(dir) + "/main_window.png");
}

}  // namespace
}  // namespace kavel
