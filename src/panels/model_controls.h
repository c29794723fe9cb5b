#pragma once
// The controls the connected model shows or hides.
#include <vector>

#include "controls/control.h"
#include "device/parameters.h"

namespace kavel {

class Form1;

// A control shown while the connected model's editor shows `follows`.
struct ModelControl {
  const char* name;
  Control& (*control)(Form1&);
  ParamId follows;
};

// The thirteen controls that depend on the model, in the order they are set.
const std::vector<ModelControl>& modelControls();

// Shows and hides the model-dependent controls for the model of `column`.
void applyModel(Form1& form, int column);

}  // namespace kavel
