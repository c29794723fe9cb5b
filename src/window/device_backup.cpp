/*
 * Builds the step lists that back a processor up into a folder and restore it from one, with the
 * file work around them. A backup writes every file into a hidden stage folder inside the target,
 * recalls each mode in turn to save it, puts the current set back, and only then moves the files
 * into place with backup.json last. A restore is first checked against the connected model and the
 * settings shown, then sends the unit settings, each mode followed by its store, and finally the
 * current set. Steps hold the job and its document by reference, so both must stay alive until the
 * run ends.
 */
#include "window/device_backup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "panels/parameter_table.h"
#include "presets/atomic_file.h"
#include "presets/regular_file.h"
#include "window/form1.h"
#include "window/operations.h"

namespace kavel {

namespace fs = std::filesystem;

namespace {

std::string now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  // Local time with a numeric UTC offset such as +0800; localtime_r is the POSIX form that writes
  // into the caller's struct.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

std::string in(const std::string& folder, const std::string& name) { return folder + "/" + name; }

Said cannot(const std::string& what_en, const std::string& what_zh, const std::string& path,
            int error) {
  const std::string why = std::strerror(error);
  // Each failure is told in English and Chinese, with the system's text for the error number.
  return {"cannot " + what_en + " " + path + ": " + why, what_zh + " " + path + ":" + why};
}

// A step that does its work at once on this computer, without the processor.
Step localStep(Said title, std::function<std::optional<Said>()> work) {
  return {std::move(title),
          [work = std::move(work)](Form1&, StepBoxes&, std::optional<Said>& failed) {
            // The step fails with whatever work returns; nullopt lets the run go on.
            failed = work();
          },
          nullptr, false};
}

// Does `before` as the step begins, then the step's own start.
Step after(std::function<void(Form1&)> before, Step step) {
  step.start = [before = std::move(before), start = std::move(step.start)](
                   Form1& f, StepBoxes& boxes, std::optional<Said>& failed) {
    // before runs as the step starts, so what it reads, such as the values just recalled, is taken
    // at that moment rather than when the list was built.
    before(f);
    start(f, boxes, failed);
  };
  return step;
}

cli::Setting settingOf(const SavedParameter& p) {
  cli::Setting s;
  s.text = p.name + "=" + std::to_string(p.control);
  s.row = findParameter(p.name);
  s.value = p.control;
  return s;
}

std::vector<cli::Setting> settingsOf(const SavedSet& set) {
  std::vector<cli::Setting> out;
  for (const SavedParameter& p : set) out.push_back(settingOf(p));
  return out;
}

// The unit's settings as a restore makes them: the maxima opened fully
// first, so that the volumes they cap can take any value, then every
// setting in order, each maximum after the volumes it caps.
std::vector<cli::Setting> unitSettings(Form1& form, const SavedSet& unit) {
  std::vector<cli::Setting> out;
  for (const SavedParameter& p : unit)
    if (const ParameterRow* r = findParameter(p.name); r && r->slider && capsOthers(*r)) {
      SavedParameter open = p;
      // A capping maximum goes in at its slider's top first: a limit saved at 40 on a 0 to 100
      // slider is sent as 100 here, then as 40 in saved order.
      open.control = r->slider(form).max();
      out.push_back(settingOf(open));
    }
  for (const cli::Setting& s : settingsOf(unit)) out.push_back(s);
  return out;
}

// Writes backup.json into the stage, then moves every file into the
// folder, backup.json last, and removes the stage.
std::optional<Said> finishBackup(BackupJob& job) {
  const std::string document = in(job.stage, kBackupDocumentName);
  // backup.json is written into the stage first, so the rename loop moves it like any other file.
  if (const FileFailure f = replaceFile(document, backupToJson(job.document)))
    return cannot("write", "无法写入", document, f.error);
  for (const std::string& name : backupFileNames()) {
    std::error_code ec;
    // A failure here returns with the files renamed so far already in the folder.
    fs::rename(in(job.stage, name), in(job.folder, name), ec);
    if (ec) return cannot("move into place", "无法移入", in(job.folder, name), ec.value());
  }
  // Cleared before discardStage, so only the stage goes and the folder holding the backup stays.
  job.madeFolder = false;  // it holds the backup now
  discardStage(job);
  return std::nullopt;
}

}  // namespace

std::optional<Said> backupFolderRefusal(const std::string& folder, bool force) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  // A missing folder is accepted, as prepareBackup makes it.
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_directory(status))
    return Said{folder + " is not a folder", folder + " 不是文件夹"};
  if (!force && !fs::is_empty(folder, ec))
    return Said{folder + " is not empty (--force backs up into it, replacing the backup files)",
                "文件夹 " + folder + " 不是空的"};
  // The files move in by renaming, which would replace a pipe or a device
  // under a backup file's name, or stop half-way at a folder.
  for (const std::string& name : backupFileNames()) {
    struct stat st {};
    const std::string path = in(folder, name);
    // An absent name or a symbolic link is passed over; anything else must be a regular file.
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
    if (const std::optional<Said> no = notRegular(st.st_mode))
      return Said{path + ": " + no->en, path + ":" + no->zh};
  }
  return std::nullopt;
}

