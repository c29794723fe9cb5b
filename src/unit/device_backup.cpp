#include "unit/device_backup.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>

#include <filesystem>
#include <system_error>

#include "presets/atomic_file.h"
#include "protocol/connected_model.h"
#include "protocol/link_session.h"
#include "unit/setting_checks.h"
#include "unit/operations.h"

namespace kavel {

namespace fs = std::filesystem;

namespace {

std::string now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

std::string in(const std::string& folder, const std::string& name) { return folder + "/" + name; }

Said cannot(const std::string& what_en, const std::string& what_zh, const std::string& path,
            int error) {
  const std::string why = std::strerror(error);
  return {"cannot " + what_en + " " + path + ": " + why, what_zh + " " + path + ":" + why};
}

// A step that does its work at once on this computer, without the processor.
Step localStep(Said title, std::function<std::optional<Said>()> work) {
  return {std::move(title),
          [work = std::move(work)](Front&, std::optional<Said>& failed) {
            failed = work();
          },
          nullptr, false};
}

// Does `before` as the step begins, then the step's own start.
Step after(std::function<void(Front&)> before, Step step) {
  step.start = [before = std::move(before), start = std::move(step.start)](
                   Front& f, std::optional<Said>& failed) {
    before(f);
    start(f, failed);
  };
  return step;
}

Setting settingOf(const SavedParameter& p) {
  Setting s;
  s.text = p.name + "=" + std::to_string(p.control);
  s.row = findParam(p.name);
  s.value = p.control;
  return s;
}

std::vector<Setting> settingsOf(const SavedSet& set) {
  std::vector<Setting> out;
  for (const SavedParameter& p : set) out.push_back(settingOf(p));
  return out;
}

// The unit's settings as a restore makes them: the maxima opened fully
// first, so that the volumes they cap can take any value, then every
// setting in order, each maximum after the volumes it caps.
std::vector<Setting> unitSettings(const SavedSet& unit) {
  std::vector<Setting> out;
  for (const SavedParameter& p : unit)
    if (const Param* r = findParam(p.name); r && r->edit == Edit::Slider && capsOthers(*r)) {
      SavedParameter open = p;
      open.control = r->codec.hi;
      out.push_back(settingOf(open));
    }
  for (const Setting& s : settingsOf(unit)) out.push_back(s);
  return out;
}

// An earlier backup's hidden folder, left by a backup that was killed.
bool isStaleStage(const fs::directory_entry& e) {
  const std::string name = e.path().filename().string();
  std::error_code ec;
  return name.starts_with('.') && name.find(".kavel-backup-") != std::string::npos &&
         e.is_directory(ec);
}

// The folder as a path without a trailing separator.
fs::path folderPath(const std::string& folder) {
  fs::path p(folder);
  return p.has_filename() ? p : p.parent_path();
}

// Moves `names` from one folder into another, none over a file already
// there; the names that went.
std::vector<std::string> moveAll(const std::vector<std::string>& names, const std::string& from,
                                 const std::string& to, int& error) {
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    if (renameat2(AT_FDCWD, in(from, name).c_str(), AT_FDCWD, in(to, name).c_str(),
                  RENAME_NOREPLACE) != 0) {
      error = errno;
      break;
    }
    moved.push_back(name);
  }
  return moved;
}

// The backup files `folder` holds now.
std::vector<std::string> backupFilesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& name : backupFileNames()) {
    struct stat st {};
    if (::lstat(in(folder, name).c_str(), &st) == 0) out.push_back(name);
  }
  return out;
}

// The stage inside the existing target takes the old backup's place: the
// old files go into a hidden folder, the new ones come in, and the old
// ones are removed only then. Whatever fails on the way is undone, so the
// target holds the whole old backup or the whole new one; its other files,
// its permissions and its place stay.
std::optional<Said> replaceBackupFiles(BackupJob& job) {
  std::string old = in(job.target, ".kavel-backup-old-XXXXXX");
  if (!mkdtemp(old.data())) return cannot("replace the backup in", "无法替换备份", job.folder, errno);
  int error = 0;
  const std::vector<std::string> present = backupFilesIn(job.target);
  std::vector<std::string> out = moveAll(present, job.target, old, error);
  std::vector<std::string> came;
  if (out.size() == present.size()) came = moveAll(backupFileNames(), job.stage, job.target, error);
  if (error == 0) {
    std::error_code ec;
    fs::remove_all(old, ec);
    return std::nullopt;
  }
  int undo = 0;
  moveAll(came, job.target, job.stage, undo);
  moveAll(out, old, job.target, undo);
  Said why = cannot("replace the backup in", "无法替换备份", job.folder, error);
  if (undo != 0) {
    // Nothing is lost: the old backup's files that would not go back stay whole.
    why.en += "; the old backup's files are in " + old + ", the new one's in " + job.stage;
    why.zh += ";原备份的文件位于 " + old + ",新备份的文件位于 " + job.stage;
    job.stage.clear();
    return why;
  }
  std::error_code ec;
  fs::remove(old, ec);
  return why;
}

