#pragma once
// One of kavel's commands that work on a processor (set, store, recall,
// import, dump, eq-import, backup, restore): read and checked from its words before any port opens,
// then run on a connected session. The command line holds one; a script
// (`kavel run`) holds one a line.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "device/setting.h"
#include "unit/setting_checks.h"
#include "presets/backup_files.h"
#include "presets/filter_file.h"
#include "presets/preset_snapshot.h"

namespace kavel {

class KavelSession;

struct Task {
  QString verb;
  QString text;  // the words as given, for messages
  bool json = false;
  int mode = 0;                        // store, recall: 1 to 10
  QString file;  // dump FILE, import FILE, eq-import EQNAME FILE, backup DIR, restore DIR
  std::vector<Setting> settings;  // set
  // eq-import: the equalizer, the file's filters and whether only the report is wanted.
  const EqualizerSpec* equalizer = nullptr;
  std::optional<eqimport::FilterFile> filters;
  bool dryRun = false;  // eq-import, restore
  bool force = false;   // backup: into a folder with files in it
  // restore: the backup as read and checked before the port opened.
  std::optional<Backup> backup;
};

// Says on standard error, as "kavel: WHERE WHY (see kavel --help)", what is
// wrong with a command line or script line; returns the usage status.
int usageError(const std::string& why, const std::string& where = "");

// The preset file at `path`, read and checked whole; nullopt after saying
// on standard error why it cannot be used.
std::optional<PresetSnapshot> readPresetOrSay(const QString& path, const std::string& where = "");

struct ReadTask {
  std::optional<Task> task;
  int status = 0;  // the exit status when there is no task; its reason is said
};
// The task `words` ask for; `where` ("SCRIPT:LINE:") starts its messages.
// An import's or eq-import's file, or a restore's backup, is read and
// checked whole here, unless it is among `written`, the files and folders
// earlier lines of a script write; it is checked again when the task runs.
ReadTask readTask(const QStringList& words, const std::string& where = "",
                  const QStringList& written = {});

// The file or folder a task writes, as an absolute path; empty for none.
QString writtenFile(const Task& task);

// True when `verb` names a task.
bool isTaskVerb(const QString& verb);

// What the task asks that no processor has (a value beyond its control's
// range), checked before the port opens; empty when nothing.
std::string checkBeforeConnect(KavelSession& session, const Task& task);

// Runs the task on the connected session; its exit status.
int runTask(KavelSession& session, const Task& task);

}  // namespace kavel
