// The subwoofer and settings panel's handlers, and the music input selector
// in the top bar. The equalizer's own handlers are shared with the other
// panels; the memory mode buttons belong to the memory modes.
#include "panels/sub_settings_handlers.h"

#include "panels/control_handlers.h"
#include "panels/parameter_bindings.h"
#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "window/form1.h"

namespace kavel {

namespace {

constexpr ParamId kVolume[] = {ParamId::SubVolume};
constexpr ParamId kSingVolume[] = {ParamId::SubSingVolume};
constexpr ParamId kSwitchTime[] = {ParamId::SubSwitchTime};
// A power-on volume stays at or below its maximum volume, whose box shows
// the maximum's position.
constexpr ParamId kMicInitVolume[] = {ParamId::MicInitVolume};
constexpr ParamId kMusicInitVolume[] = {ParamId::MusicInitVolume};

// The crossover never goes below the low cut, nor the low cut above the
// crossover: a slider moved past the other stops at its position.
struct CrossoverRow {
  ParamId moved, other;
};
constexpr CrossoverRow kCrossover[] = {{ParamId::SubCrossover, ParamId::SubLowCut},
                                       {ParamId::SubLowCut, ParamId::SubCrossover}};

void crossoverMoved(Form1& f, const CrossoverRow& r) {
  Slider& moved = sliderOf(f, r.moved);
  const int other = sliderOf(f, r.other).value();
  const bool movedIsCrossover = r.moved == ParamId::SubCrossover;
  const int crossover = movedIsCrossover ? moved.value() : other;
  const int lowCut = movedIsCrossover ? other : moved.value();
  if (crossover <= lowCut) moved.setValue(other);
  boxOf(f, r.moved).setText(param(r.moved).codec.text(moved.value()));
  startCommand(f, r.moved);
}

// A maximum volume pulls down the power-on volume and the master volume it
// bounds. Each slider it moves shows its new position in its own box.
struct MaximumRow {
  ParamId maximum, initial, master;
};
constexpr MaximumRow kMaximums[] = {
    {ParamId::MicMaxVolume, ParamId::MicInitVolume, ParamId::MicVolume},
    {ParamId::MusicMaxVolume, ParamId::MusicInitVolume, ParamId::MusicVolume},
};

void lowerTo(Form1& f, ParamId id, int m) {
  Slider& slider = sliderOf(f, id);
  slider.setValue(m);
  boxOf(f, id).setText(levelText(slider.value()));
}

void maximumMoved(Form1& f, const MaximumRow& r) {
  const int m = sliderOf(f, r.maximum).value();
  boxOf(f, r.maximum).setText(levelText(m));
  const bool initialAbove = m < sliderOf(f, r.initial).value();
  const bool masterAbove = m < sliderOf(f, r.master).value();
  if (initialAbove) lowerTo(f, r.initial, m);
  if (masterAbove) lowerTo(f, r.master, m);
  startCommand(f, r.maximum);
}

// Two-state buttons: a caption other than `on` turns them on (0x7F),
// `on` turns them off (0x00). The key lock also shows its state in colour.
struct SwitchButton {
  ParamId id;
  bool coloured = false;
};
constexpr SwitchButton kSwitches[] = {
    {ParamId::SubMode},
    {ParamId::InitSwitch},
    // The key lock skips the probe: its catalogue row starts Timer3 directly.
    {ParamId::KeyLock, true},
};

void switchClicked(Form1& f, const SwitchButton& s) {
  auto& b = static_cast<Button&>(controlOf(f, s.id));
  const Captions& captions = *param(s.id).captions;
  const bool turnOn = b.caption() != captions.on;
  b.setCaption(turnOn ? captions.on : captions.off);
  if (s.coloured) b.setBackColor(turnOn ? colors::brightGreen : colors::darkRed);
  f.state.paramCode = turnOn ? kSwitchOn : kSwitchOff;
  requestCommand(f.session, param(s.id).command.kind);
}

void musicInputClicked(Form1& f) {
  const std::string next = nextMusicInput(f.Command13.caption());
  f.Command13.setCaption(next);
  f.state.paramCode = *musicInputByte(next);
  requestCommand(f.session, param(ParamId::MusicInput).command.kind);
}

}  // namespace

void connectSubSettingsPanel(Form1& f) {
  connectSliderGroup(f, kVolume);
  connectSliderGroup(f, kSingVolume);
  connectSliderGroup(f, kSwitchTime);
  connectSliderGroup(f, kMicInitVolume);
  connectSliderGroup(f, kMusicInitVolume);
  for (const CrossoverRow& r : kCrossover)
    sliderOf(f, r.moved).moved.connect([&f, &r](int) { crossoverMoved(f, r); });
  for (const MaximumRow& r : kMaximums)
    sliderOf(f, r.maximum).moved.connect([&f, &r](int) { maximumMoved(f, r); });
  for (const SwitchButton& s : kSwitches)
    static_cast<Button&>(controlOf(f, s.id)).clicked.connect([&f, &s] { switchClicked(f, s); });
  connectPhaseButton(f, ParamId::SubPhase, 0);
  f.Command13.clicked.connect([&f] { musicInputClicked(f); });
}

}  // namespace kavel
