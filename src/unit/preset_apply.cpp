/*
 * Puts a preset snapshot onto the unit's values, line by line as the model's preset layout lists
 * them. A first pass sets the shelf switches' captions before any band is loaded, and the second
 * pass skips them. The second pass writes every other line straight into the values, except a
 * changed scroll position, which goes through editParameter.
 */
#include "unit/preset_apply.h"

#include <algorithm>

#include "presets/preset_lines.h"
#include "protocol/link_session.h"
#include "unit/edits.h"

namespace kavel {

namespace {

// Any part other than gain and Q is taken as the band's frequency.
BandPart bandPart(FieldPart part) {
  switch (part) {
    case FieldPart::Gain: return BandPart::Gain;
    case FieldPart::Q: return BandPart::Q;
    default: return BandPart::Freq;
  }
}

// A caption line: a toggle's caption, the music input, a list's entry.
void applyCaption(WritableValues& v, const Param& row, const std::string& text) {
  if (row.edit == Edit::Shelf) return;  // set before the bands
  v.set(row.id, captionPosition(row, text), text);
}

void applyField(WritableValues& v, LinkSession& s, const PresetFieldLine& line,
                const FieldValue& value) {
  if (line.row->kind == LineKind::BandValue) {
    return v.loadBand(line.row->eq, line.id.band, bandPart(line.id.part), std::get<double>(value));
  }
  const Param& row = line.row->param();
  // An integer outside the codec's range is clamped: with lo 0 and hi 100, a stored 200 becomes
  // 100.
  const auto position = [&row, &value] {
    return std::clamp(std::get<int>(value), row.codec.lo, row.codec.hi);
  };
  switch (line.row->kind) {
    case LineKind::DisplayText:
      return v.set(row.id, v.position(row.id), std::get<std::string>(value));
    case LineKind::SliderPosition: return v.set(row.id, position(), v.text(row.id));
    case LineKind::ScrollPosition:
      // Only a changed position is edited, so its panel rules apply and its command is requested;
      // an unchanged one sends nothing.
      if (position() != v.position(row.id)) editParameter(v, s, row.id, position());
      return;
    case LineKind::Caption: return applyCaption(v, row, std::get<std::string>(value));
    case LineKind::BandValue: return;
  }
}

}  // namespace

void applyPreset(WritableValues& v, LinkSession& s, const PresetSnapshot& preset) {
  const LinkState& state = s.state;
  const auto lines = presetFieldLines(presetLayoutFor(state.deviceModel, state.altModel3));
  for (const PresetFieldLine& line : lines) {
    if (line.row->kind != LineKind::Caption || line.row->param().edit != Edit::Shelf) continue;
    if (const FieldValue* value = preset.find(line.id)) {
      const std::string& text = std::get<std::string>(*value);
      v.set(line.row->id, captionPosition(line.row->param(), text), text);
    }
  }
  for (const PresetFieldLine& line : lines)
    if (const FieldValue* value = preset.find(line.id)) applyField(v, s, line, *value);
}

}  // namespace kavel
