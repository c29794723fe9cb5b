#pragma once
// A script for `kavel run`: one task a line, read and checked whole before
// any port opens. Blank lines and lines whose first non-blank character is
// '#' are skipped; words are split as a shell would (quotes keep a file
// name with blanks together).
#include <optional>
#include <string>
#include <vector>

#include "app/kavel_task.h"

namespace kavel {

struct ScriptLine {
  int number = 0;  // counted from 1, as an editor shows it
  Task task;
};

struct Script {
  std::vector<ScriptLine> lines;
  int status = 0;  // when reading failed: the exit status; the reason is said
};

// The script at `path`, or standard input for "-".
Script readScript(const std::string& path);

}  // namespace kavel
