// The music panel's handlers (and the music master volume in the top bar).
// The equalizer's own handlers are shared with the other panels.
#include "panels/music_handlers.h"

#include "panels/control_handlers.h"
#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "window/form1.h"

namespace kavel {

namespace {

constexpr ParamId kCompressor[] = {
    ParamId::MusicLimitThreshold, ParamId::MusicCompRatio, ParamId::MusicCompRelease,
    ParamId::MusicCompAttack
};
// Music, microphone and effect into the left/right output: one shared command.
constexpr ParamId kToLr[] = {ParamId::MusicToLr, ParamId::MicToLr, ParamId::EffectToLr};
constexpr ParamId kHighPass[] = {ParamId::MusicHighPass};
constexpr ParamId kBalance[] = {ParamId::MusicBalance};
constexpr ParamId kVolume[] = {ParamId::MusicVolume};

}  // namespace

void connectMusicPanel(Form1& f) {
  connectSliderGroup(f, kCompressor);
  connectSliderGroup(f, kToLr);
  connectSliderGroup(f, kHighPass);
  connectSliderGroup(f, kBalance);
  connectSliderGroup(f, kVolume);
  connectPhaseButton(f, ParamId::MusicPhase, 0);
  for (int i = 0; i <= 12; ++i) {
    f.panels.Ybcnd[i].clicked.connect([&f, i] {
      f.panels.Text5.setText(keyShiftText(MusicPanel::keyShift(i)));
      requestCommand(f.session, param(ParamId::MusicKeyShift).command.kind);
    });
  }
}

}  // namespace kavel
