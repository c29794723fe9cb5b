/*
 * Implements Dialogs with Qt's standard boxes, each run modally over parent_. Text crosses in both
 * directions as UTF-8 std::string through q and toStdString. The open, save and folder choices
 * return nullopt when Qt hands back an empty path, which it does on cancel. Button captions are
 * set here in Chinese.
 */
#include "qt/qt_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace kavel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// MessageIcon::None maps to NoIcon, as does any value the switch does not list.
QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Qt reads a filter's patterns from the parentheses at its end, so the
// description's own ("所有文件(*.*)") gives way to the pattern that matches on
// Linux: "*.*" would hide the files whose names have no dot.
QString filterText(const std::vector<FileFilter>& filters) {
  // Example: a description "所有文件(*.*)" with pattern "*" becomes "所有文件(*)"; the parts are joined
  // with ";;", the separator Qt reads between filters.
  QStringList parts;
  for (const FileFilter& f : filters) {
    QString name = q(f.description);
    // The description is cut only when it ends in ')' and holds a '(', and then at the last '('.
    if (name.endsWith(')') && name.contains('(')) name.truncate(name.lastIndexOf('('));
    parts << name + "(" + q(f.pattern) + ")";
  }
  return parts.join(";;");
}

// An empty path cannot be told apart from a cancel, so both give nullopt.
std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

MessageResult QtDialogs::message(const std::string& text, const std::string& title,
                                 MessageIcon icon, MessageButtons buttons) {
  // NoButton starts the box bare, so only the buttons added below appear.
  QMessageBox box(qtIcon(icon), q(title), q(text), QMessageBox::NoButton, parent_);
  QPushButton* ok = box.addButton("确定", QMessageBox::AcceptRole);
  if (buttons == MessageButtons::OkCancel) box.addButton("取消", QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.exec();
  // Anything other than a click on 确定 counts as Cancel.
  return box.clickedButton() == ok ? MessageResult::Ok : MessageResult::Cancel;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& initial) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(q(title));
  dialog.setLabelText(q(prompt));
  dialog.setTextValue(q(initial));
  dialog.setOkButtonText("确定");
  dialog.setCancelButtonText("取消");
  // Cancel returns nullopt, while an accepted empty field returns an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::string> QtDialogs::openFile(const std::string& title,
                                               const std::vector<FileFilter>& filters,
                                               const std::string& name) {
  return chosen(QFileDialog::getOpenFileName(parent_, q(title), q(name), filterText(filters)));
}

// No default suffix: a name typed without an extension is used as typed.
// The dialog asks before it replaces an existing file.
std::optional<std::string> QtDialogs::saveFile(const std::string& title,
                                               const std::vector<FileFilter>& filters,
                                               const std::string& name) {
  return chosen(QFileDialog::getSaveFileName(parent_, q(title), q(name), filterText(filters)));
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& title,
                                                   const std::string& start) {
  return chosen(QFileDialog::getExistingDirectory(parent_, q(title), q(start)));
}

}  // namespace kavel
