/*
 * Drives the backup and restore menu items through one StepRun. Each choice checks that no run is
 * under way and that the processor is online, asks for a folder, refuses or asks for confirmation,
 * then starts a list of steps. When a backup stops after it recalled a mode, ended first starts a
 * put-back of the current set, and the result is shown only when that run ends. kind_ and stopped_
 * carry the state between the two runs.
 */
#include "window/backup_menu.h"

#include "window/form1.h"

namespace kavel {

namespace {

std::string joined(const std::vector<int>& modes) {
  std::string out;
  // Numbers are joined with the Chinese enumeration comma, as in "1、2、3".
  for (int m : modes) out += (out.empty() ? "" : "、") + std::to_string(m);
  return out;
}

}  // namespace

BackupMenu::BackupMenu(Form1& form) : form_(form), run_(form.front) {
  run_.onStep = [this](int index) {
    if (onProgress) onProgress(index, run_.stepCount(), run_.currentStep()->title.zh);
  };
  run_.onEnd = [this] { ended(); };
}

bool BackupMenu::readyToStart() {
  // A choice made while a run is under way is ignored without a message.
  if (run_.running()) return false;
  if (!form_.online()) {
    form_.dialogs.message(Form1::kOnlineOnly, "系统提示", MessageIcon::Error);
    return false;
  }
  return true;
}

std::optional<std::string> BackupMenu::chooseFolder(const char* title) {
  std::optional<std::string> folder = form_.dialogs.chooseFolder(title, folder_);
  // The last folder chosen, for backup or restore alike, is where the next dialog starts.
  if (folder) folder_ = *folder;
  return folder;
}

void BackupMenu::chooseBackup() {
  if (!readyToStart()) return;
  const std::optional<std::string> folder = chooseFolder(kBackupTitle);
  if (!folder) return;
  Dialogs& d = form_.dialogs;
  // Checked twice: with force true, only a folder that can never be used is refused; with force
  // false, a folder that is merely not empty turns into a question.
  if (const std::optional<Said> why = backupFolderRefusal(*folder, true)) {
    d.message(why->zh, kBackupTitle, MessageIcon::Error);
    return;
  }
  if (backupFolderRefusal(*folder, false) &&
      d.message("文件夹 " + *folder + " 不是空的。仍要备份到这里吗?其中同名的备份文件将被替换。",
                kBackupTitle, MessageIcon::Question, MessageButtons::OkCancel) != MessageResult::Ok)
    return;
  backup_ = BackupJob(*folder);
  // Cleared so that an earlier backup's stop does not colour this one's result.
  stopped_ = {};
  if (const std::optional<Said> why = prepareBackup(backup_)) {
    d.message(why->zh, kBackupTitle, MessageIcon::Error);
    return;
  }
  start(Kind::Backup, backupSteps(form_.front, backup_));
}

void BackupMenu::chooseRestore() {
  if (!readyToStart()) return;
  const std::optional<std::string> folder = chooseFolder(kRestoreTitle);
  if (!folder) return;
  Dialogs& d = form_.dialogs;
  Said why;
  std::optional<Backup> backup = readBackup(*folder, why);
  if (!backup) {
    d.message(why.zh, kRestoreTitle, MessageIcon::Error);
    return;
  }
  restore_ = RestoreJob{*folder, std::move(*backup), {}};
  if (const std::optional<RestoreRefusal> refusal = restoreRefusal(form_.front, restore_.backup)) {
    d.message(refusal->why.zh, kRestoreTitle, MessageIcon::Error);
    return;
  }
  const BackupDocument& doc = restore_.backup.document;
  if (d.message("将把 " + *folder + " 中的备份(型号 " + doc.model + "," + doc.date +
                    ")写回设备:设备设定、10 个模式和当前参数都将被替换。继续吗?",
                kRestoreTitle, MessageIcon::Question, MessageButtons::OkCancel) != MessageResult::Ok)
    return;
  start(Kind::Restore, restoreSteps(restore_));
}

void BackupMenu::start(Kind kind, std::vector<Step> steps) {
  kind_ = kind;
  run_.start(std::move(steps));
}

void BackupMenu::ended() {
  if (putBack()) return;
  if (onEnded) onEnded();
  const bool done = run_.outcome() == StepRun::Outcome::Done;
  // A put-back counts as a backup here, so its result is worded as the backup's.
  const bool backup = kind_ != Kind::Restore;
  const std::string text = backup ? backupResult() : restoreResult();
  // Runs after every backup outcome; after a finished backup the stage is already gone and this
  // does nothing.
  if (backup) discardStage(backup_);
  form_.dialogs.message(text, backup ? kBackupTitle : kRestoreTitle,
                        done && kind_ != Kind::PutBack ? MessageIcon::Information : MessageIcon::Error);
}

// A backup that stopped after a recall: the current set goes back onto the
// processor while the link allows. True while that run goes on.
bool BackupMenu::putBack() {
  // Only a backup that did not finish qualifies; a restore or a put-back never starts another run.
  if (kind_ != Kind::Backup || run_.outcome() == StepRun::Outcome::Done) return false;
  const Step* step = run_.currentStep();
  // Recorded before the put-back run replaces the run's outcome and failure.
  stopped_ = {run_.outcome(), step ? step->title.zh : "", run_.failure().zh,
              modeLeftAt(backup_, run_.lastBegun())};
  // Mode 0 means no mode was recalled before the stop, so the current set was never disturbed;
  // offline, nothing can be sent.
  if (stopped_.mode == 0 || !form_.online()) return false;
  kind_ = Kind::PutBack;
  run_.start(putBackSteps(backup_), false);
  return true;
}

std::string BackupMenu::backupResult() {
  const std::string& folder = backup_.folder;
  if (kind_ == Kind::Backup && run_.outcome() == StepRun::Outcome::Done)
    return "备份完成:型号 " + backup_.document.model + " 的设备已备份到 " + folder + "。";
  std::string text = stopped_.outcome == StepRun::Outcome::Cancelled
                         ? "备份已取消," + folder + " 保持原样。"
                         : "备份在“" + stopped_.step + "”一步停止:" + stopped_.failure + "\n" +
                               folder + " 保持原样。";
  if (stopped_.mode == 0) return text;
  if (kind_ == Kind::PutBack && run_.outcome() == StepRun::Outcome::Done)
    return text + "设备的当前参数已送回。";
  // Reached when the put-back did not finish or never ran; the advice for the mode left on the
  // processor is added.
  return text + "\n" + keepCurrentSet(backup_, stopped_.mode).zh;
}

std::string BackupMenu::restoreResult() {
  // A mode counts as restored once the run got past its store step: a failure during mode 3's
  // store lists modes 1 and 2.
  const std::vector<int> modes = restore_.modesRestored(run_.stepIndex());
  const std::string restored =
      modes.empty() ? "尚未恢复任何模式。" : "已恢复的模式:" + joined(modes) + "。";
  switch (run_.outcome()) {
    case StepRun::Outcome::Done: return "恢复完成:" + restore_.folder + " 中的备份已写回设备。";
    case StepRun::Outcome::Cancelled: return "恢复已取消。" + restored;
    default:
      return "恢复在“" + run_.currentStep()->title.zh + "”一步停止:" + run_.failure().zh + "\n" +
             restored;
  }
}

}  // namespace kavel
