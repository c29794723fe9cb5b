// The subwoofer channel: bands 0 and 1 of its equalizer from block 0x14
// byte 4 into 0x15, volume, crossover and low cut in 0x15, the phase at
// byte 2 of 0x16, and bands 2 to 4 in blocks 0x24 and 0x25.
#include "device/display_texts.h"
#include "readback/block_fields.h"

namespace kavel {

namespace {

using P = ParamId;

// The processor's crossover and low cut read "HZ" (the sliders themselves
// write "Hz"); preset files keep whichever text the box holds. Every
// position is written, up to 255 (400HZ), so the box never shows a value
// the slider no longer holds.

}  // namespace

const FieldTable& subFields() {
  static const FieldTable table{
      {
          {0x15, 6, SliderField{P::SubVolume}},
          {0x15, 7, SliderField{P::SubCrossover}},
          // The second variant of model 3 has no low cut.
          {0x15, 8, SliderField{P::SubLowCut}, When::NotAltModel3},
          {0x16, 2, SwitchCaption{P::SubPhase}},
      },
      {
          {Eq::Sub, 0, 2, 0x14, 4},
          {Eq::Sub, 2, 3, 0x24, 2},
      }};
  return table;
}

}  // namespace kavel
