#include "presets/preset_lines.h"


namespace kavel {
namespace {

using K = LineKind;
using G = LineGroup;

constexpr PresetLine bands(const char* parameter, int first, int count) {
  return {parameter, K::BandValue, G::Always, first, count};
}
constexpr PresetLine text(const char* parameter, G group = G::Always) {
  return {parameter, K::DisplayText, group};
}
constexpr PresetLine slider(const char* parameter, G group = G::Always) {
  return {parameter, K::SliderPosition, group};
}
constexpr PresetLine scroll(const char* parameter) { return {parameter, K::ScrollPosition}; }
constexpr PresetLine caption(const char* parameter, G group = G::Always) {
  return {parameter, K::Caption, group};
}

// In file order.
constexpr PresetLine kLines[] = {
    bands("micEqBand", 0, 13),
    text("micHighPass"), slider("micHighPass"),
    text("micLowPass", G::Filter), slider("micLowPass", G::Filter),
    text("micLimitThreshold"), scroll("micLimitThreshold"),
    text("micCompRatio"), scroll("micCompRatio"),
    text("micCompRelease"), scroll("micCompRelease"),
    text("micCompAttack"), scroll("micCompAttack"),
    caption("micPhase"),
    bands("musicEqBand", 0, 11),
    text("musicToLr"), slider("musicToLr"),
    text("micToLr"), slider("micToLr"),
    text("effectToLr"), slider("effectToLr"),
    text("musicLimitThreshold"), scroll("musicLimitThreshold"),
    text("musicCompRatio"), scroll("musicCompRatio"),
    text("musicCompRelease"), scroll("musicCompRelease"),
    text("musicCompAttack"), scroll("musicCompAttack"),
    caption("musicPhase"),
    text("musicHighPass"), slider("musicHighPass"),
    bands("subEqBand", 0, 5),
    text("subVolume"), slider("subVolume"),
    text("subCrossover"), slider("subCrossover"),
    text("subLowCut", G::Filter), slider("subLowCut", G::Filter),
    caption("subPhase"),
    bands("centerEqBand", 0, 3),
    text("musicToCenter"), slider("musicToCenter"),
    text("micToCenter"), slider("micToCenter"),
    text("effectToCenter"), slider("effectToCenter"),
    caption("centerPhase"),
    bands("effectEqBand", 0, 3),
    text("echoDelay"), slider("echoDelay"),
    text("echoSpeed"), slider("echoSpeed"),
    text("echoHighPass"), slider("echoHighPass"),
    text("echoLowPass"), slider("echoLowPass"),
    caption("echoPhase"),
    caption("echoMode"),
    bands("effectEqBand", 3, 4),
    text("reverbDelay"), slider("reverbDelay"),
    text("reverbTime"), slider("reverbTime"),
    text("reverbHighPass"), slider("reverbHighPass"),
    text("reverbLowPass"), slider("reverbLowPass"),
    caption("reverbPhase"),
    caption("reverbType"),
    text("effectVolume"), slider("effectVolume"),
    text("effectMix"), slider("effectMix"),
    bands("surroundEqBand", 0, 3),
    text("musicToSurround"), slider("musicToSurround"),
    text("micToSurround"), slider("micToSurround"),
    text("effectToSurround"), slider("effectToSurround"),
    text("surroundDelay"), slider("surroundDelay"),
    caption("surroundPhase"),
    caption("micEqLhPass", G::Shelf),
    caption("musicEqLhPass", G::Shelf),
};

// What a single-line row holds; band runs hold gain, Q and frequency.
FieldPart partOf(LineKind kind) {
  switch (kind) {
    case K::DisplayText: return FieldPart::Text;
    case K::SliderPosition:
    case K::ScrollPosition: return FieldPart::Position;
    case K::Caption:
    case K::BandValue: break;
  }
  return FieldPart::Caption;
}

const Param& parameter(const FieldId& id) { return *findParam(id.parameter); }

FieldValue readField(const UnitValues& values, const PresetFieldLine& line) {
  const FieldId& id = line.id;
  switch (line.row->kind) {
    case K::BandValue: {
      const BandReader& bands = values.bands(findEqualizerSpec(id.parameter)->eq);
      const BandValues b = (bands ? bands(id.band) : std::nullopt).value_or(BandValues{});
      return id.part == FieldPart::Gain ? b.gain : id.part == FieldPart::Q ? b.q : b.freq;
    }
    case K::SliderPosition:
    case K::ScrollPosition: return values.position(parameter(id).id);
    case K::DisplayText:
    case K::Caption: return values.text(parameter(id).id);
  }
  return 0;
}

}  // namespace

std::span<const PresetLine> presetLines() { return kLines; }

std::string operatorLabel(const FieldId& id) {
  static constexpr const char* kParts[] = {"显示值", "位置", "", "增益", "Q值", "频率"};
  std::string out;
  if (const EqualizerSpec* eq = findEqualizerSpec(id.parameter)) {
    out = std::string(eq->label) + " 第" + std::to_string(id.band + 1) + "段";
  } else if (const Param* row = findParam(id.parameter)) {
    out = std::string(row->label) + (id.part == FieldPart::Caption ? "" : " ");
  }
  return out + kParts[static_cast<int>(id.part)] + " (" + describe(id) + ")";
}

bool carries(PresetLayout layout, LineGroup group) {
  switch (group) {
    case G::Always: return true;
    case G::Filter: return layout != PresetLayout::NoFilter;
    case G::Shelf: return layout == PresetLayout::Full;
  }
  return false;
}

std::vector<PresetFieldLine> presetFieldLines(PresetLayout layout) {
  std::vector<PresetFieldLine> out;
  for (const PresetLine& row : kLines) {
    if (!carries(layout, row.group)) continue;
    if (row.kind != K::BandValue) {
      out.push_back({{row.parameter, partOf(row.kind)}, &row});
      continue;
    }
    for (int b = row.firstBand; b < row.firstBand + row.bandCount; ++b) {
      for (FieldPart part : {FieldPart::Gain, FieldPart::Q, FieldPart::Freq}) {
        out.push_back({{row.parameter, part, b}, &row});
      }
    }
  }
  return out;
}

PresetSnapshot takeSnapshot(const UnitValues& values, PresetLayout layout) {
  PresetSnapshot snapshot{layout, {}};
  for (const PresetFieldLine& line : presetFieldLines(layout)) {
    snapshot.fields.push_back({line.id, readField(values, line)});
  }
  return snapshot;
}

PresetSnapshot takeSnapshot(const UnitValues& values, const LinkState& state) {
  return takeSnapshot(values, presetLayoutFor(state.deviceModel, state.altModel3));
}

}  // namespace kavel
