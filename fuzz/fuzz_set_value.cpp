// kavel's `set` arguments as any text: NAME=VALUE through the setting
// parser, and the value alone through the typed-value parser of a row the
// first byte chooses. A value taken in must be the number typed: a slider's
// position shows exactly that number, a band field lies in its range.
#include <cmath>
#include <cstdlib>

#include "device/setting.h"
#include "device/typed_values.h"
#include "fuzz_input.h"
#include "device/codecs.h"

namespace kavel {
namespace {

using fuzz::check;

// What a slider at `position` shows: (p x mul + add) / div, or the frequency of code p.
double shownAt(const Param& row, int position) {
  if (row.codec.shown.frequency) return codeToFreq(position);
  return (double(position) * row.codec.shown.mul + row.codec.shown.add) / row.codec.shown.div;
}

void checkTyped(const Param& row, const std::string& text) {
  const TypedValue typed = parseTyped(row, text);
  if (!typed.error.empty() || row.edit != Edit::Slider) return;
  const double typedNumber = std::strtod(text.c_str(), nullptr);
  check(std::fabs(shownAt(row, typed.value) - typedNumber) < 1e-6 * std::max(1.0, std::fabs(typedNumber)));
}

void checkSetting(const std::string& argument) {
  const ParsedSetting parsed = parseSetting(argument);
  const Setting& s = parsed.setting;
  check(s.text == argument);
  if (!parsed.error.empty()) return;
  check((s.row != nullptr) != (s.equalizer != nullptr));
  if (s.row) {
    checkTyped(*s.row, argument.substr(argument.find('=') + 1));
    return;
  }
  check(s.band >= 0 && s.band < bandCount(s.equalizer->eq));
  bool any = false;
  for (const auto& v : s.bandValues) any = any || v.has_value();
  // A reset (REST) carries no band values; every band setting carries one.
  check(s.reset ? !any && s.equalizer->resetName : any);
  if (const auto& hz = s.bandValues[kEntryFrequency]) check(*hz >= 20 && *hz <= s.equalizer->maxHz);
  if (const auto& db = s.bandValues[kEntryGain]) check(*db >= -12 && *db <= 12);
}

}  // namespace
}  // namespace kavel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  fuzz::Input in(data, size);
  const auto rows = parameters();
  const Param& row = rows[in.pick(int(rows.size()))];
  const std::string text = in.rest();
  checkSetting(text);
  checkTyped(row, text);
  return 0;
}
