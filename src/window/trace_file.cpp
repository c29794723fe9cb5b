/*
 * Saves the trace text to a file the operator picks and reports any write failure in an error box.
 */
#include "window/trace_file.h"

#include <filesystem>

#include "presets/atomic_file.h"
#include "controls/dialogs.h"

namespace kavel {

bool saveTraceFile(Dialogs& dialogs, std::string& name, const std::string& text) {
  const auto path = dialogs.saveFile(kTraceSaveTitle, {{"文本文件(*.txt)", "*.txt"}}, name);
  if (!path || path->empty()) return false;
  name = *path;
  std::error_code ec;
  // Checked before writing, so the box can say an existing file was kept; an error during the
  // check goes into ec and the file counts as new.
  const bool replacing = std::filesystem::exists(*path, ec);
  if (const FileFailure failure = replaceFile(*path, text)) {
    dialogs.message("通信记录未能保存到 " + *path + ":" + saveFailureText(failure) +
                        (replacing ? "。原有文件保持不变。" : "。"),
                    kTraceSaveTitle, MessageIcon::Error);
    return false;
  }
  return true;
}

}  // namespace kavel
