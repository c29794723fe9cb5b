#pragma once
// The binding table: for every parameter of the registry, the window's
// control that shows and edits it. The control accessors live here and
// nowhere else; the frames, the read-back, the import and the preset files
// reach a parameter's control through its binding.
#include "controls/control.h"
#include "controls/inputs.h"
#include "device/parameters.h"
#include "device/unit_values.h"

namespace kavel {

class Form1;

struct ParamBinding {
  ParamId id;
  // The control the connected model shows or hides; for a slider, the slider.
  Control& (*control)(Form1&) = nullptr;
  // Slider: the slider and its value box; KeyShift: the box only.
  Slider& (*slider)(Form1&) = nullptr;
  TextBox& (*box)(Form1&) = nullptr;
};

const ParamBinding& binding(ParamId id);

// The unit's values as the window's controls hold them.
class BoundValues : public UnitValues {
 public:
  explicit BoundValues(Form1& form) : form_(form) {}
  int position(ParamId id) const override;
  std::string text(ParamId id) const override;
  const BandReader& bands(Eq eq) const override;

 private:
  Form1& form_;
};

// The control of a parameter (for a slider, the slider), its slider and its value box.
Control& controlOf(Form1& form, ParamId id);
Slider& sliderOf(Form1& form, ParamId id);
TextBox& boxOf(Form1& form, ParamId id);

}  // namespace kavel
