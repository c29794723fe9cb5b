#pragma once
// 备份设备… and 恢复设备… (kavel backup and kavel restore): a whole
// processor, its current set, its ten memory modes and its own settings,
// copied into a folder and put back from one, as runs of the operator's
// own steps on the window.
//
// A backup saves the current set, then recalls each mode and saves it, then
// puts the current set back (reading a mode makes it the processor's
// current set) and writes backup.json. Its files go to a fresh hidden
// folder first: beside a folder it makes, which then takes its name in one
// rename; inside a folder that exists, whose old backup files it then
// replaces as a whole (or not at all), leaving its other files be. A backup
// that fails leaves the folder as it was, and a folder never holds old and
// new backup files side by side. A backup that stops after a recall puts the current
// set back while the link allows, and keeps its file when it cannot.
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
#include "unit/step_run.h"

namespace kavel {


struct BackupJob {
  explicit BackupJob(std::string folder = "") : folder(std::move(folder)) {}
  std::string folder;  // as the operator named it
  std::string stage;   // where the files are written first; empty until prepared
  BackupDocument document;
  std::string target;  // the folder the backup takes the place of, links followed
  bool stageInside = false;  // the target exists and holds the stage
  std::array<int, kBackupModes> recallStep{};  // the index of each mode's recall
  int putBackStep = 0;                          // the index of the current set's import
};

// Why `folder` cannot take a backup (a file where the folder should be, a
// missing parent folder, a folder with files in it while `force` is not
// set; an earlier backup's hidden folder does not count); nullopt when it can.
std::optional<Said> backupFolderRefusal(const std::string& folder, bool force);
// Makes a fresh stage, inside the folder when it exists and beside it
// otherwise; the folder is made, or its backup replaced, only when the new
// backup is whole.
std::optional<Said> prepareBackup(BackupJob& job);
// Removes the stage of a backup that did not end, with what it holds.
void discardStage(BackupJob& job);
// The steps of a backup of the connected processor.
std::vector<Step> backupSteps(Front& front, BackupJob& job);

// The memory mode a backup that stopped after `lastBegun` (its steps' index)
// left as the processor's current set; 0 when the current set is still there.
int modeLeftAt(const BackupJob& job, int lastBegun);
// The steps that put the backup's current set back onto the processor.
std::vector<Step> putBackSteps(BackupJob& job);
// Keeps the current set of a backup that stopped without putting it back,
// out of the stage that goes: its file beside the folder. Says where it is
// and how to put it back, for a processor left holding memory mode `mode`.
Said keepCurrentSet(BackupJob& job, int mode);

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
std::optional<RestoreRefusal> restoreRefusal(Front& front, const Backup& backup);
// The steps of a restore onto the connected processor.
std::vector<Step> restoreSteps(RestoreJob& job);

// The titles of the steps, each once, in order: what a run will do.
std::vector<Said> stepTitles(const std::vector<Step>& steps);

}  // namespace kavel
