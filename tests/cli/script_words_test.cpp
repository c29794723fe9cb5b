// A script line's words, split as a POSIX shell splits them: the cases a
// shell answers (checked by hand with sh -c 'printf "[%s]" ...').
#include <gtest/gtest.h>

#include "cli/script_words.h"

namespace kavel::cli {
namespace {

struct Case {
  const char* line;
  std::vector<std::string> words;
};

TEST(SplitScriptWords, SplitsAsAShellDoes) {
  const Case kCases[] = {
      {"", {}},
      {"   \t ", {}},
      {"set micVolume=40  musicVolume=35", {"set", "micVolume=40", "musicVolume=35"}},
      {"\tstore\t4\t", {"store", "4"}},
      // Double quotes keep blanks; quoted pieces join the word around them.
      {"import \"room 4.ktv\"", {"import", "room 4.ktv"}},
      {"set reverbType=\"房间 A\"", {"set", "reverbType=房间 A"}},
      {"a\"b c\"'d e'f", {"ab cd ef"}},
      // Single quotes keep everything, backslashes and double quotes too.
      {"dump 'it''s \"x\" \\n.ktv'", {"dump", "its \"x\" \\n.ktv"}},
      // Outside quotes a backslash keeps the next character, blank or quote.
      {"import room\\ 4.ktv", {"import", "room 4.ktv"}},
      {"dump a\\'b\\\"c\\\\d\\x", {"dump", "a'b\"c\\dx"}},
      // Inside double quotes a backslash escapes $ ` " \ only.
      {"dump \"a\\\"b\\\\c\\$d\\`e\\xf\"", {"dump", "a\"b\\c$d`e\\xf"}},
      // Nothing is expanded.
      {"dump $HOME/~/*.ktv", {"dump", "$HOME/~/*.ktv"}},
      // Empty quotes are an empty word.
      {"dump \"\" ''", {"dump", "", ""}},
      // An unquoted # at a word's start begins a comment; elsewhere it is a character.
      {"store 4 # the evening's mode", {"store", "4"}},
      {"store 4 #", {"store", "4"}},
      {"dump a#b \"#c\" \\#d", {"dump", "a#b", "#c", "#d"}},
  };
  for (const Case& c : kCases) {
    const ScriptWords split = splitScriptWords(c.line);
    EXPECT_EQ(split.error, "") << c.line;
    EXPECT_EQ(split.words, c.words) << c.line;
  }
}

TEST(SplitScriptWords, AnOpenQuoteOrATrailingBackslashIsRefused) {
  const std::pair<const char*, const char*> kCases[] = {
      {"import \"room 4.ktv", "double quote"},
      {"import \"room 4.ktv\\\"", "double quote"},  // the last quote is escaped
      {"import \"a\\", "double quote"},
      {"import 'room 4.ktv", "single quote"},
      {"import 'a\"b\"", "single quote"},
      {"import room\\", "backslash"},
      {"set micVolume=40 \\", "backslash"},
  };
  for (const auto& [line, what] : kCases) {
    const ScriptWords split = splitScriptWords(line);
    EXPECT_NE(split.error.find(what), std::string::npos) << line << ": " << split.error;
    EXPECT_TRUE(split.words.empty()) << line;
  }
}

}  // namespace
}  // namespace kavel::cli
