#pragma once
// A script for `kavel run`: one task a line, read and checked whole before
// any port opens. Blank lines and lines whose first non-blank character is
// '#' are skipped; words are split as a POSIX shell splits them, without
// expansion (quotes keep a file name with blanks together).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/kavel_task.h"

namespace kavel {

// Far above any script written by hand; a larger one (a wrong file, an
// endless pipe) is refused after reading no more than this.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// A `set` of every parameter of a panel fits many times over.
inline constexpr std::size_t kMaxScriptLineBytes = 8192;

struct ScriptLine {
  int number = 0;  // counted from 1, as an editor shows it
  Task task;
};

struct Script {
  std::vector<ScriptLine> lines;
  int status = 0;  // when reading failed: the exit status; the reason is said
};

// The script at `path`, or standard input for "-". A script above
// kMaxScriptBytes is a file error, a line above kMaxScriptLineBytes or one
// that cannot be split (an open quote) a usage error at SCRIPT:LINE.
Script readScript(const std::string& path);

}  // namespace kavel
