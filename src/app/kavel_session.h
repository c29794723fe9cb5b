#pragma once
// One run of kavel against a processor: a Unit (the link session and the
// unit's values, with no window) on the Qt serial port: start-up on the
// chosen port, a connect until the session reports the link up, runs of
// steps on the unit, each ended on the session's outcome, and the exit's
// offline frame. The system's messages are those the window would box.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "cli/cli_dialogs.h"
#include "device/setting.h"
#include "link/port_map.h"
#include "protocol/traced_port.h"
#include "qt/qt_clock.h"
#include "qt/qt_port.h"
#include "unit/step_run.h"
#include "unit/unit.h"

namespace kavel {

class KavelSession {
 public:
  // Every byte written and received goes to the log kavel.link; `trace`
  // switches it on, onto standard error.
  KavelSession(PortMap map, bool trace);
  ~KavelSession();

  // Start-up on the mapped port, then connect and read back until online.
  // False after a failure, which the system's message has named.
  bool connect();
  // Checks the settings, then makes them one by one, each acknowledged
  // before the next. A failure names the settings already made.
  cli::ExitStatus apply(std::span<const Setting> settings);
  // The store into memory mode `mode`; the processor's confirmation, or
  // empty after a failure the system or kavel has named.
  std::string store(int mode);
  // The recall of mode `mode`; true once the recall's read-back has ended.
  bool recall(int mode);
  // The panels saved into the preset file `path`; true once saved. A save
  // that fails has said why and kept the old file.
  bool savePreset(const std::string& path);
  // The preset file `path` loaded and imported; true once the processor has
  // taken the bulk import.
  bool importPreset(const std::string& path);
  // Runs the steps on `run`; true once all have ended. A failure is said on
  // standard error (the system's message, or why the run stopped); `run`
  // tells at which step. A stop signal cancels a `cancellable` run between
  // steps.
  bool run(StepRun& run, std::vector<Step> steps, bool cancellable = true);
  // The window's exit: the offline frame once, and the port closed.
  void goOffline();

  Unit& unit() { return *unit_; }
  // kSuccess, or the status of the first failure the system reported.
  cli::ExitStatus status() const { return dialogs_.status(); }

 private:
  // Runs the event loop until `done` holds; false when a failure was
  // reported or a stop signal came first, or after `timeoutMs` (said on
  // standard error as `what`).
  bool waitFor(const std::function<bool()>& done, int timeoutMs, const std::string& what);
  // Runs the event loop until `over` holds or `timeoutMs` has passed; `over()`.
  bool loopUntil(const std::function<bool()>& over, int timeoutMs);
  bool runOne(Step step);

  QtClock clock_;
  QtPort port_;
  TracedPort traced_;
  cli::CliDialogs dialogs_;
  std::unique_ptr<Unit> unit_;
  bool running_ = false;     // a run holds the system's boxes back
  bool online_ = false;      // the session reported the link up
  bool linkFailed_ = false;  // the session reported a failure
};

}  // namespace kavel
