// The center channel (block 0x16 from byte 3 to byte 2 of 0x19) and the
// surround channel (0x21 to 0x23): a 3-band EQ each, the levels fed into
// each channel, the phases and the surround delay.
#include "device/display_texts.h"
#include "readback/block_fields.h"

namespace kavel {

namespace {
using P = ParamId;
}  // namespace

// Bytes 6 and 7 of block 0x17 and byte 7 of 0x23 carry nothing.
const FieldTable& centerSurroundFields() {
  static const FieldTable table{
      {
          // Center band 2: its Q closes block 0x17, the rest opens 0x18.
          {0x17, 5, BandField{Eq::Center, 2, BandPart::Q}},
          {0x18, 2, BandField{Eq::Center, 2, BandPart::Gain}},
          {0x18, 3, BandField{Eq::Center, 2, BandPart::Freq}},
          {0x18, 5, SliderField{P::MusicToCenter}},
          {0x18, 6, SliderField{P::MicToCenter}},
          {0x18, 7, SliderField{P::EffectToCenter}},
          {0x19, 2, SwitchCaption{P::CenterPhase}},
          {0x23, 2, SwitchCaption{P::SurroundPhase}},
          {0x23, 3, SliderField{P::MusicToSurround}},
          {0x23, 4, SliderField{P::MicToSurround}},
          {0x23, 5, SliderField{P::EffectToSurround}},
          {0x23, 6, SliderField{P::SurroundDelay}},
      },
      {
          {Eq::Center, 0, 2, 0x16, 3},
          {Eq::Surround, 0, 3, 0x21, 2},
      }};
  return table;
}

}  // namespace kavel
