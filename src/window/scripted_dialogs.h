/*
 * Each override appends a Shown entry and pops the front of its own queue. File, input and folder
 * boxes put their suggested name, prompt or start folder in text, with no icon and OkCancel. Open
 * and save share the files queue, so a test queues paths in the order the code asks.
 */
#pragma once
// Dialogs for tests and headless runs: every box is recorded and answered
// from a script instead of by a person.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/dialogs.h"

namespace kavel {

class ScriptedDialogs : public Dialogs {
 public:
  // One box as asked; for anything but a message, text holds the prompt, file name or start
  // folder.
  struct Shown {
    std::string text;
    std::string title;
    MessageIcon icon;
    MessageButtons buttons;
  };

  MessageResult message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override {
    // Recorded before whileOpen runs, so the callback can find this box as shown.back().
    shown.push_back({text, title, icon, buttons});
    // A modal box runs a nested event loop; a test can let time pass in it.
    if (whileOpen) whileOpen(shown.back());
    // An empty answer queue yields Ok, so a test queues answers only for boxes whose choice
    // matters.
    if (answers.empty()) return MessageResult::Ok;
    const MessageResult r = answers.front();
    answers.pop_front();
    return r;
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string&) override {
    shown.push_back({prompt, title, MessageIcon::None, MessageButtons::OkCancel});
    return next(inputs);
  }
  std::optional<std::string> openFile(const std::string& title, const std::vector<FileFilter>&,
                                      const std::string& name) override {
    shown.push_back({name, title, MessageIcon::None, MessageButtons::OkCancel});
    return next(files);
  }
  std::optional<std::string> saveFile(const std::string& title, const std::vector<FileFilter>&,
                                      const std::string& name) override {
    shown.push_back({name, title, MessageIcon::None, MessageButtons::OkCancel});
    return next(files);
  }

  std::optional<std::string> chooseFolder(const std::string& title,
                                          const std::string& start) override {
    shown.push_back({start, title, MessageIcon::None, MessageButtons::OkCancel});
    return next(folders);
  }

  // Null before any box was shown.
  const Shown* last() const { return shown.empty() ? nullptr : &shown.back(); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.text);
    return out;
  }

  std::vector<Shown> shown;
  std::deque<MessageResult> answers;                 // default: OK
  std::deque<std::optional<std::string>> inputs;     // default: cancelled
  std::deque<std::optional<std::string>> files;      // default: cancelled
  std::deque<std::optional<std::string>> folders;    // default: cancelled
  // Called for each message box only, not for file, input or folder boxes; left empty, nothing
  // runs.
  std::function<void(const Shown&)> whileOpen;

 private:
  // An empty queue yields nullopt, which callers take as cancelled; a queued nullopt cancels just
  // that one box.
  static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace kavel
