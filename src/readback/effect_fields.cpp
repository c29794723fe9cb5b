// The effect section: block 0x19 from byte 3 to block 0x20. The effect
// equalizer's bands lie irregularly: bands 0 and 1 run from 0x19 byte 3,
// band 2 follows in 0x1A bytes 5 and 6 with its frequency in 0x1B bytes 2
// and 3 (0x1A byte 7 is not used), and bands 3 to 6 run from 0x1C byte 6.
#include <algorithm>

#include "readback/block_fields.h"

namespace kavel {

namespace {

using P = ParamId;

// The entry the byte names. A byte the list has no entry for keeps the one
// shown (a list that shows none yet takes its first, "关").
template <ParamId Id>
std::optional<ParamId> effectChoice(WritableValues& values, int v) {
  const std::vector<std::string>& items = param(Id).items();
  const bool held = v >= 0 && v < int(items.size());
  const int shown = held ? v : std::max(values.position(Id), 0);
  values.set(Id, shown, items[shown]);
  if (held) return std::nullopt;
  return Id;
}

}  // namespace

const FieldTable& effectFields() {
  static const FieldTable table{
      {
          {0x1A, 5, BandField{Eq::Effect, 2, BandPart::Q}},
          {0x1A, 6, BandField{Eq::Effect, 2, BandPart::Gain}},
          {0x1B, 2, BandField{Eq::Effect, 2, BandPart::Freq}},
          {0x1B, 4, SliderField{P::EchoLowPass}},
          {0x1B, 6, SliderField{P::EchoHighPass}},
          {0x1C, 2, SwitchCaption{P::EchoPhase}},
          {0x1C, 3, SliderField{P::EchoSpeed}},
          {0x1C, 4, SliderField{P::EchoDelay}},
          {0x1C, 5, FieldAction{effectChoice<P::EchoMode>}},
          {0x1F, 4, SliderField{P::ReverbLowPass}},
          {0x1F, 6, SliderField{P::ReverbHighPass}},
          {0x20, 2, SwitchCaption{P::ReverbPhase}},
          {0x20, 3, SliderField{P::ReverbDelay}},
          {0x20, 4, SliderField{P::ReverbTime}},
          {0x20, 5, FieldAction{effectChoice<P::ReverbType>}},
          {0x20, 6, SliderField{P::EffectMix}},
          {0x20, 7, SliderField{P::EffectVolume}},
      },
      {
          {Eq::Effect, 0, 2, 0x19, 3},
          {Eq::Effect, 3, 4, 0x1C, 6},
      }};
  return table;
}

}  // namespace kavel
