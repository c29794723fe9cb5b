#pragma once
// The controls the connected model shows or hides.
#include <array>
#include <vector>

#include "controls/control.h"
#include "protocol/device_models.h"

namespace kavel {

class Form1;

struct ModelControl {
  const char* name;
  Control& (*control)(Form1&);
  std::array<bool, kModelColumns> visible;
};

// The thirteen controls that depend on the model, in the order they are set.
const std::vector<ModelControl>& modelControls();

// Shows and hides the model-dependent controls for the model of `column`.
void applyModel(Form1& form, int column);

}  // namespace kavel
