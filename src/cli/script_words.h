#pragma once
// The words of one line of a `kavel run` script, split as a POSIX shell
// splits a command's words, without any expansion: blanks separate words;
// 'single quotes' keep everything up to the next single quote; "double
// quotes" keep everything but a backslash before $ ` " \ ; a backslash
// outside quotes keeps the character after it; an unquoted # at the start
// of a word begins a comment. Quoted pieces next to each other make one word.
#include <string>
#include <string_view>
#include <vector>

namespace kavel::cli {

struct ScriptWords {
  std::vector<std::string> words;
  std::string error;  // set when the line cannot be split (an open quote)
};

ScriptWords splitScriptWords(std::string_view line);

}  // namespace kavel::cli
