#pragma once
// The echo mode and reverb type lists and the four sliders each one governs:
// the first entry "关" turns its effect off and its sliders with it. The
// panel's handlers and the read-back both go through here.
#include <span>

#include "device/parameters.h"

namespace kavel {

class Form1;
class ComboBox;
class Slider;
template <typename T> class ControlArray;

inline constexpr int kEffectOff = 0;  // the list index of "关"

struct EffectList {
  ParamId id;
  ComboBox& (*combo)(Form1&);
  ControlArray<Slider>& (*sliders)(Form1&);
  int command;
};

// The echo mode (Combo1, HcSlide1) and the reverb type (Combo2, ReSlide2).
std::span<const EffectList> effectLists();

void enableEffectSliders(Form1& form, const EffectList& list, bool on);

// The list of the echo mode or the reverb type.
const EffectList& effectListOf(ParamId id);

// Shows entry `index` (one the list has) as the processor reports it, its
// sliders usable unless it is "关".
void showEffectChoice(Form1& form, const EffectList& list, int index);

}  // namespace kavel
