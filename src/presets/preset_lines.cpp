/*
 * Holds the preset line table in file order and expands it for a layout. Each band run becomes
 * three lines (gain, Q, frequency) per band, and a row whose group the layout does not carry is
 * skipped. presetFieldLines feeds takeSnapshot, which reads each line's value from UnitValues; the
 * range and label helpers work from the same expanded lines through their row pointer. Those
 * pointers point into the static kLines, so they stay valid for the life of the program.
 */
#include "presets/preset_lines.h"


namespace kavel {
namespace {

using K = LineKind;
using G = LineGroup;

using P = ParamId;

// A band run leaves id at its default. firstBand lets one equalizer be split into two runs: Effect
// bands 0 to 2 come before the echo lines, and bands 3 to 6 (first 3, count 4) come before the
// reverb lines.
constexpr PresetLine bands(Eq eq, int first, int count) {
  return {.eq = eq, .kind = K::BandValue, .firstBand = first, .bandCount = count};
}
constexpr PresetLine text(ParamId id, G group = G::Always) {
  return {.id = id, .kind = K::DisplayText, .group = group};
}
constexpr PresetLine slider(ParamId id, G group = G::Always) {
  return {.id = id, .kind = K::SliderPosition, .group = group};
}
constexpr PresetLine scroll(ParamId id) { return {.id = id, .kind = K::ScrollPosition}; }
constexpr PresetLine caption(ParamId id, G group = G::Always) {
  return {.id = id, .kind = K::Caption, .group = group};
}

// In file order.
constexpr PresetLine kLines[] = {
    bands(Eq::Mic, 0, 13),
    text(P::MicHighPass), slider(P::MicHighPass),
    text(P::MicLowPass, G::Filter), slider(P::MicLowPass, G::Filter),
    text(P::MicLimitThreshold), scroll(P::MicLimitThreshold),
    text(P::MicCompRatio), scroll(P::MicCompRatio),
    text(P::MicCompRelease), scroll(P::MicCompRelease),
    text(P::MicCompAttack), scroll(P::MicCompAttack),
    caption(P::MicPhase),
    bands(Eq::Music, 0, 11),
    text(P::MusicToLr), slider(P::MusicToLr),
    text(P::MicToLr), slider(P::MicToLr),
    text(P::EffectToLr), slider(P::EffectToLr),
    text(P::MusicLimitThreshold), scroll(P::MusicLimitThreshold),
    text(P::MusicCompRatio), scroll(P::MusicCompRatio),
    text(P::MusicCompRelease), scroll(P::MusicCompRelease),
    text(P::MusicCompAttack), scroll(P::MusicCompAttack),
    caption(P::MusicPhase),
    text(P::MusicHighPass), slider(P::MusicHighPass),
    bands(Eq::Sub, 0, 5),
    text(P::SubVolume), slider(P::SubVolume),
    text(P::SubCrossover), slider(P::SubCrossover),
    text(P::SubLowCut, G::Filter), slider(P::SubLowCut, G::Filter),
    caption(P::SubPhase),
    bands(Eq::Center, 0, 3),
    text(P::MusicToCenter), slider(P::MusicToCenter),
    text(P::MicToCenter), slider(P::MicToCenter),
    text(P::EffectToCenter), slider(P::EffectToCenter),
    caption(P::CenterPhase),
    bands(Eq::Effect, 0, 3),
    text(P::EchoDelay), slider(P::EchoDelay),
    text(P::EchoSpeed), slider(P::EchoSpeed),
    text(P::EchoHighPass), slider(P::EchoHighPass),
    text(P::EchoLowPass), slider(P::EchoLowPass),
    caption(P::EchoPhase),
    caption(P::EchoMode),
    bands(Eq::Effect, 3, 4),
    text(P::ReverbDelay), slider(P::ReverbDelay),
    text(P::ReverbTime), slider(P::ReverbTime),
    text(P::ReverbHighPass), slider(P::ReverbHighPass),
    text(P::ReverbLowPass), slider(P::ReverbLowPass),
    caption(P::ReverbPhase),
    caption(P::ReverbType),
    text(P::EffectVolume), slider(P::EffectVolume),
    text(P::EffectMix), slider(P::EffectMix),
    bands(Eq::Surround, 0, 3),
    text(P::MusicToSurround), slider(P::MusicToSurround),
    text(P::MicToSurround), slider(P::MicToSurround),
    text(P::EffectToSurround), slider(P::EffectToSurround),
    text(P::SurroundDelay), slider(P::SurroundDelay),
    caption(P::SurroundPhase),
    caption(P::MicEqLhPass, G::Shelf),
    caption(P::MusicEqLhPass, G::Shelf),
};

// What a single-line row holds; band runs hold gain, Q and frequency.
FieldPart partOf(LineKind kind) {
  // Caption and BandValue both fall through to Caption. Band runs never reach this in
  // presetFieldLines, which gives them Gain, Q or Freq directly.
  switch (kind) {
    case K::DisplayText: return FieldPart::Text;
    case K::SliderPosition:
    case K::ScrollPosition: return FieldPart::Position;
    case K::Caption:
    case K::BandValue: break;
  }
  return FieldPart::Caption;
}

FieldValue readField(const UnitValues& values, const PresetFieldLine& line) {
  const FieldId& id = line.id;
  switch (line.row->kind) {
    case K::BandValue: {
      const BandReader& bands = values.bands(line.row->eq);
      // A missing reader or band gives default BandValues instead of failing, so a snapshot still
      // has every line.
      const BandValues b = (bands ? bands(id.band) : std::nullopt).value_or(BandValues{});
      return id.part == FieldPart::Gain ? b.gain : id.part == FieldPart::Q ? b.q : b.freq;
    }
    case K::SliderPosition:
    case K::ScrollPosition: return values.position(line.row->id);
    case K::DisplayText:
    case K::Caption: return values.text(line.row->id);
  }
  // Reached only for a kind outside the enum.
  return 0;
}

}  // namespace

std::string PresetLine::name() const {
  // A band run is named by its equalizer, a single line by its parameter.
  return kind == K::BandValue ? equalizerSpec(eq).name : kavel::param(id).name;
}

std::span<const PresetLine> presetLines() { return kLines; }

std::string operatorLabel(const FieldId& id) {
  // Indexed by the numeric value of id.part, so its order follows FieldPart's enumerators.
  static constexpr const char* kParts[] = {"显示值", "位置", "", "增益", "Q值", "频率"};
  std::string out;
  if (const EqualizerSpec* eq = findEqualizerSpec(id.parameter)) {
    // Bands are shown counting from 1: band 3 becomes "第4段".
    out = std::string(eq->label) + " 第" + std::to_string(id.band + 1) + "段";
  } else if (const Param* row = findParam(id.parameter)) {
    // A caption gets no space because its part adds no word. An id found in neither table gives
    // only the part word and the description.
    out = std::string(row->label) + (id.part == FieldPart::Caption ? "" : " ");
  }
  return out + kParts[static_cast<int>(id.part)] + " (" + describe(id) + ")";
}

bool carries(PresetLayout layout, LineGroup group) {
  switch (group) {
    case G::Always: return true;
    // NoFilter drops the MicLowPass and SubLowCut lines. Only Full carries the two shelf captions.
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
      out.push_back({{row.name(), partOf(row.kind)}, &row});
      continue;
    }
    const std::string name = row.name();
    // For the Mic run (first 0, count 13) this gives 39 lines, in gain, Q, frequency order for
    // each band.
    for (int b = row.firstBand; b < row.firstBand + row.bandCount; ++b) {
      for (FieldPart part : {FieldPart::Gain, FieldPart::Q, FieldPart::Freq}) {
        out.push_back({{name, part, b}, &row});
      }
    }
  }
  return out;
}

PresetSnapshot takeSnapshot(const UnitValues& values, PresetLayout layout) {
  PresetSnapshot snapshot{layout, {}};
  for (const PresetFieldLine& line : presetFieldLines(layout)) {
    // Values are read in presetFieldLines order, so field n of the snapshot is line n + 2 of the
    // file.
    snapshot.fields.push_back({line.id, readField(values, line)});
  }
  return snapshot;
}

PresetSnapshot takeSnapshot(const UnitValues& values, const LinkState& state) {
  // The layout follows the connected model and its altModel3 flag.
  return takeSnapshot(values, presetLayoutFor(state.deviceModel, state.altModel3));
}

}  // namespace kavel
