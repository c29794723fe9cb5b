/*
 * Drives a parameter's control the way an operator would, finding it through the binding table.
 * isShown tells a caller whether the model's editor has the control. stepsToSet tells how many
 * operate calls a cycle may need.
 */
#include "panels/parameter_table.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "panels/music_panel.h"
#include "panels/parameter_bindings.h"
#include "device/codecs.h"
#include "device/display_texts.h"
#include "window/form1.h"

namespace kavel {

namespace {

// The control that shows the parameter; for a slider, the slider.
Control& controlOf(Form1& f, const Param& row) { return kavel::controlOf(f, row.id); }

}  // namespace

bool isShown(Form1& f, const Param& row) {
  return isFilled(row, f.state) && controlOf(f, row).visible();
}

bool operate(Form1& f, const Param& row, int value) {
  // Compares with the form's stored position, so repeated calls stop once the value is reached.
  if (f.values.position(row.id) == value) return false;
  switch (row.edit) {
    case Edit::Slider: sliderOf(f, row.id).moveTo(value); break;
    case Edit::KeyShift: {
      // Clicks each of the 13 key buttons, indices 0..12, whose shift equals value.
      for (int i = 0; i <= 12; ++i)
        if (MusicPanel::keyShift(i) == value) f.panels.Ybcnd[i].click();
      break;
    }
    case Edit::CheckBox: static_cast<CheckBox&>(binding(row.id).control(f)).toggle(); break;
    case Edit::List: static_cast<ComboBox&>(binding(row.id).control(f)).choose(value); break;
    default: static_cast<Button&>(binding(row.id).control(f)).click(); break;
  }
  return true;
}

int stepsToSet(const Param& row) {
  // A cycle button moves one item per click, so the target is at most items minus one clicks away:
  // with 4 items, up to 3. Every other kind needs one call.
  return row.edit == Edit::Cycle ? int(row.items().size()) - 1 : 1;
}

}  // namespace kavel
