/*
 * Parses one NAME=VALUE argument into a Setting by trying names in a fixed order: an equalizer's
 * reset name first, then an equalizer band, and only then a registry parameter whose value
 * parseTyped reads. For a band, the part before the first dot names the equalizer and the part
 * after it the band index. parseBand splits the value at commas and checks each non-empty field
 * against its FieldRule. Every path returns the Setting filled as far as parsing got, with an
 * error text that is empty on success.
 */
#include "device/setting.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "device/codecs.h"
#include "device/typed_values.h"

namespace kavel {

namespace {

// One typed band field with its lower and upper bound and the unit appended to range messages;
// kFields is indexed by field position, in BandEntry order.
struct FieldRule {
  const char* name;
  double min, max;
  const char* unit;
};
const FieldRule kFields[] = {
    {"frequency", kBandFreq.min, 0, " Hz"},  // up to the equalizer's own maximum
    {"gain", kBandGain.min, kBandGain.max, " dB"},
    {"Q", kBandQ.min, kBandQ.max, ""},
};

// Reads the whole string as a finite double; trailing characters, as in "3.5x", or an empty string
// give nothing.
std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Matches ON in any letter case and nothing longer, so "on" and "On" pass but "ON " does not.
bool isOn(const std::string& text) {
  return text.size() == 2 && std::toupper(static_cast<unsigned char>(text[0])) == 'O' &&
         std::toupper(static_cast<unsigned char>(text[1])) == 'N';
}

// Keeps empty pieces, so "1000,,1.4" gives three parts with an empty middle one; a string without
// the separator gives one part.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

ParsedSetting parseBand(Setting s, const std::string& name, const std::string& band,
                        const std::string& value) {
  char* end = nullptr;
  const long index = std::strtol(band.c_str(), &end, 10);
  const int bands = bandCount(s.equalizer->eq);
  // With 10 bands only 0..9 pass, so "10", "5a" and an empty band are refused.
  if (band.empty() || *end != '\0' || index < 0 || index >= bands)
    return {s, name + ": the band is a number from 0 to " + std::to_string(bands - 1)};
  s.band = int(index);
  const std::vector<std::string> fields = split(value, ',');
  // Fewer than three fields is allowed: "1000" sets only the frequency and ",3.5" only the gain.
  if (fields.size() > 3)
    return {s, s.text + ": a band takes frequency,gain,Q (Hz, dB, Q)"};
  bool any = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;
    const FieldRule& rule = kFields[i];
    // The frequency's upper bound comes from the equalizer's maxHz, not from kFields.
    const double max = i == kEntryFrequency ? s.equalizer->maxHz : rule.max;
    const std::optional<double> v = number(fields[i]);
    if (!v) return {s, s.text + ": the " + rule.name + " \"" + fields[i] + "\" is not a number"};
    if (*v < rule.min || *v > max)
      return {s, s.text + ": the " + rule.name + " " + formatNumber(*v) + " is out of range " +
                     formatNumber(rule.min) + ".." + formatNumber(max) + rule.unit};
    s.bandValues[i] = *v;
    any = true;
  }
  // A value of only commas, or an empty value, sets nothing and is an error.
  if (!any) return {s, s.text + ": give at least one of frequency,gain,Q"};
  return {s, ""};
}

}  // namespace

ParsedSetting parseSetting(const std::string& argument) {
  Setting s;
  s.text = argument;
  const std::size_t eq = argument.find('=');
  if (eq == std::string::npos || eq == 0)
    return {s, "\"" + argument + "\" is not NAME=VALUE"};
  const std::string name = argument.substr(0, eq);
  const std::string value = argument.substr(eq + 1);
  // The reset name is checked before any dot is looked for, so it wins over a band reading.
  if (const EqualizerSpec* e = findEqualizerReset(name)) {
    s.equalizer = e;
    s.reset = true;
    if (!isOn(value)) return {s, name + ": the value is ON (the REST button), not \"" + value + "\""};
    return {s, ""};
  }
  const std::size_t dot = name.find('.');
  // With no dot, substr(0, npos) is the whole name, so a bare equalizer name is found here and
  // then told to add a band.
  if (const EqualizerSpec* e = findEqualizerSpec(name.substr(0, dot))) {
    s.equalizer = e;
    if (dot == std::string::npos) return {s, name + ": name the band, e.g. " + name + ".5"};
    return parseBand(s, name, name.substr(dot + 1), value);
  }
  s.row = findParam(name);
  if (!s.row) return {s, "unknown parameter \"" + name + "\""};
  const TypedValue typed = parseTyped(*s.row, value);
  s.value = typed.value;
  return {s, typed.error};
}

}  // namespace kavel
