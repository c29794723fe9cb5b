/*
 * QtDialogs implements the Dialogs interface on Qt. Boxes open over whatever widget setParent last
 * gave; before that call they have no parent. Since parent_ is a QPointer, a parent widget
 * destroyed later reads as null, and the boxes after that open unparented.
 */
#pragma once
// The window's modal boxes on Qt: message box, input box and file dialogs.
#include <QPointer>
#include <QWidget>

#include "controls/dialogs.h"

namespace kavel {

class QtDialogs : public Dialogs {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }
  MessageResult message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& initial) override;
  std::optional<std::string> openFile(const std::string& title,
                                      const std::vector<FileFilter>& filters,
                                      const std::string& name) override;
  std::optional<std::string> saveFile(const std::string& title,
                                      const std::vector<FileFilter>& filters,
                                      const std::string& name) override;
  std::optional<std::string> chooseFolder(const std::string& title,
                                          const std::string& start) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace kavel
