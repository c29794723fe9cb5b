/*
 * Shows a backup or restore run in a window-modal progress dialog. The dialog is built on the
 * menu's first progress report, updated on each later one, and deleted when the run ends. Cancel
 * asks the run to stop after its current step.
 */
#include "qt/backup_progress.h"

#include "window/form1.h"

namespace kavel {

BackupProgress::BackupProgress(BackupMenu& menu, QWidget* parent) : menu_(menu), parent_(parent) {
  menu_.onProgress = [this](int index, int count, const std::string& title) {
    show(index, count, title);
  };
  // QPointer clears itself once deleteLater takes effect, so the next run builds a fresh dialog.
  menu_.onEnded = [this] {
    if (dialog_) dialog_->deleteLater();
  };
}

void BackupProgress::show(int index, int count, const std::string& title) {
  if (!dialog_) {
    dialog_ = new QProgressDialog(parent_);
    dialog_->setWindowTitle(Form1::kCaption);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButtonText("取消");
    dialog_->setMinimumDuration(0);
    // With auto-close and auto-reset off, reaching the maximum neither hides nor resets the
    // dialog; only onEnded removes it.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumWidth(380);
    // Cancelling stops between steps: the dialog stays until the run ends.
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] {
      menu_.run().cancel();
      dialog_->setLabelText("正在取消,当前这一步完成后停止……");
      dialog_->show();
    });
  }
  dialog_->setMaximum(count);
  dialog_->setValue(index);
  // Once cancel is requested, later step titles must not overwrite the "cancelling" notice.
  if (!menu_.run().cancelRequested())
    dialog_->setLabelText(QString::fromStdString(title));
  dialog_->show();
}

}  // namespace kavel
