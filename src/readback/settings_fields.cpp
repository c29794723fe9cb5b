// The settings (blocks 0x26 and 0x27): volume limits and start-up volumes,
// the music input, the switches of the settings panel, the master volumes,
// the balance, the EQ bypasses, the feedback suppression and the key lock.
#include "device/display_texts.h"
#include "readback/block_fields.h"

namespace kavel {

namespace {

using P = ParamId;

// The input the byte names; any other byte leaves the one shown.
std::optional<ParamId> musicInput(WritableValues& values, int v) {
  const std::vector<std::string>& inputs = musicInputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (musicInputByte(inputs[i]) == v) {
      values.set(P::MusicInput, int(i), inputs[i]);
      return std::nullopt;
    }
  }
  return P::MusicInput;
}

// An equalizer's bypass: 0x7F bypasses it.
template <ParamId Id>
std::optional<ParamId> bypass(WritableValues& values, int v) {
  const bool bypassed = v == kSwitchOn;
  values.set(Id, bypassed, bypassed ? "ON" : "OFF");
  return std::nullopt;
}

// The feedback suppression and the key lock are on for any byte but 0x00.
template <ParamId Id>
std::optional<ParamId> onUnlessOff(WritableValues& values, int v) {
  const bool on = v != kSwitchOff;
  values.set(Id, on, on ? "ON" : "OFF");
  return std::nullopt;
}

}  // namespace

// Bytes 8 to 10 of block 0x27 hold nothing the panels show.
const FieldTable& settingsFields() {
  static const FieldTable table{{
      {0x26, 2, SliderField{P::MicInitVolume}},
      {0x26, 3, SliderField{P::MusicMaxVolume}},
      {0x26, 4, SliderField{P::MusicInitVolume}},
      {0x26, 5, FieldAction{musicInput}},
      {0x26, 6, SwitchCaption{P::InitSwitch}},
      {0x26, 7, SliderField{P::SubSingVolume}},
      {0x26, 8, FieldAction{bypass<P::MicEqBypass>}},
      {0x26, 9, FieldAction{bypass<P::MusicEqBypass>}},
      {0x27, 2, SwitchCaption{P::SubMode}},
      // The switching time bar: its change handling writes the same box.
      {0x27, 3, SliderField{P::SubSwitchTime}},
      {0x27, 4, SliderField{P::MicMaxVolume}},
      {0x27, 5, SliderField{P::MicVolume}},
      {0x27, 6, SliderField{P::MusicVolume}},
      {0x27, 7, SliderField{P::MusicBalance}},
      {0x27, 11, FieldAction{onUnlessOff<P::MicFeedbackSuppress>}},
      {0x27, 12, FieldAction{onUnlessOff<P::KeyLock>}},
  }, {}};
  return table;
}

}  // namespace kavel
