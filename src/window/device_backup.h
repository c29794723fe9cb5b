#pragma once
// 备份设备… and 恢复设备… (kavel backup and kavel restore): a whole
// processor, its current set, its ten memory modes and its own settings,
// copied into a folder and put back from one, as runs of the operator's
// own steps on the window.
//
// A backup saves the current set, then recalls each mode and saves it, then
// puts the current set back (reading a mode may make it the processor's
// current set) and writes backup.json. Its files go to a fresh folder
// inside the chosen one and are moved into place only when all are
// written, backup.json last: a backup that fails leaves the folder as it
// was, and a folder never holds a half-written file named like a good one.
//
// A restore sets the unit's own settings first (a store keeps them with
// the mode), then for each mode imports its file, sets what backup.json
// keeps for it and stores it into the mode, and imports the current set
// last with what backup.json keeps for it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "presets/backup_files.h"
#include "window/step_run.h"

namespace kavel {

class Form1;

struct BackupJob {
  std::string folder;
  std::string stage;  // where the files are written first; empty until prepared
  BackupDocument document;
  bool madeFolder = false;  // the folder did not exist before the backup
};

// Why `folder` cannot take a backup (a file where the folder should be, a
// folder with files in it while `force` is not set, something other than a
// file under a backup file's name); nullopt when it can.
std::optional<Said> backupFolderRefusal(const std::string& folder, bool force);
// Makes the folder when it is missing and a fresh stage inside it.
std::optional<Said> prepareBackup(BackupJob& job);
// Removes the stage of a backup that did not end, with what it holds, and
// the folder when the backup made it.
void discardStage(BackupJob& job);
// The steps of a backup of the connected processor.
std::vector<Step> backupSteps(Form1& form, BackupJob& job);

struct RestoreJob {
  std::string folder;
  Backup backup;
  std::array<int, kBackupModes> storeStep{};  // the index of each mode's store
  // The modes a run that ended at step `index` has stored back.
  std::vector<int> modesRestored(int index) const;
};

// Why the backup cannot go onto the connected processor (another model, a
// setting it cannot take); nullopt when it can. Nothing has been sent yet.
struct RestoreRefusal {
  Said why;
  bool otherModel = false;
};
std::optional<RestoreRefusal> restoreRefusal(Form1& form, const Backup& backup);
// The steps of a restore onto the connected processor.
std::vector<Step> restoreSteps(Form1& form, RestoreJob& job);

// The titles of the steps, each once, in order: what a run will do.
std::vector<Said> stepTitles(const std::vector<Step>& steps);

}  // namespace kavel
