/*
 * Derives the range a preset line's number must fall in, either from the band editor limits or
 * from the parameter's slider codec, and gives the leading-number test the reader uses on
 * positions.
 */
#include "presets/preset_ranges.h"

#include <algorithm>
#include <cctype>

#include "device/parameters.h"
#include "device/codecs.h"

namespace kavel {
namespace {

// The numbers a slider's box shows between its two ends; none for a box
// that shows words.
std::optional<ValueRange> shownRange(const Codec& codec) {
  // The codec's text at both ends gives the box's range. min and max are taken because the low end
  // may show the larger number.
  const std::string lo = codec.text(codec.lo), hi = codec.text(codec.hi);
  if (!startsWithNumber(lo) || !startsWithNumber(hi)) return std::nullopt;
  const double a = leadingNumber(lo), b = leadingNumber(hi);
  return ValueRange{std::min(a, b), std::max(a, b)};
}

// A slider's codec; none for a parameter that is no slider.
const Codec* sliderCodec(const Param& p) {
  // Only an Edit::Slider parameter yields a codec. Any other parameter's position or text line
  // gets no range.
  return p.edit == Edit::Slider ? &p.codec : nullptr;
}

ValueRange bandRange(FieldPart part) {
  const BandRange& r = part == FieldPart::Gain ? kBandGain : part == FieldPart::Q ? kBandQ : kBandFreq;
  return {r.min, r.max};
}

}  // namespace

std::optional<ValueRange> presetRange(const PresetFieldLine& line) {
  switch (line.row->kind) {
    case LineKind::BandValue: return bandRange(line.id.part);
    case LineKind::SliderPosition:
    case LineKind::ScrollPosition:
      // Positions are bounded by the codec's raw ends, not by the shown numbers.
      if (const Codec* c = sliderCodec(line.row->param())) return ValueRange{double(c->lo), double(c->hi)};
      return std::nullopt;
    case LineKind::DisplayText:
      if (const Codec* c = sliderCodec(line.row->param())) return shownRange(*c);
      return std::nullopt;
    case LineKind::Caption: break;
  }
  return std::nullopt;
}

std::string rangeText(const ValueRange& range) {
  return formatNumber(range.min) + ".." + formatNumber(range.max);
}

bool startsWithNumber(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  // One dot is allowed before the digit, so ".5" and "-.5" count, but "." alone does not.
  if (!s.empty() && s.front() == '.') s.remove_prefix(1);
  return !s.empty() && std::isdigit(static_cast<unsigned char>(s.front()));
}

}  // namespace kavel
