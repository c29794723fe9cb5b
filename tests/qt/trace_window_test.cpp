// The window 通信记录 on the offscreen platform: it shows every chunk the
// editor writes and receives from the start, opens from 查看 without
// blocking the main window, and pauses, clears and saves its lines.
#include "qt/trace_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "qt/main_window.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

struct Fixture {
  // port takes clock and traced wraps both, so the declaration order clock, port, traced must stay
  // as it is.
  Fixture() : port(clock), traced(port, clock) {
    port.setAvailable({1});
    port.open();
    // A model 1 processor answers the probe.
    port.responder = [this](const Bytes& b) {
      // Only the single probe byte 0xAF is answered. The reply comes 2 ms later on the virtual
      // clock.
      if (b == Bytes{0xAF}) port.deliver({0x5A, 0x7F}, 2);
    };
    // Each notification reads everything waiting, so received bytes pass through traced and become
    // trace rows.
    traced.onComm = [this] { traced.readAll(); };
  }
  void click(const char* name) { window.findChild<QPushButton*>(name)->click(); }
  QString cell(int row, int column) const {
    const TraceModel& m = window.model();
    return m.data(m.index(row, column), Qt::DisplayRole).toString();
  }
  // One probe, answered 2 ms later.
  void probe() {
    // The 5 ms advance covers the 2 ms answer. Started at 40 ms, the probe gives rows at 40 and
    // 42.
    traced.write({0xAF});
    clock.advance(5);
  }

  VirtualClock clock;
  MemoryPort port;
  TracedPort traced;
  ScriptedDialogs dialogs;
  TraceWindow window{traced, dialogs};
};

std::string readFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TraceWindow, ShowsEveryChunkWithTimeDirectionBytesAndMeaning) {
  Fixture f;
  f.clock.advance(40);
  f.probe();
  const TraceModel& m = f.window.model();
  // One sent row and one received row, in the order they happened.
  ASSERT_EQ(m.rowCount(), 2);
  EXPECT_EQ(f.cell(0, TraceModel::Time), "40");
  EXPECT_EQ(f.cell(0, TraceModel::Direction), "发送 ->");
  EXPECT_EQ(f.cell(0, TraceModel::Hex), "AF");
  EXPECT_EQ(f.cell(0, TraceModel::Meaning), "探测型号1");
  EXPECT_EQ(f.cell(1, TraceModel::Time), "42");
  EXPECT_EQ(f.cell(1, TraceModel::Direction), "接收 <-");
  EXPECT_EQ(f.cell(1, TraceModel::Hex), "5A 7F");
  EXPECT_EQ(f.cell(1, TraceModel::Meaning), "探测应答: 型号1");
}

TEST(TraceWindow, PauseHoldsNewLinesBackAndClearEmpties) {
  Fixture f;
  f.probe();
  auto* pause = f.window.findChild<QPushButton*>("tracePause");
  EXPECT_EQ(pause->text(), "暂停");
  pause->click();
  EXPECT_EQ(pause->text(), "继续");
  f.probe();
  // While paused the count stays at 2. It reaches 4, not 6, after resuming, so chunks seen during
  // the pause are dropped, not held back.
  EXPECT_EQ(f.window.model().rowCount(), 2);
  pause->click();
  EXPECT_EQ(pause->text(), "暂停");
  f.probe();
  EXPECT_EQ(f.window.model().rowCount(), 4);
  f.click("traceClear");
  EXPECT_EQ(f.window.model().rowCount(), 0);
  f.probe();
  // After clearing, the next probe is row 0 again.
  EXPECT_EQ(f.cell(0, TraceModel::Hex), "AF");
}

TEST(TraceWindow, KeepsTheNewestRows) {
  // The model keeps 3 rows. After times 0 to 4 are added, rows 2, 3 and 4 remain, so the first row
  // shows "2".
  TraceModel model(3);
  for (long long ms = 0; ms < 5; ++ms) model.add({ms, TraceDirection::Sent, {0xAF}, {}});
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(0, TraceModel::Time), Qt::DisplayRole).toString(), "2");
}

TEST(TraceWindow, SavesItsLinesAsText) {
  Fixture f;
  f.clock.advance(412);
  f.probe();
  QTemporaryDir dir;
  const QString path = dir.filePath("trace.txt");
  f.dialogs.files = {path.toStdString()};
  f.click("traceSave");
  // Each line is the time right-aligned in seven characters, "ms", the direction arrow, the hex
  // bytes, two spaces and the meaning.
  EXPECT_EQ(readFile(path),
            "    412 ms -> AF  探测型号1\n"
            "    414 ms <- 5A 7F  探测应答: 型号1\n");
  ASSERT_EQ(f.dialogs.shown.size(), 1u);  // the file dialog only
  EXPECT_EQ(f.dialogs.shown[0].title, "保存通信记录");
  // The next save starts with the file chosen last; cancelled, nothing happens.
  f.click("traceSave");
  // The queued file names are used up, so this dialog is cancelled; it still opens with the path
  // chosen last.
  EXPECT_EQ(f.dialogs.shown.back().text, path.toStdString());
}

TEST(TraceWindow, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  Fixture f;
  f.probe();
  QTemporaryDir dir;
  const QString missing = dir.filePath("gone/trace.txt");
  // A folder named old.txt sits where the file should be written.
  const QString old = dir.filePath("old.txt");  // a folder where the file should go
  QDir(dir.path()).mkdir("old.txt");
  f.dialogs.files = {missing.toStdString(), old.toStdString()};
  f.click("traceSave");
  EXPECT_EQ(f.dialogs.last()->text, "通信记录未能保存到 " + missing.toStdString() + ":文件夹不存在。");
  EXPECT_EQ(f.dialogs.last()->icon, MessageIcon::Error);
  f.click("traceSave");
  EXPECT_EQ(f.dialogs.last()->text,
            "通信记录未能保存到 " + old.toStdString() + ":这是一个文件夹。原有文件保持不变。");
  EXPECT_TRUE(QFileInfo(old).isDir());
}

TEST(TraceWindow, OpensFromTheViewMenuAndLeavesTheMainWindowFree) {
  VirtualClock clock;
  MemoryPort port(clock);
  port.setAvailable({2});
  TracedPort traced(port, clock);
  ScriptedDialogs dialogs;
  Form1 form(traced, clock, dialogs);
  // The main window gets the traced port, so it can open a trace window over the same port.
  MainWindow window(form, &traced);
  form.Form_Load();
  window.show();
  form.mnulianji.click();
  // 25 ms on the clock lets the first probe go out before the trace window exists.
  clock.advance(25);  // the first probe
  QAction* show = window.findChild<QAction*>("showTrace");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->text(), "通信记录");
  show->trigger();
  auto* trace = window.findChild<TraceWindow*>("traceWindow");
  ASSERT_NE(trace, nullptr);
  EXPECT_TRUE(trace->isVisible());
  EXPECT_FALSE(trace->isModal());
  // The trace window is not modal, and the main window stays enabled.
  EXPECT_TRUE(window.isEnabled());
  // What was sent before the window opened is there.
  ASSERT_GE(trace->model().rowCount(), 1);
  EXPECT_EQ(trace->model().data(trace->model().index(0, TraceModel::Meaning), Qt::DisplayRole),
            "探测型号1");
  // When KAVEL_RENDER_DIR is set, a picture of the window is saved there; otherwise nothing is
  // written.
  if (const QByteArray out = qgetenv("KAVEL_RENDER_DIR"); !out.isEmpty())
    trace->grab().save(QString::fromUtf8(out) + "/trace_window.png");
}

}  // namespace
}  // namespace kavel
