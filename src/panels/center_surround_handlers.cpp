// The center and surround panel's handlers: the levels fed into each
// channel, the surround delay and the two phases. The equalizers' own
// handlers are shared with the other panels.
#include "panels/center_surround_handlers.h"

#include "panels/control_handlers.h"
#include "device/display_texts.h"
#include "window/form1.h"

namespace kavel {

namespace {

// Music, microphone and effect into the center: one shared command.
constexpr ParamId kToCenter[] = {
    ParamId::MusicToCenter, ParamId::MicToCenter, ParamId::EffectToCenter
};
// The same into the surround, and its delay, on one shared command too.
constexpr ParamId kToSurround[] = {
    ParamId::MusicToSurround, ParamId::MicToSurround, ParamId::EffectToSurround,
    ParamId::SurroundDelay
};

}  // namespace

void connectCenterSurroundPanel(Form1& f) {
  connectSliderGroup(f, kToCenter);
  connectSliderGroup(f, kToSurround);
  connectPhaseButton(f, ParamId::CenterPhase, 0);
  connectPhaseButton(f, ParamId::SurroundPhase, 0);
}

}  // namespace kavel