// The stage takes the target's place: a new folder in one rename, or, in a
// folder that exists, the old backup's files replaced by the new ones.
std::optional<Said> replaceTarget(BackupJob& job) {
  if (!job.stageInside) {
    if (std::rename(job.stage.c_str(), job.target.c_str()) != 0)
      return cannot("make the folder", "无法建立文件夹", job.folder, errno);
    job.stage.clear();  // it is the folder now
    return std::nullopt;
  }
  if (std::optional<Said> why = replaceBackupFiles(job)) return why;
  discardStage(job);
  return std::nullopt;
}

// Writes backup.json into the stage, which then takes the folder's place.
std::optional<Said> finishBackup(BackupJob& job) {
  const std::string document = in(job.stage, kBackupDocumentName);
  if (const FileFailure f = replaceFile(document, backupToJson(job.document)))
    return cannot("write", "无法写入", document, f.error);
  return replaceTarget(job);
}

}  // namespace

std::optional<Said> backupFolderRefusal(const std::string& folder, bool force) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) {
    // Only the last folder is made, as mkdir makes it.
    const fs::path parent = folderPath(folder).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return std::nullopt;
    return Said{"cannot make " + folder + ": the folder " + parent.string() + " does not exist",
                "无法建立文件夹 " + folder + ":上级文件夹 " + parent.string() + " 不存在"};
  }
  if (!fs::is_directory(status))
    return Said{folder + " is not a folder", folder + " 不是文件夹"};
  const auto holdsFiles = [&folder, &ec] {
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
      if (!isStaleStage(e)) return true;
    return false;
  };
  if (!force && holdsFiles())
    return Said{folder + " is not empty (--force backs up into it, replacing the backup files)",
                "文件夹 " + folder + " 不是空的"};
  return std::nullopt;
}

std::optional<Said> prepareBackup(BackupJob& job) {
  std::error_code ec;
  const fs::path target = folderPath(fs::weakly_canonical(fs::absolute(job.folder), ec).string());
  if (ec || !target.has_filename())
    return Said{"cannot back up into " + job.folder, "无法备份到 " + job.folder};
  job.target = target.string();
  // In a folder that exists, the stage is made inside it, so that the folder
  // keeps its place, owner and permissions (a stick's own root included); a
  // new folder is made beside, whole, in one rename at the end.
  job.stageInside = fs::is_directory(target, ec);
  std::string stage = job.stageInside
                          ? in(job.target, ".kavel-backup-XXXXXX")
                          : (target.parent_path() / ("." + target.filename().string() + ".kavel-backup-XXXXXX")).string();
  if (!mkdtemp(stage.data()))
    return cannot("write into", "无法写入", job.stageInside ? job.folder : target.parent_path().string(), errno);
  // A new folder gets the permissions mkdir would give it.
  if (!job.stageInside) {
    const mode_t mask = umask(0);
    umask(mask);
    ::chmod(stage.c_str(), 0777 & ~mask);
  }
  job.stage = stage;
  return std::nullopt;
}

void discardStage(BackupJob& job) {
  if (job.stage.empty()) return;
  std::error_code ec;
  fs::remove_all(job.stage, ec);
  job.stage.clear();
}

std::vector<Step> backupSteps(Front& front, BackupJob& job) {
  const std::vector<const Param*> extras = shownRows(front.session().state, modeExtraRows(front.session().state));
  const std::vector<const Param*> unit = shownRows(front.session().state, unitRows(front.session().state));
  BackupDocument& doc = job.document;
  doc = {};
  doc.model = modelName(front.session().state);
  doc.version = KAVEL_VERSION;
  std::vector<Step> steps;
  const Said current{"current set -> current.ktv", "当前参数 → current.ktv"};
  steps.push_back(after(
      [&doc, extras, unit](Front& f) {
        doc.date = now();
        doc.current = takeParameters(f.values(), extras);
        doc.unit = takeParameters(f.values(), unit);
      },
      savePresetStep(in(job.stage, kBackupCurrentName), current)));
  for (int m = 1; m <= kBackupModes; ++m) {
    const std::string file = backupModeName(m);
    const Said title{"mode " + std::to_string(m) + " -> " + file, "模式 " + std::to_string(m) + " → " + file};
    job.recallStep[m - 1] = int(steps.size());
    steps.push_back(recallStep(m, title));
    steps.push_back(after([&doc, extras, m](Front& f) { doc.modes[m - 1] = takeParameters(f.values(), extras); },
                          savePresetStep(in(job.stage, file), title)));
  }
  // Reading a mode makes it the processor's current set: the current set
  // goes back as it was found.
  job.putBackStep = int(steps.size());
  for (Step& s : putBackSteps(job)) steps.push_back(std::move(s));
  Step finish = localStep({"backup.json, files into place", "backup.json,文件就位"},
                          [&job] { return finishBackup(job); });
  finish.writesFile = true;
  steps.push_back(std::move(finish));
  return steps;
}

