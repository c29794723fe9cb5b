// The microphone channel (blocks 0x01 to 0x0A and bytes 2 and 3 of 0x0B) and
// the music channel (0x0B from byte 4 to 0x13, bytes 2 and 3 of 0x14).
#include <algorithm>

#include "device/display_texts.h"
#include "device/typed_values.h"
#include "readback/block_fields.h"

namespace kavel {

namespace {

using P = ParamId;

// The processor keeps the key shift as the key-shift command sends it, the
// shift plus 6, so that a shift written and read back shows the same number.
// A shift beyond the buttons' -6 .. +6 shows as the nearest of them.
std::optional<ParamId> keyShift(WritableValues& values, int v) {
  const int shift = v - 6;
  const auto [lo, hi] = operatorRange(param(P::MusicKeyShift));
  const int shown = std::clamp(shift, lo, hi);
  values.set(P::MusicKeyShift, shown, keyShiftText(shown));
  if (shown == shift) return std::nullopt;
  return P::MusicKeyShift;
}

// The shelf mode of an equalizer: 0x7F turns its bands 0 and 1 into shelves.
template <ParamId Id>
std::optional<ParamId> shelfMode(WritableValues& values, int v) {
  const Captions& captions = *param(Id).captions;
  const bool on = v == kSwitchOn;
  values.set(Id, on, on ? captions.on : captions.off);
  return std::nullopt;
}

}  // namespace

// The compressor bars (VScroll1, VScroll2): writing a bar runs its change
// handling, which rewrites all four boxes from their bars. The other three
// boxes already show their bars, so writing this bar's box is the same; the
// handling's command would be overridden by the request for the next block.
const FieldTable& micMusicFields() {
  static const FieldTable table{
      {
          // Microphone band 12: Q and gain here, its frequency in the next block.
          {0x09, 2, BandField{Eq::Mic, 12, BandPart::Q}},
          {0x09, 3, BandField{Eq::Mic, 12, BandPart::Gain}},
          {0x09, 4, SwitchCaption{P::MicPhase}},
          {0x09, 5, FieldAction{shelfMode<P::MicEqLhPass>}, When::NotAltModel3},
          {0x0A, 2, BandField{Eq::Mic, 12, BandPart::Freq}},
          {0x0A, 4, SliderField{P::MicHighPass}},
          {0x0A, 5, SliderField{P::MicLimitThreshold}},
          {0x0A, 6, SliderField{P::MicCompRatio}},
          {0x0A, 7, SliderField{P::MicCompRelease}},
          {0x0B, 2, SliderField{P::MicCompAttack}},
          {0x0B, 3, SliderField{P::MicLowPass}, When::NotAltModel3},
          // Block 0x12 after music band 10 differs by model.
          {0x12, 6, FieldAction{shelfMode<P::MusicEqLhPass>}, When::Models1And2},
          {0x12, 6, SliderField{P::MusicHighPass}, When::Model3},
          {0x12, 7, SliderField{P::MusicHighPass}, When::Models1And2},
          {0x12, 7, SwitchCaption{P::MusicPhase}, When::Model3},
          {0x12, 8, SwitchCaption{P::MusicPhase}, When::Models1And2},
          {0x13, 2, FieldAction{keyShift}},
          {0x13, 3, SliderField{P::MusicToLr}},
          {0x13, 4, SliderField{P::MicToLr}},
          {0x13, 5, SliderField{P::EffectToLr}},
          {0x13, 6, SliderField{P::MusicLimitThreshold}},
          {0x13, 7, SliderField{P::MusicCompRatio}},
          {0x14, 2, SliderField{P::MusicCompRelease}},
          {0x14, 3, SliderField{P::MusicCompAttack}},
      },
      {
          {Eq::Mic, 0, 12, 0x01, 2},
          {Eq::Music, 0, 11, 0x0B, 4},
      }};
  return table;
}

}  // namespace kavel
