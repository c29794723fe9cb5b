/*
 * Describes the echo-mode and reverb-type lists, each with accessors for its combo box and its
 * four sliders. showEffectChoice sets a list's index and enables its sliders unless the index is
 * kEffectOff.
 */
#include "panels/effect_lists.h"

#include <algorithm>

#include "window/form1.h"

namespace kavel {

namespace {

constexpr int kSlidersPerEffect = 4;

const EffectList kLists[] = {
    {ParamId::EchoMode, [](Form1& f) -> ComboBox& { return f.panels.Combo1; },
     [](Form1& f) -> ControlArray<Slider>& { return f.panels.HcSlide1; }, 46},
    {ParamId::ReverbType, [](Form1& f) -> ComboBox& { return f.panels.Combo2; },
     [](Form1& f) -> ControlArray<Slider>& { return f.panels.ReSlide2; }, 37},
};

}  // namespace

std::span<const EffectList> effectLists() { return kLists; }

void enableEffectSliders(Form1& f, const EffectList& list, bool on) {
  for (int i = 0; i < kSlidersPerEffect; ++i) list.sliders(f)[i].setEnabled(on);
}

const EffectList& effectListOf(ParamId id) {
  // The id must be EchoMode or ReverbType, because the table has no other entries to find.
  return *std::find_if(std::begin(kLists), std::end(kLists),
                       [id](const EffectList& l) { return l.id == id; });
}

void showEffectChoice(Form1& f, const EffectList& list, int index) {
  list.combo(f).setListIndex(index);
  enableEffectSliders(f, list, index != kEffectOff);
}

}  // namespace kavel
