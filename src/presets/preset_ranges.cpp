#include "presets/preset_ranges.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "panels/parameter_table.h"
#include "protocol/codecs.h"
#include "readback/block_fields.h"
#include "readback/read_back.h"
#include "window/form1.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

struct SliderRanges {
  std::map<std::string, ValueRange> position, text;
};

// The text function the read-back fills `box` with, the one truth of what
// the box shows for a position.
std::string (*textOf(Form1& form, const TextBox& box))(int) {
  for (int block = 1; block <= ReadBack::kLastBlock; ++block)
    for (const FieldRow& row : blockFields(block))
      if (const auto* s = std::get_if<SliderField>(&row.field); s && &s->box(form) == &box)
        return s->text;
  return nullptr;
}

std::optional<ValueRange> shownRange(Form1& form, const ParameterRow& row) {
  const auto text = textOf(form, row.box(form));
  if (!text) return std::nullopt;
  const Slider& s = row.slider(form);
  const std::string lo = text(s.min()), hi = text(s.max());
  if (!startsWithNumber(lo) || !startsWithNumber(hi)) return std::nullopt;
  const double a = leadingNumber(lo), b = leadingNumber(hi);
  return ValueRange{std::min(a, b), std::max(a, b)};
}

// Read once off a window built for nothing else: the ranges its panels
// give their sliders, as they stand before any processor is connected.
const SliderRanges& sliderRanges() {
  static const SliderRanges ranges = [] {
    VirtualClock clock;
    MemoryPort port(clock);
    ScriptedDialogs dialogs;
    Form1 form(port, clock, dialogs);
    SliderRanges out;
    for (const ParameterRow& row : parameterRows()) {
      if (row.edit != Edit::Slider) continue;
      const Slider& s = row.slider(form);
      out.position[row.name] = {double(s.min()), double(s.max())};
      if (const auto shown = shownRange(form, row)) out.text[row.name] = *shown;
    }
    return out;
  }();
  return ranges;
}

std::optional<ValueRange> find(const std::map<std::string, ValueRange>& in, const std::string& name) {
  const auto it = in.find(name);
  if (it == in.end()) return std::nullopt;
  return it->second;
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
    case LineKind::ScrollPosition: return find(sliderRanges().position, line.id.parameter);
    case LineKind::DisplayText: return find(sliderRanges().text, line.id.parameter);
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
  if (!s.empty() && s.front() == '.') s.remove_prefix(1);
  return !s.empty() && std::isdigit(static_cast<unsigned char>(s.front()));
}

}  // namespace kavel
