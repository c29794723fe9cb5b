/*
 * Puts the subwoofer and settings panel's controls into their start-up state. It sets the slider
 * ranges, fills the box texts that match the slider positions, and sets the button and frame
 * captions, including the ten memory mode labels.
 */
#include "panels/sub_settings_panel.h"

#include "device/display_texts.h"

namespace kavel {

SubSettingsPanel::SubSettingsPanel() {
  ctSlide4[0].setRange(0, 80);
  ctSlide4[1].setRange(0, 255);
  ctSlide4[2].setRange(0, 255);
  Text12[0].setText(levelText(0));
  Text12[1].setText("20HZ");
  Text12[2].setText("20HZ");
  Command2.setCaption(kPhase0);
  struct Volume {
    Slider& slider;
    TextBox& box;
    int initial;
  };
  // Maximum volumes start at 80, the top of the 0..80 range. Power-on and singing volumes start at
  // 0, and each box shows its slider's level text.
  for (const Volume& v : {Volume{ctSlide5, Text13, 80}, Volume{ctSlide6, Text14, 0},
                          Volume{ctSlide7, Text15, 80}, Volume{ctSlide8, Text16, 0},
                          Volume{ctSlide9, Text17, 0}}) {
    v.slider.setRange(0, 80);
    v.slider.setValue(v.initial);
    v.box.setText(levelText(v.initial));
  }
  VScroll3.setRange(1, 8);
  // The text follows the slider's current value after its range is set rather than a fixed number.
  Text18.setText(switchTimeText(VScroll3.value()));
  Command11.setCaption("自动");
  Command12.setCaption("开");
  dcButton10.setCaption("OFF");
  // Dark red matches the OFF caption; the key lock's binding pairs bright green with on and dark
  // red with off.
  dcButton10.setBackColor(colors::darkRed);
  Label12.setCaption("键盘锁");
  Shape1.setCaption("设定");
  Shape2.setCaption("记忆模式");
  for (int i = 0; i < 10; ++i) mOption[i].setCaption("模式 " + std::to_string(i + 1));
}

}  // namespace kavel
