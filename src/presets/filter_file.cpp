/*
 * Turns an exported filter list into Filter records and line-numbered findings. parseFilterText
 * strips a UTF-8 byte order mark, splits the text on '\n', skips lines without words and uses
 * filterBody to tell filter lines from the rest. Text that is not a filter is kept silent until
 * the first filter line and becomes a finding after it. parseFilterLine reads ON or OFF, the type,
 * an optional shelf slope and keyword–value pairs, and gives a filter, a problem, or neither for a
 * None slot. readFilterFile adds a size-bounded read and refuses a file with no filter line.
 */
#include "presets/filter_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "presets/regular_file.h"

namespace kavel::eqimport {

namespace {

struct TypeWord {
  const char* word;
  FilterType type;
};
// LSC and HSC are the exports' shelves with a Q; the processor's shelves
// have one fixed shape, so they are taken like LS and HS.
constexpr TypeWord kTypes[] = {
    {"PK", FilterType::Peak},     {"LS", FilterType::LowShelf},  {"LSC", FilterType::LowShelf},
    {"HS", FilterType::HighShelf}, {"HSC", FilterType::HighShelf},
};

// The values after the type: keyword, the unit that may follow the number,
// and the value's name in the report.
struct FieldWord {
  const char* key;
  const char* unit;
  const char* en;
  const char* zh;
};
// The enumerators index both kFields and the values array of parseFilterLine, so their order must
// match kFields's rows; kFieldCount sizes both.
enum FieldIndex { kFc, kGain, kQ, kFieldCount };
constexpr FieldWord kFields[kFieldCount] = {
    {"Fc", "Hz", "frequency", "频率"},
    {"Gain", "dB", "gain", "增益"},
    {"Q", "", "Q", "Q"},
};

// Lengths must match first, so "LS" never matches "LSC"; the unsigned char cast keeps tolower
// defined for bytes above 127.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// '\n' is left out because parseFilterText has already split the text into lines on it.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Empty or all-blank text gives no words, which is how parseFilterText recognises an empty line.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// The copy gives strtod the terminator a string_view lacks. The whole word must be consumed, so
// "63Hz" is refused; a leading blank is refused because strtod would skip it; infinities and NaN
// are refused.
std::optional<double> number(std::string_view word) {
  const std::string text(word);
  if (text.empty() || blank(text[0])) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A shelf's slope as some exports write it after the type: "6dB", "12dB".
bool isSlope(std::string_view word) {
  // "12dB": the last two characters match "dB" in any case and "12" is a number. A bare "dB" fails
  // the length test.
  return word.size() > 2 && same(word.substr(word.size() - 2), "dB") &&
         number(word.substr(0, word.size() - 2)).has_value();
}

// What follows the colon of "Filter 12:" ("Filter:" and "Filter12:" too);
// nothing when the line names no filter.
std::optional<std::string_view> filterBody(std::string_view line) {
  // Trace: "  Filter 12 : ON PK" skips the blanks, matches "Filter", skips the blank and the
  // digits "12", then the blank, finds ':' and returns " ON PK".
  std::size_t i = 0;
  while (i < line.size() && blank(line[i])) ++i;
  constexpr std::string_view kFilter = "Filter";
  if (line.size() - i < kFilter.size() || !same(line.substr(i, kFilter.size()), kFilter))
    return std::nullopt;
  i += kFilter.size();
  while (i < line.size() && blank(line[i])) ++i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  while (i < line.size() && blank(line[i])) ++i;
  // "FilterX: ..." stops at 'X' and is no filter line.
  if (i == line.size() || line[i] != ':') return std::nullopt;
  return line.substr(i + 1);
}

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// A filter, a problem, or neither (an unused "None" slot).
struct LineResult {
  // Both empty means a None slot: it counts as a filter line but adds neither a filter nor a
  // finding.
  std::optional<Filter> filter;
  std::optional<Said> problem;
};

LineResult problem(Said said) { return {std::nullopt, std::move(said)}; }

LineResult parseFilterLine(int line, std::string_view body) {
  const std::vector<std::string_view> w = words(body);
  const bool on = !w.empty() && same(w[0], "ON");
  if (w.empty() || (!on && !same(w[0], "OFF")))
    return problem({"expected ON or OFF after the colon", "冒号后应为 ON 或 OFF"});
  if (w.size() < 2) return problem({"the filter has no type", "滤波器没有类型"});
  // None is tested before ON/OFF matters, so an "OFF None" slot also gives no finding.
  if (same(w[1], "None")) return {};
  if (!on) return problem({"the filter is OFF, not imported", "滤波器为 OFF,不导入"});
  const TypeWord* type = nullptr;
  // There is no break, but the keywords are distinct, so at most one matches.
  for (const TypeWord& t : kTypes)
    if (same(w[1], t.word)) type = &t;
  if (!type)
    return problem({"filter type " + quoted(w[1]) + " is not supported (PK, LS and HS are)",
                    "不支持滤波器类型 " + quoted(w[1]) + "(只支持 PK、LS 和 HS)"});
  Filter f;
  f.line = line;
  f.type = type->type;
  std::size_t i = 2;
  // A slope is read only after a shelf type, either as one word "12dB" or as "12 dB"; both are
  // stored as "12dB". For a peak, a word there falls to the field loop and becomes "no part of a
  // filter".
  if (f.type != FilterType::Peak && i < w.size()) {
    if (isSlope(w[i])) {
      f.slope = std::string(w[i++]);
    } else if (i + 1 < w.size() && number(w[i]) && same(w[i + 1], "dB")) {
      f.slope = std::string(w[i]) + "dB";
      i += 2;
    }
  }
  // A repeated keyword overwrites its earlier value without a finding.
  std::optional<double> values[kFieldCount];
  while (i < w.size()) {
    const FieldWord* field = nullptr;
    for (const FieldWord& fw : kFields)
      if (same(w[i], fw.key)) field = &fw;
    if (!field)
      return problem({quoted(w[i]) + " is no part of a filter", "多余的内容 " + quoted(w[i])});
    if (i + 1 == w.size())
      return problem({std::string("the ") + field->en + " has no value", std::string(field->zh) + "没有数值"});
    const std::optional<double> v = number(w[i + 1]);
    if (!v)
      return problem({std::string("the ") + field->en + " " + quoted(w[i + 1]) + " is not a number",
                      std::string(field->zh) + " " + quoted(w[i + 1]) + " 不是数字"});
    values[field - kFields] = v;
    i += 2;
    // The unit is skipped only when it matches; Q's empty unit skips nothing. "Fc 63 Hz Gain -4.5
    // dB Q 2.5" gives 63, -4.5 and 2.5.
    if (i < w.size() && *field->unit && same(w[i], field->unit)) ++i;
  }
  // Fc and Gain are needed by every type, Q only by a peak; the first missing one in that order is
  // the one reported.
  const bool needsQ = f.type == FilterType::Peak;
  for (int k : {kFc, kGain, kQ}) {
    if (values[k] || (k == kQ && !needsQ)) continue;
    return problem({std::string("the filter has no ") + kFields[k].en + " (" + kFields[k].key + ")",
                    std::string("滤波器缺少") + kFields[k].zh + "(" + kFields[k].key + ")"});
  }
  f.hz = *values[kFc];
  f.db = *values[kGain];
  // A shelf keeps a Q it was given, so the fit can report it as left out.
  f.q = values[kQ];
  return {f, std::nullopt};
}

}  // namespace

// `line` counts from 0 and is reported from 1. `start <= size` reads a last line that has no '\n';
// after a final '\n' the extra empty line is skipped.
FilterFile parseFilterText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  FilterFile out;
  int line = 0;
  for (std::size_t start = 0; start <= text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view content = text.substr(start, end - start);
    start = end + 1;
    if (words(content).empty()) continue;
    const std::optional<std::string_view> body = filterBody(content);
    if (!body) {
      // Before the first filter: the program's header (name, version, date,
      // notes, the measurement's name), which says nothing about the filters.
      if (out.filterLines > 0)
        out.findings.push_back({line + 1, atLine(line + 1, {"not a filter line, skipped", "不是滤波器行,已跳过"})});
      continue;
    }
    // OFF, None and malformed filter lines all count, so readFilterFile can refuse a file with no
    // filter lines while keeping one whose filter lines all failed.
    ++out.filterLines;
    LineResult r = parseFilterLine(line + 1, *body);
    if (r.filter) out.filters.push_back(*r.filter);
    if (r.problem) out.findings.push_back({line + 1, atLine(line + 1, *r.problem)});
  }
  return out;
}

ReadFilters readFilterFile(const std::string& path) {
  Said why;
  // The size is checked again on the returned bytes, with a message of its own.
  std::optional<std::string> bytes = readRegularFile(path, kMaxFilterFileBytes, why);
  if (!bytes) return {std::nullopt, {"cannot open " + path + ": " + why.en, "无法打开文件 " + path + ":" + why.zh}};
  if (bytes->size() > kMaxFilterFileBytes)
    return {std::nullopt,
            {path + " is too large for a filter file (more than " + std::to_string(kMaxFilterFileBytes) + " bytes)",
             "文件 " + path + " 过大(超过 " + std::to_string(kMaxFilterFileBytes) + " 字节),不是滤波器文件"}};
  FilterFile parsed = parseFilterText(*bytes);
  // A file of only None lines passes here, although it yields no filters.
  if (parsed.filterLines == 0)
    return {std::nullopt,
            {path + " holds no filter line (such as \"Filter 1: ON PK Fc 63 Hz Gain -4.5 dB Q 2.5\")",
             "文件 " + path + " 中没有滤波器行(如 \"Filter 1: ON PK Fc 63 Hz Gain -4.5 dB Q 2.5\")"}};
  return {std::move(parsed), {}};
}

}  // namespace kavel::eqimport