int modeLeftAt(const BackupJob& job, int lastBegun) {
  if (lastBegun > job.putBackStep + 1) return 0;  // the current set went back
  int mode = 0;
  for (int m = 1; m <= kBackupModes; ++m)
    if (job.recallStep[m - 1] > 0 && job.recallStep[m - 1] <= lastBegun) mode = m;
  return mode;
}

std::vector<Step> putBackSteps(BackupJob& job) {
  const Said back{"current set back onto the processor", "当前参数送回设备"};
  std::vector<Step> steps;
  steps.push_back(importPresetStep(in(job.stage, kBackupCurrentName), back));
  steps.push_back(settingsStep([&doc = job.document] { return settingsOf(doc.current); }, back));
  return steps;
}

namespace {

// Moves the current set's file beside the folder, under a name no other
// file has: an earlier kept set (perhaps the room's true sound, when one
// failed backup follows another) is never replaced. Its new path, or empty.
std::string keptName(const BackupJob& job) {
  const std::string from = in(job.stage, kBackupCurrentName);
  for (int n = 1; n < 100; ++n) {
    const std::string to =
        job.target + "-current-set" + (n == 1 ? "" : "-" + std::to_string(n)) + ".ktv";
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
    if (errno != EEXIST) break;
  }
  return "";
}

}  // namespace

Said keepCurrentSet(BackupJob& job, int mode) {
  std::string kept = keptName(job);
  if (kept.empty()) {
    kept = in(job.stage, kBackupCurrentName);
    job.stage.clear();  // kept with the file
  }
  std::string en = "the processor now holds memory mode " + std::to_string(mode) +
                   ", not the current set it had; that set is kept in " + kept +
                   ": put it back with kavel import " + kept;
  std::string zh = "设备现在为模式 " + std::to_string(mode) + " 的参数,不是原来的当前参数;原来的当前参数保存在 " +
                   kept + ",请用“从电脑中调用”载入(kavel import " + kept + ")";
  for (const SavedParameter& p : job.document.current) {
    const Param* row = findParam(p.name);
    en += ", then kavel set " + p.name + "=" + std::to_string(p.control);
    zh += ",再将" + std::string(row ? row->label : p.name.c_str()) + "设为 " + p.text;
  }
  return {en, zh + "。"};
}

std::vector<int> RestoreJob::modesRestored(int index) const {
  std::vector<int> out;
  for (int m = 1; m <= kBackupModes; ++m)
    if (storeStep[m - 1] < index) out.push_back(m);
  return out;
}

std::optional<RestoreRefusal> restoreRefusal(Front& front, const Backup& backup) {
  const std::string connected = modelName(front.session().state);
  const BackupDocument& doc = backup.document;
  if (connected != doc.model)
    return RestoreRefusal{{"the backup is of a model " + doc.model +
                               " processor; the one connected is model " + connected +
                               ". Nothing was sent",
                           "备份来自型号 " + doc.model + " 的设备,而连接的设备为型号 " +
                               connected + "。未发送任何数据"},
                          true};
  // Every setting the processor shows must be there, and each must fit.
  const auto missing = [](const SavedSet& set, const std::vector<const Param*>& rows) {
    for (const Param* r : rows)
      if (std::none_of(set.begin(), set.end(), [r](const SavedParameter& p) { return p.name == r->name; }))
        return std::string(r->name);
    return std::string();
  };
  const std::vector<const Param*> extras = shownRows(front.session().state, modeExtraRows(front.session().state));
  std::vector<std::pair<std::string, const SavedSet*>> sets{{"unit", &doc.unit}, {"current", &doc.current}};
  for (int m = 0; m < kBackupModes; ++m)
    sets.push_back({"modes[" + std::to_string(m + 1) + "]", &doc.modes[m]});
  for (const auto& [where, set] : sets) {
    const std::string name =
        missing(*set, set == &doc.unit ? shownRows(front.session().state, unitRows(front.session().state)) : extras);
    if (!name.empty())
      return RestoreRefusal{{"backup.json: " + where + ": " + name + " is missing",
                             "backup.json:" + where + ":缺少 " + name}};
    const std::vector<Setting> settings =
        set == &doc.unit ? unitSettings(*set) : settingsOf(*set);
    if (std::string why = checkSettings(front.values(), front.session().state, settings); !why.empty())
      return RestoreRefusal{{"backup.json: " + where + ": " + why, "backup.json:" + where + ":" + why}};
  }
  return std::nullopt;
}

std::vector<Step> restoreSteps(RestoreJob& job) {
  const BackupDocument& doc = job.backup.document;
  std::vector<Step> steps;
  steps.push_back(settingsStep([&doc] { return unitSettings(doc.unit); },
                               {"unit settings", "设备设定"}));
  for (int m = 1; m <= kBackupModes; ++m) {
    const std::string file = backupModeName(m);
    const Said title{"mode " + std::to_string(m) + " <- " + file, "模式 " + std::to_string(m) + " ← " + file};
    steps.push_back(importPresetStep(job.backup.modes[m - 1], title));
    steps.push_back(settingsStep([&doc, m] { return settingsOf(doc.modes[m - 1]); }, title));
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
