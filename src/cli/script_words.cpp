#include "cli/script_words.h"

namespace kavel::cli {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Within double quotes a backslash escapes only these; before any other
// character it stays.
bool escapedInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\'; }

}  // namespace

ScriptWords splitScriptWords(std::string_view line) {
  ScriptWords out;
  std::string word;
  bool inWord = false;  // "" is a word of its own, so a word is more than its characters
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (blank(c)) {
      if (inWord) out.words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\\') {
      if (++i == line.size()) return {{}, "a backslash ends the line; a script line cannot go on to the next"};
      word += line[i];
      inWord = true;
    } else if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return {{}, "a single quote (') is not closed"};
      word += line.substr(i + 1, end - i - 1);
      i = end;
      inWord = true;
    } else if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && escapedInDoubleQuotes(line[i + 1])) ++i;
        word += line[i];
      }
      if (i == line.size()) return {{}, "a double quote (\") is not closed"};
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.words.push_back(std::move(word));
  return out;
}

}  // namespace kavel::cli
