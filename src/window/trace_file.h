#pragma once
// Saving the trace window's lines as a text file: the operator picks the
// file, which is replaced whole or not at all.
#include <string>

namespace kavel {

class Dialogs;

inline constexpr const char* kTraceSaveTitle = "保存通信记录";

// Asks for a file, starting with `name` (the file chosen last), and writes
// `text` into it. A failure tells the operator why and that an old file
// stays as it was. Returns whether the file was written; `name` becomes the
// file chosen.
bool saveTraceFile(Dialogs& dialogs, std::string& name, const std::string& text);

}  // namespace kavel