std::optional<Said> prepareBackup(BackupJob& job) {
  std::error_code ec;
  // Records whether this backup creates the folder, so that discarding the stage can remove it
  // again.
  job.madeFolder = !fs::exists(job.folder, ec);
  fs::create_directories(job.folder, ec);
  if (ec) return cannot("make the folder", "无法建立文件夹", job.folder, ec.value());
  std::string stage = in(job.folder, ".kavel-backup-XXXXXX");
  // mkdtemp replaces the six X's in place, hence the writable string; the stage sits inside the
  // target, so the final renames stay within one folder tree.
  if (!mkdtemp(stage.data())) return cannot("write into", "无法写入", job.folder, errno);
  job.stage = stage;
  return std::nullopt;
}

void discardStage(BackupJob& job) {
  if (job.stage.empty()) return;
  std::error_code ec;
  fs::remove_all(job.stage, ec);
  // fs::remove refuses a non-empty folder and the error goes into ec, so a folder already holding
  // files is left in place.
  if (job.madeFolder) fs::remove(job.folder, ec);  // only while it is empty
  job.stage.clear();
}

std::vector<Step> backupSteps(Form1& form, BackupJob& job) {
  // The rows are chosen once, as the list is built, so every step reads the same parameters.
  const std::vector<const ParameterRow*> extras = shownRows(form, modeExtraRows(form.state));
  const std::vector<const ParameterRow*> unit = shownRows(form, unitRows(form.state));
  BackupDocument& doc = job.document;
  doc = {};
  doc.model = modelName(form.state);
  doc.version = KAVEL_VERSION;
  std::vector<Step> steps;
  const Said current{"current set -> current.ktv", "当前参数 → current.ktv"};
  steps.push_back(after(
      [&doc, extras, unit](Form1& f) {
        // The date and both sets are taken as the first step begins, before any recall changes the
        // current set.
        doc.date = now();
        doc.current = takeParameters(f, extras);
        doc.unit = takeParameters(f, unit);
      },
      savePresetStep(in(job.stage, kBackupCurrentName), current)));
  for (int m = 1; m <= kBackupModes; ++m) {
    const std::string file = backupModeName(m);
    const Said title{"mode " + std::to_string(m) + " -> " + file, "模式 " + std::to_string(m) + " → " + file};
    // Each mode is recalled, then read and saved in the next step; both steps share a title, so
    // stepTitles shows them as one.
    steps.push_back(recallStep(m, title));
    steps.push_back(after([&doc, extras, m](Form1& f) { doc.modes[m - 1] = takeParameters(f, extras); },
                          savePresetStep(in(job.stage, file), title)));
  }
  // Reading a mode may make it the processor's current set: the current
  // set goes back as it was found.
  const Said back{"current set back onto the processor", "当前参数送回设备"};
  steps.push_back(importPresetStep(in(job.stage, kBackupCurrentName), back));
  // The saved current file goes back first, then the extra parameters as they were when the backup
  // began.
  steps.push_back(settingsStep([&doc] { return settingsOf(doc.current); }, back));
  // The files move in only after the current set is back, so a backup that stopped earlier leaves
  // the folder's backup files as they were.
  steps.push_back(localStep({"backup.json, files into place", "backup.json,文件就位"},
                            [&job] { return finishBackup(job); }));
  return steps;
}

