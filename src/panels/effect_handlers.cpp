// The effect panel's handlers: echo mode and reverb type, the two phases,
// the four echo and four reverb sliders, the echo/reverb proportion, and the
// effect volume in the top bar. The effect equalizer's own handlers are
// shared with the other panels.
#include "panels/effect_handlers.h"

#include "panels/control_handlers.h"
#include "panels/effect_lists.h"
#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "panels/effect_controls.h"
#include "window/form1.h"

namespace kavel {

namespace {

using namespace effect_controls;

// Moving any slider of a group rewrites all of the group's boxes.
constexpr ParamId kEcho[] = {
    ParamId::EchoDelay, ParamId::EchoSpeed, ParamId::EchoHighPass, ParamId::EchoLowPass
};
constexpr ParamId kReverb[] = {
    ParamId::ReverbDelay, ParamId::ReverbTime, ParamId::ReverbHighPass, ParamId::ReverbLowPass
};
// The effect volume (top bar) and the proportion rewrite each other's box.
constexpr ParamId kVolumeAndMix[] = {ParamId::EffectVolume, ParamId::EffectMix};

// A list's choice: its sliders are usable unless the effect is off ("关",
// the first entry); the list index goes to the processor. The proportion
// is left as it is: the processor keeps its own, and moving the slider here
// would need a second command that the list's command would override.
void connectList(Form1& f, const EffectList& list) {
  ComboBox& combo = list.combo(f);
  combo.clicked.connect([&f, &list, &combo] {
    const int index = combo.listIndex();
    enableEffectSliders(f, list, index != kEffectOff);
    if (f.online()) f.state.paramIndex = Integer(index);
    requestCommand(f.session, list.command);
  });
}

}  // namespace

void connectEffectPanel(Form1& f) {
  connectSliderGroup(f, kEcho);
  connectSliderGroup(f, kReverb);
  connectSliderGroup(f, kVolumeAndMix);
  connectPhaseButton(f, ParamId::EchoPhase, 0);
  connectPhaseButton(f, ParamId::ReverbPhase, 0);
  for (const EffectList& list : effectLists()) connectList(f, list);
}

}  // namespace kavel
