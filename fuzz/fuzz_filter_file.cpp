// Any text as a room-measurement filter file: parseFilterText, then the
// filters placed on an equalizer the first byte chooses, with or without
// its shelves. Every line gives a filter, a finding or nothing, never two;
// every band value lies in its band editor's range and its text is an
// argument `kavel set` takes back as the same values.
#include <algorithm>
#include <cmath>
#include <set>

#include "device/setting.h"
#include "fuzz_input.h"
#include "presets/filter_fit.h"
#include "presets/filter_report.h"

namespace kavel {
namespace {

using fuzz::check;

void checkFile(const std::string& text, const eqimport::FilterFile& file) {
  const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  check(int(file.filters.size()) <= file.filterLines);
  std::set<int> seen;
  for (const eqimport::Filter& f : file.filters) {
    check(f.line >= 1 && f.line <= lines && seen.insert(f.line).second);
    check(std::isfinite(f.hz) && std::isfinite(f.db) && (!f.q || std::isfinite(*f.q)));
    check(f.type != eqimport::FilterType::Peak || (f.q && f.slope.empty()));
  }
  for (const eqimport::Finding& f : file.findings) {
    check(f.line >= 1 && f.line <= lines && seen.insert(f.line).second);
    check(!f.text.en.empty() && !f.text.zh.empty());
  }
}

void checkBand(const Setting& s, bool shelf) {
  const auto& v = s.bandValues;
  check(v[kEntryGain] && *v[kEntryGain] >= -12 && *v[kEntryGain] <= 12);
  if (v[kEntryFrequency]) check(*v[kEntryFrequency] >= 20 && *v[kEntryFrequency] <= s.equalizer->maxHz);
  if (v[kEntryQ]) check(!shelf && *v[kEntryQ] >= 0.3 && *v[kEntryQ] <= 15);
  if (shelf && v[kEntryFrequency]) check(s.band == 0 ? *v[kEntryFrequency] <= 1000 : *v[kEntryFrequency] >= 1000);
  const ParsedSetting back = parseSetting(s.text);
  check(back.error.empty() && back.setting.equalizer == s.equalizer && back.setting.band == s.band);
  for (int field : {kEntryFrequency, kEntryGain, kEntryQ}) {
    check(back.setting.bandValues[field].has_value() == v[field].has_value());
    if (v[field]) check(std::fabs(*back.setting.bandValues[field] - *v[field]) <= 1e-12 * std::max(1.0, std::fabs(*v[field])));
  }
}

void checkFit(const eqimport::FilterFile& file, const eqimport::EqTarget& target) {
  const eqimport::EqFit fit = eqimport::fitFilters(file.filters, target);
  check(int(fit.bands.size()) == bandCount(target.row->eq));
  check(fit.placed <= int(file.filters.size()));
  int filled = 0;
  for (const Setting& s : fit.bands) {
    checkBand(s, target.shelves && s.band < 2);
    if (s.bandValues[kEntryFrequency]) ++filled;
  }
  check(filled == fit.placed);
  check(!eqimport::englishReport("f", file, fit).empty() && !eqimport::chineseReport("f", file, fit).empty());
}

}  // namespace
}  // namespace kavel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  fuzz::Input in(data, size);
  const int choice = in.byte();
  const auto rows = equalizerSpecs();
  const EqualizerSpec& row = rows[choice % rows.size()];
  const bool shelves = (choice & 0x80) != 0 && (row.eq == Eq::Mic || row.eq == Eq::Music);
  const std::string text = in.rest();
  const eqimport::FilterFile file = eqimport::parseFilterText(text);
  checkFile(text, file);
  checkFit(file, {&row, shelves, shelves ? "micEqLhPass" : ""});
  return 0;
}
