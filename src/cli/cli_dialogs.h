#pragma once
// The system's message boxes on a command line. A box that reports a failure
// becomes a line on standard error, the message text itself, and the exit
// status of a link failure; the exit question is answered OK. The start-up
// names the port it chose in a box without an icon: while `startingUp`,
// such boxes are notes, shown only when `showNotes` is set. The boxes a
// command itself causes (its file, its confirmation) are answered by the
// run of its steps (unit/step_run.h), which stands in for these meanwhile.
#include <cstdio>
#include <string>

#include "cli/exit_status.h"
#include "link/printable.h"
#include "controls/dialogs.h"

namespace kavel::cli {

// kavel names its files and folders on its command line: no dialog opens.
class CliDialogs : public SilentDialogs {
 public:
  explicit CliDialogs(std::FILE* out = stderr) : out_(out) {}

  MessageResult message(const std::string& text, const std::string&, MessageIcon icon,
                        MessageButtons buttons) override {
    if (buttons == MessageButtons::OkCancel) return MessageResult::Ok;
    const bool note = startingUp && icon != MessageIcon::Error;
    if (!note) {
      if (status_ == kSuccess) status_ = kLinkFailure;
    }
    // A message may quote a file name, and a file name may hold anything.
    if (!note || showNotes) std::fprintf(out_, "%s\n", printable(text).c_str());
    std::fflush(out_);
    return MessageResult::Ok;
  }
  // The status of the first failure reported; kSuccess while there was none.
  ExitStatus status() const { return status_; }
  bool failed() const { return status_ != kSuccess; }

  bool startingUp = false;
  bool showNotes = false;

 private:
  std::FILE* out_;
  ExitStatus status_ = kSuccess;
};

}  // namespace kavel::cli