std::vector<int> RestoreJob::modesRestored(int index) const {
  std::vector<int> out;
  for (int m = 1; m <= kBackupModes; ++m)
    if (storeStep[m - 1] < index) out.push_back(m);
  return out;
}

std::optional<RestoreRefusal> restoreRefusal(Form1& form, const Backup& backup) {
  const std::string connected = modelName(form.state);
  const BackupDocument& doc = backup.document;
  // A model mismatch is the one refusal that sets the second member to true; the others leave it
  // at its default.
  if (connected != doc.model)
    return RestoreRefusal{{"the backup is of a model " + doc.model +
                               " processor; the one connected is model " + connected +
                               ". Nothing was sent",
                           "备份来自型号 " + doc.model + " 的设备,而连接的设备为型号 " +
                               connected + "。未发送任何数据"},
                          true};
  // Every setting the processor shows must be there, and each must fit.
  const auto missing = [](const SavedSet& set, const std::vector<const ParameterRow*>& rows) {
    for (const ParameterRow* r : rows)
      if (std::none_of(set.begin(), set.end(), [r](const SavedParameter& p) { return p.name == r->name; }))
        return std::string(r->name);
    return std::string();
  };
  const std::vector<const ParameterRow*> extras = shownRows(form, modeExtraRows(form.state));
  std::vector<std::pair<std::string, const SavedSet*>> sets{{"unit", &doc.unit}, {"current", &doc.current}};
  for (int m = 0; m < kBackupModes; ++m)
    sets.push_back({"modes[" + std::to_string(m + 1) + "]", &doc.modes[m]});
  for (const auto& [where, set] : sets) {
    // The unit set is checked against the unit rows shown, every other set against the mode extra
    // rows shown.
    const std::string name =
        missing(*set, set == &doc.unit ? shownRows(form, unitRows(form.state)) : extras);
    if (!name.empty())
      return RestoreRefusal{{"backup.json: " + where + ": " + name + " is missing",
                             "backup.json:" + where + ":缺少 " + name}};
    const std::vector<cli::Setting> settings =
        set == &doc.unit ? unitSettings(form, *set) : settingsOf(*set);
    if (std::string why = cli::checkSettings(form, settings); !why.empty())
      return RestoreRefusal{{"backup.json: " + where + ": " + why, "backup.json:" + where + ":" + why}};
  }
  return std::nullopt;
}

std::vector<Step> restoreSteps(Form1& form, RestoreJob& job) {
  const BackupDocument& doc = job.backup.document;
  std::vector<Step> steps;
  steps.push_back(settingsStep([&form, &doc] { return unitSettings(form, doc.unit); },
                               {"unit settings", "设备设定"}));
  for (int m = 1; m <= kBackupModes; ++m) {
    const std::string file = backupModeName(m);
    const Said title{"mode " + std::to_string(m) + " <- " + file, "模式 " + std::to_string(m) + " ← " + file};
    steps.push_back(importPresetStep(job.backup.modes[m - 1], title));
    steps.push_back(settingsStep([&doc, m] { return settingsOf(doc.modes[m - 1]); }, title));
    // The index the store step is about to take, recorded before it is added.
    job.storeStep[m - 1] = int(steps.size());
    steps.push_back(storeStep(m, title));
  }
  const Said current{"current set <- current.ktv", "当前参数 ← current.ktv"};
  steps.push_back(importPresetStep(job.backup.current, current));
  steps.push_back(settingsStep([&doc] { return settingsOf(doc.current); }, current));
  return steps;
}

std::vector<Said> stepTitles(const std::vector<Step>& steps) {
  std::vector<Said> out;
  for (const Step& s : steps)
    if (out.empty() || out.back().en != s.title.en) out.push_back(s.title);
  return out;
}

}  // namespace kavel
