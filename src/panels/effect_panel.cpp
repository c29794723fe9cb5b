/*
 * Builds the effect panel's controls. It fills the echo mode and reverb type lists and gives both
 * phase buttons the kPhase0 caption. It sets the ranges of the four echo sliders and the four
 * reverb sliders, and each value box shows the text for the lowest value of its slider.
 */
#include "panels/effect_panel.h"

#include "device/display_texts.h"
#include "device/parameters.h"

namespace kavel {

EffectPanel::EffectPanel() {
  for (const std::string& item : echoModes()) Combo1.addItem(item);
  for (const std::string& item : reverbTypes()) Combo2.addItem(item);
  Command5.setCaption(kPhase0);
  Command6.setCaption(kPhase0);
  HcSlide1[0].setRange(0, 100);
  HcSlide1[1].setRange(0, 200);
  HcSlide1[2].setRange(0, 472);
  // The low-pass slider starts at 400, not 0, so its box at 59 shows effectLowPassText(400), the
  // lowest value in the range.
  HcSlide1[3].setRange(400, 1800);
  Text7[0].setText(percentText(0));
  Text7[1].setText(echoSpeedText(0));
  Text7[2].setText(freqCodeText(0, "HZ"));
  Text7[3].setText(effectLowPassText(400));
  ReSlide2[0].setRange(0, 100);
  ReSlide2[1].setRange(0, 100);
  ReSlide2[2].setRange(0, 472);
  ReSlide2[3].setRange(400, 1800);
  Text9[0].setText(millisecondsText(0));
  Text9[1].setText(reverbTimeText(0));
  Text9[2].setText(freqCodeText(0, "HZ"));
  Text9[3].setText(effectLowPassText(400));
}

}  // namespace kavel
