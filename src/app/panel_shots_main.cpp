// kavel-panel-shots: renders the editor's window with each panel shown, on
// the offscreen platform, connected to a simulated processor of the given
// model, so that the layout can be looked at without a display.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <cstdio>
#include <string>

#include "app/editor_simulation.h"
#include "cli/cli_dialogs.h"
#include "protocol/traced_port.h"
#include "qt/dark_style.h"
#include "qt/main_window.h"
#include "qt/qt_clock.h"
#include "qt/qt_port.h"
#include "window/form1.h"

namespace {

constexpr int kOnlineTimeoutMs = 30000;
const char* const kOnline = "联 机 状 态";

// Runs the event loop until `done` holds or `ms` have passed; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int ms) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(10);
  deadline.start(ms);
  if (!done()) loop.exec();
  return done();
}

// The editor's boxes on standard error; the folder dialog of 备份设备…
// answers a scratch folder, so that a backup's progress can be shown.
class ShotDialogs : public kavel::cli::CliDialogs {
 public:
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return folder;
  }
  std::string folder;
};

// Writes `widget` as the picture `path` and prints the path; false after saying why not.
bool shoot(QWidget& widget, const QString& path) {
  if (!widget.grab().save(path)) {
    std::fprintf(stderr, "kavel-panel-shots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Runs the event loop until the link label reads online, or the time is up.
bool waitOnline(kavel::Form1& form) {
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  form.Label8.changed.connect([&form, &loop] {
    if (form.Label8.caption() == kOnline) loop.quit();
  });
  if (form.Label8.caption() == kOnline) return true;
  deadline.start(kOnlineTimeoutMs);
  loop.exec();
  return form.Label8.caption() == kOnline;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Renders the editor's window with each of the five panels shown, connected to a simulated "
      "processor, to DIR/panel<i>-model<M>.png.");
  parser.addHelpOption();
  const QCommandLineOption modelOption("model", "The simulated processor: 1, 2, 3 or 3b.", "M",
                                       "1");
  const QCommandLineOption outOption("out", "The folder for the pictures.", "DIR");
  parser.addOption(modelOption);
  parser.addOption(outOption);
  parser.process(app);
  if (!parser.isSet(outOption)) {
    std::fprintf(stderr, "kavel-panel-shots: --out DIR is required\n");
    return 2;
  }
  const QString model = parser.value(modelOption);
  const QDir out(parser.value(outOption));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "kavel-panel-shots: cannot create %s\n", qPrintable(out.path()));
    return 3;
  }

  kavel::PortMap map;
  kavel::EditorSimulation simulation;
  if (const std::string error = simulation.start(model.toStdString(), map); !error.empty()) {
    std::fprintf(stderr, "kavel-panel-shots: %s\n", error.c_str());
    return 2;
  }
  kavel::QtClock clock;
  kavel::QtPort port(map);
  // No one is there to close a box: every message is printed and answered OK.
  ShotDialogs dialogs;
  QTemporaryDir scratch;
  dialogs.folder = scratch.filePath("backup").toStdString();
  kavel::TracedPort traced(port, clock);
  kavel::Form1 form(traced, clock, dialogs);
  form.applySkin = [&app] { kavel::applyDarkStyle(app); };
  kavel::MainWindow window(form, &traced);
  window.setNotice(QString::fromStdString(simulation.notice()));
  window.show();
  form.Form_Load();
  form.mnulianji.click();
  if (!waitOnline(form)) {
    std::fprintf(stderr, "kavel-panel-shots: not online after %d s (the link label reads \"%s\")\n",
                 kOnlineTimeoutMs / 1000, form.Label8.caption().c_str());
    return 1;
  }
  for (int i = 0; i < kavel::Form1::kPanelCount; ++i) {
    form.Command17[i].click();
    if (!shoot(window, out.filePath(QString("panel%1-model%2.png").arg(i).arg(model)))) return 3;
  }
  // The effect panel with the echo switched off (关): its four sliders are
  // disabled and must look so.
  form.Command17[2].click();
  form.panels.Combo1.choose(0);
  waitUntil([&form] { return !form.timers.anyEnabled(); }, 5000);
  if (!shoot(window, out.filePath(QString("panel2-echo-off-model%1.png").arg(model)))) return 3;
  // The 通信记录 window after the connect, opened from its menu.
  window.findChild<QAction*>("showTrace")->trigger();
  auto* trace = window.findChild<QWidget*>("traceWindow");
  if (!shoot(*trace, out.filePath(QString("trace-model%1.png").arg(model)))) return 3;
  trace->hide();
  // The menu 文件, open.
  QMenu* file = window.menuBar()->actions().first()->menu();
  file->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
  waitUntil([file] { return file->isVisible(); }, 2000);
  if (!shoot(*file, out.filePath(QString("menu-file-model%1.png").arg(model)))) return 3;
  file->hide();
  // 备份设备… under way: its progress at the third mode.
  window.findChild<QAction*>("backupDevice")->trigger();
  auto* progress = window.findChild<QProgressDialog*>();
  if (!waitUntil([&] { return progress || (progress = window.findChild<QProgressDialog*>()); }, 5000) ||
      !waitUntil([&] { return progress->value() >= 6; }, 30000)) {
    std::fprintf(stderr, "kavel-panel-shots: the backup shows no progress\n");
    return 1;
  }
  return shoot(*progress, out.filePath(QString("backup-model%1.png").arg(model))) ? 0 : 3;
}
