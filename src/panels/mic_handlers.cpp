// The microphone panel's handlers (and the microphone master volume in the
// top bar). The equalizer's own handlers are shared with the other panels.
#include "panels/mic_handlers.h"

#include "panels/control_handlers.h"
#include "device/codecs.h"
#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "window/form1.h"

namespace kavel {

namespace {

// The compressor's four bars: every move rewrites all four boxes.
constexpr ParamId kCompressor[] = {
    ParamId::MicLimitThreshold, ParamId::MicCompRatio, ParamId::MicCompRelease,
    ParamId::MicCompAttack
};
constexpr ParamId kHighPass[] = {ParamId::MicHighPass};
constexpr ParamId kLowPass[] = {ParamId::MicLowPass};
constexpr ParamId kVolume[] = {ParamId::MicVolume};

}  // namespace

void connectMicPanel(Form1& f) {
  connectSliderGroup(f, kCompressor);
  connectSliderGroup(f, kHighPass);
  connectSliderGroup(f, kLowPass);
  connectSliderGroup(f, kVolume);
  connectPhaseButton(f, ParamId::MicPhase, 180);
  f.panels.Check1.clicked.connect([&f] {
    f.state.paramCode = f.panels.Check1.value() ? kSwitchOn : kSwitchOff;
    requestCommand(f.session, param(ParamId::MicFeedbackSuppress).command.kind);
  });
}

}  // namespace kavel
