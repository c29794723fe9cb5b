// The settings (blocks 0x26 and 0x27): volume limits and start-up volumes,
// the music input, the switches of the settings panel, the master volumes,
// the balance, the EQ bypasses, the feedback suppression and the key lock.
#include "panels/eq_handlers.h"
#include "device/display_texts.h"
#include "readback/block_fields.h"
#include "window/form1.h"

namespace kavel {

namespace {

using P = ParamId;

// The caption of the input the byte names; any other byte leaves it.
const Control* musicInput(Form1& f, int v) {
  std::string caption = "BGM";
  for (int i = 0; i < 4; ++i, caption = nextMusicInput(caption)) {
    if (musicInputByte(caption) == v) {
      f.Command13.setCaption(caption);
      return nullptr;
    }
  }
  return &f.Command13;
}

template <Eq E>
const Control* bypass(Form1& f, int v) {
  setBypass(f, E, v == kSwitchOn);
  return nullptr;
}

const Control* feedbackSuppression(Form1& f, int v) {
  f.panels.Check1.setValue(v == kSwitchOff ? 0 : 1);
  return nullptr;
}

const Control* keyLock(Form1& f, int v) {
  const bool on = v != kSwitchOff;
  f.panels.dcButton10.setCaption(on ? "ON" : "OFF");
  f.panels.dcButton10.setBackColor(on ? colors::brightGreen : colors::darkRed);
  return nullptr;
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
      {0x26, 8, FieldAction{bypass<Eq::Mic>}},
      {0x26, 9, FieldAction{bypass<Eq::Music>}},
      {0x27, 2, SwitchCaption{P::SubMode}},
      // The switching time bar: its change handling writes the same box.
      {0x27, 3, SliderField{P::SubSwitchTime}},
      {0x27, 4, SliderField{P::MicMaxVolume}},
      {0x27, 5, SliderField{P::MicVolume}},
      {0x27, 6, SliderField{P::MusicVolume}},
      {0x27, 7, SliderField{P::MusicBalance}},
      {0x27, 11, FieldAction{feedbackSuppression}},
      {0x27, 12, FieldAction{keyLock}},
  }, {}};
  return table;
}

}  // namespace kavel
