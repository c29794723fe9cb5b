#pragma once
// The modal boxes of the window: message box, input box and the file dialogs.
#include <optional>
#include <string>
#include <vector>

namespace kavel {

enum class MessageIcon { None, Error, Question, Information, Warning };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

struct FileFilter {
  std::string description;  // "KTV文件(*.ktv)"
  std::string pattern;      // "*.ktv"
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal: returns when the operator closes the box.
  virtual MessageResult message(const std::string& text, const std::string& title,
                                MessageIcon icon = MessageIcon::None,
                                MessageButtons buttons = MessageButtons::Ok) = 0;
  // An input box; nullopt when cancelled.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& initial = "") = 0;
  // The file dialogs start with `name` (the file chosen last) filled in;
  // nullopt when cancelled. The save dialog asks before replacing a file.
  virtual std::optional<std::string> openFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& name) = 0;
  virtual std::optional<std::string> saveFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& name) = 0;
  // A folder dialog that starts in `start`; nullopt when cancelled.
  virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                  const std::string& start) = 0;
};

// Answers every box OK and cancels every dialog: the boxes of a program
// that names its files on its command line, or of a run that answers them
// itself.
class SilentDialogs : public Dialogs {
 public:
  MessageResult message(const std::string&, const std::string&, MessageIcon,
                        MessageButtons) override {
    return MessageResult::Ok;
  }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> openFile(const std::string&, const std::vector<FileFilter>&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const std::string&, const std::vector<FileFilter>&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

// Hands every box to the dialogs it points at. The window's handlers keep
// one set of dialogs; a run of steps that answers the boxes itself (a
// device backup) points the relay at its own for as long as it runs.
class DialogsRelay : public Dialogs {
 public:
  explicit DialogsRelay(Dialogs& to) : to_(&to) {}
  void pointAt(Dialogs& to) { to_ = &to; }
  Dialogs& target() const { return *to_; }

  MessageResult message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override {
    return to_->message(text, title, icon, buttons);
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& initial) override {
    return to_->input(prompt, title, initial);
  }
  std::optional<std::string> openFile(const std::string& title,
                                      const std::vector<FileFilter>& filters,
                                      const std::string& name) override {
    return to_->openFile(title, filters, name);
  }
  std::optional<std::string> saveFile(const std::string& title,
                                      const std::vector<FileFilter>& filters,
                                      const std::string& name) override {
    return to_->saveFile(title, filters, name);
  }
  std::optional<std::string> chooseFolder(const std::string& title,
                                          const std::string& start) override {
    return to_->chooseFolder(title, start);
  }

 private:
  Dialogs* to_;
};

}  // namespace kavel
