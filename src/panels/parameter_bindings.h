#pragma once
// The binding table: for every parameter of the registry, the window's
// control that shows and edits it. The control accessors live here and
// nowhere else; the frames, the read-back, the import and the preset files
// reach a parameter's control through its binding.
#include <optional>
#include <utility>

#include "controls/color.h"
#include "controls/control.h"
#include "controls/inputs.h"
#include "device/parameters.h"

namespace kavel {

class Form1;

struct ParamBinding {
  ParamId id;
  // The control the connected model shows or hides; for a slider, the slider.
  Control& (*control)(Form1&) = nullptr;
  // Slider: the slider and its value box; KeyShift: the box only.
  Slider& (*slider)(Form1&) = nullptr;
  TextBox& (*box)(Form1&) = nullptr;
  // A toggle whose back colour follows it (the key lock): on, off.
  std::optional<std::pair<Rgb, Rgb>> colors{};
};

const ParamBinding& binding(ParamId id);

// The control of a parameter (for a slider, the slider), its slider and its value box.
Control& controlOf(Form1& form, ParamId id);
Slider& sliderOf(Form1& form, ParamId id);
TextBox& boxOf(Form1& form, ParamId id);

}  // namespace kavel
