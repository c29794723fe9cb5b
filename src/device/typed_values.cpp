/*
 * Converts between a parameter's operator value and the text the operator types or sees, choosing
 * the rule by the parameter's edit kind. Slider positions map to shown numbers through the codec's
 * mul, add and div, or through the frequency code table. parseSlider inverts that with positionOf
 * and accepts only numbers the display can show exactly. Lists and cycles match their entries,
 * toggles and shelves their typed captions, and bypasses and check boxes ON or OFF, all ignoring
 * letter case.
 */
#include "device/typed_values.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "device/codecs.h"
#include "device/display_texts.h"

namespace kavel {

namespace {

// The number a slider's display shows for position p, in units of 1/div.
long long shownUnits(const Param& row, int p) {
  // A frequency slider shows the frequency of code p in whole Hz; any other slider shows
  // p*mul+add, e.g. mul 5 and add -100 give 5*30-100 = 50 units for p 30.
  if (row.codec.shown.frequency) return codeToFreq(p);
  return static_cast<long long>(p) * row.codec.shown.mul + row.codec.shown.add;
}

// Only divisors 10 and 100 get decimals; any other div is shown with none.
int decimalsOf(const Shown& s) { return s.div == 100 ? 2 : s.div == 10 ? 1 : 0; }

// The number a slider's display shows for position p, as the operator types it.

// The position that shows `units`; none when the slider never shows it.
std::optional<int> positionOf(const Param& row, long long units) {
  // A frequency is accepted only when its code maps back to exactly that frequency, so a value
  // between two codes is refused rather than rounded.
  if (row.codec.shown.frequency) {
    const std::optional<FreqCode> code = freqToCode(double(units));
    if (!code || codeToFreq(*code) != units) return std::nullopt;
    return int(*code);
  }
  const long long steps = units - row.codec.shown.add;
  // With mul 5 and add -100, 50 units gives steps 150 and position 30; 52 units leaves a remainder
  // and has no position.
  const long long position = steps / row.codec.shown.mul;
  // A number far beyond any slider must not wrap around into its range.
  if (steps % row.codec.shown.mul != 0 || position > INT_MAX || position < INT_MIN) return std::nullopt;
  return int(position);
}

std::optional<int> wholeNumber(std::string_view text) {
  // One sign at most: "+-30" is no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int v = 0;
  // from_chars takes no leading plus, hence the stripping above; it also refuses numbers outside
  // int.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A number written in decimals ("3.7", "-4", "+18"); none for anything else.
std::optional<double> decimalNumber(std::string_view text) {
  // The character filter keeps out exponents, spaces, hex and words that strtod would otherwise
  // accept; magnitudes beyond 1e9 are refused as well.
  if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos)
    return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
  return v;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

TypedValue parseSlider(const Param& row, std::string_view text) {
  const std::string name = row.name;
  const std::string quoted = "\"" + std::string(text) + "\"";
  const int div = row.codec.shown.div;
  std::optional<int> position;
  // Whole-number displays read an int; a non-frequency number with no position falls through to
  // the steps message below.
  if (div == 1) {
    const std::optional<int> whole = wholeNumber(text);
    if (!whole) return {0, name + ": " + quoted + " is not a whole number"};
    position = positionOf(row, *whole);
    if (!position && row.codec.shown.frequency)
      return {0, name + ": " + std::to_string(*whole) + " Hz is not a frequency the slider has"};
  } else {
    const std::optional<double> v = decimalNumber(text);
    if (!v) return {0, name + ": " + quoted + " is not a number"};
    // Units of 1/div: only a number with no more decimals than the display has.
    const double units = *v * div;
    // With div 10, "4.5" gives 45 units and is read; "4.55" gives 45.5 units, so no position is
    // set and the steps message follows.
    if (std::fabs(units - std::round(units)) < 1e-6) position = positionOf(row, std::llround(units));
  }
  if (position) return {*position, ""};
  // The step in the message is mul written with the display's decimals.
  return {0, name + ": " + std::string(text) + " is not a value the slider shows (steps of " +
                 formatScaled(row.codec.shown.mul, decimalsOf(row.codec.shown)) + ")"};
}

}  // namespace

std::string shownText(const Param& row, int p) {
  return formatScaled(shownUnits(row, p), decimalsOf(row.codec.shown));
}

std::string valueText(const Param& p, int value) {
  switch (p.edit) {
    case Edit::Slider: return p.codec.text(value);
    case Edit::KeyShift: return keyShiftText(value);
    case Edit::List:
    // at() throws std::out_of_range for a value outside the entries, including -1.
    case Edit::Cycle: return p.items().at(value);
    default:
      // Any nonzero value counts as on.
      if (p.captions) return value != 0 ? p.captions->on : p.captions->off;
      return value != 0 ? "ON" : "OFF";
  }
}

std::string typedWord(const Param& p, int value) {
  switch (p.edit) {
    case Edit::Slider: return shownText(p, value);
    case Edit::KeyShift: return std::to_string(value);
    case Edit::List:
    case Edit::Cycle: return p.items().at(value);
    default:
      if (p.captions) return value != 0 ? p.captions->typedOn : p.captions->typedOff;
      return value != 0 ? "ON" : "OFF";
  }
}

TypedValue parseTyped(const Param& row, std::string_view text) {
  const std::string name = row.name;
  const std::string quoted = "\"" + std::string(text) + "\"";
  switch (row.edit) {
    case Edit::Slider: return parseSlider(row, text);
    case Edit::KeyShift: {
      const std::optional<int> v = wholeNumber(text);
      if (!v) return {0, name + ": " + quoted + " is not a whole number"};
      return {*v, ""};
    }
    case Edit::List:
    case Edit::Cycle: {
      const std::vector<std::string>& items = row.items();
      for (int i = 0; i < int(items.size()); ++i)
        if (upper(text) == upper(items[i])) return {i, ""};
      return {0, name + ": the value is one of " + joined(items) + ", not " + quoted};
    }
    case Edit::Toggle:
    case Edit::Shelf:
      // Toggles and shelves use captions without a check, so a parameter of these kinds must have
      // them.
      if (upper(text) == upper(row.captions->typedOn)) return {1, ""};
      if (upper(text) == upper(row.captions->typedOff)) return {0, ""};
      return {0, name + ": the value is " + row.captions->typedOn + " or " +
                     row.captions->typedOff + ", not " + quoted};
    case Edit::Bypass:
    case Edit::CheckBox: break;
  }
  // Bypasses and check boxes end here, as does any edit value the switch does not name.
  if (upper(text) == "ON" || upper(text) == "OFF") return {upper(text) == "ON" ? 1 : 0, ""};
  return {0, name + ": the value is ON or OFF, not " + quoted};
}

std::string valueHint(const Param& p) {
  if (p.items) return joined(p.items());
  if (!p.captions) return p.hint;
  std::string out = std::string(p.captions->typedOn) + " or " + p.captions->typedOff;
  // hint is used as a C string; a non-empty one follows the captions after a space.
  return *p.hint ? out + " " + p.hint : out;
}

std::pair<int, int> operatorRange(const Param& p) {
  switch (p.edit) {
    case Edit::Slider:
    case Edit::KeyShift: return {p.codec.lo, p.codec.hi};
    case Edit::List:
    // A list's range starts at 0 although its position can be -1 for no entry.
    case Edit::Cycle: return {0, int(p.items().size()) - 1};
    // Toggles, shelves, bypasses and check boxes take 0 or 1.
    default: return {0, 1};
  }
}

}  // namespace kavel
