#pragma once
// 文件 → 备份设备… and 恢复设备…: a whole processor backed up into a
// folder the operator chooses, or put back from one, while the window
// shows the step under way and offers to cancel between steps; the result
// in a message at the end.
#include <functional>
#include <string>

#include "unit/device_backup.h"
#include "unit/step_run.h"

namespace kavel {

class Form1;

class BackupMenu {
 public:
  static constexpr const char* kBackupText = "备份设备…";
  static constexpr const char* kRestoreText = "恢复设备…";
  static constexpr const char* kBackupTitle = "备份设备";
  static constexpr const char* kRestoreTitle = "恢复设备";

  // The form outlives the menu.
  explicit BackupMenu(Form1& form);

  void chooseBackup();
  void chooseRestore();

  StepRun& run() { return run_; }
  // For the window's progress: a step begins (its index, the number of
  // steps, its title); the run has ended, before its result is shown.
  std::function<void(int index, int count, const std::string& title)> onProgress;
  std::function<void()> onEnded;

 private:
  // A backup that stopped after a recall puts the current set back (PutBack).
  enum class Kind { Backup, PutBack, Restore };
  // How a backup's own run ended, kept while the current set goes back.
  struct Stopped {
    StepRun::Outcome outcome = StepRun::Outcome::Idle;
    std::string step;
    std::string failure;
    int mode = 0;  // the memory mode the processor was left holding
  };
  bool readyToStart();
  std::optional<std::string> chooseFolder(const char* title);
  void start(Kind kind, std::vector<Step> steps);
  void ended();
  bool putBack();
  std::string backupResult();
  std::string restoreResult();

  Form1& form_;
  StepRun run_;
  Kind kind_ = Kind::Backup;
  BackupJob backup_;
  Stopped stopped_;
  RestoreJob restore_;
  std::string folder_;  // the folder chosen last; the dialogs start in it
};

}  // namespace kavel
