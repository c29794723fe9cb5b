#pragma once
// The window's progress for 备份设备… and 恢复设备…: a modal dialog with
// the step under way and a cancel button that stops the run between steps.
#include <QPointer>
#include <QProgressDialog>

#include "window/backup_menu.h"

namespace kavel {

class BackupProgress {
 public:
  BackupProgress(BackupMenu& menu, QWidget* parent);

 private:
  void show(int index, int count, const std::string& title);

  BackupMenu& menu_;
  QWidget* parent_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace kavel
