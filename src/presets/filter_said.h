#pragma once
// A line of a filter import's report, said twice: in English for kavel and
// in Chinese for the window.
#include <string>

namespace kavel {

// A text said twice: in English for kavel and in Chinese for the window.
struct Said {
  std::string en, zh;
};

}  // namespace kavel

namespace kavel::eqimport {

using kavel::Said;

// A remark about one line of the file.
struct Finding {
  int line = 0;  // from 1
  Said text;
};

// "line 4: " before a remark about that line.
inline Said atLine(int line, const Said& what) {
  const std::string n = std::to_string(line);
  return {"line " + n + ": " + what.en, "第 " + n + " 行:" + what.zh};
}

}  // namespace kavel::eqimport
