#pragma once
// The filters room-measurement programs export as text, one a line:
//   Filter  1: ON  PK       Fc   63.0 Hz  Gain  -4.5 dB  Q  2.50
//   Filter  2: ON  LS       Fc  120.0 Hz  Gain   3.0 dB
//   Filter  3: ON  None
// Taken: PK (peak: Fc, Gain and Q), LS/LSC and HS/HSC (low and high shelf:
// Fc and Gain, a Q or a slope such as "LS 12dB" allowed and kept for the
// report). Every other line of the file is read too: header lines before
// the first filter are the program's (name, version, date, notes) and are
// skipped; an OFF filter, an unsupported type (LP, HP, NO, AP, ...), a value
// that is no number and any other text among the filters is a finding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presets/filter_said.h"

namespace kavel::eqimport {

enum class FilterType { Peak, LowShelf, HighShelf };

struct Filter {
  int line = 0;
  FilterType type = FilterType::Peak;
  double hz = 0;
  double db = 0;
  std::optional<double> q;  // a shelf may come without
  std::string slope;        // "12dB" of "LS 12dB"; empty for none
};

struct FilterFile {
  std::vector<Filter> filters;    // the ON filters of a usable type, in file order
  std::vector<Finding> findings;  // the lines that give no filter, and why
  int filterLines = 0;            // lines naming a filter, None and OFF ones included
};

// Far above any export (a few kB); larger files are refused unread.
inline constexpr std::size_t kMaxFilterFileBytes = 256 * 1024;

FilterFile parseFilterText(std::string_view text);

struct ReadFilters {
  std::optional<FilterFile> file;
  Said error;  // why there is no file: it cannot be read, or names no filter
};
ReadFilters readFilterFile(const std::string& path);

}  // namespace kavel::eqimport
