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

// The operator value `name` will have when a setting is applied.
int valueOf(Form1& f, ParamId id, const Pending& pending) {
  const Param& p = param(id);
  const auto it = pending.find(p.name);
  return it != pending.end() ? it->second : f.values.position(id);
}

std::string checkSlider(Form1& f, const Param& row, int value, const Pending* known) {
  auto [lo, hi] = operatorRange(row);
  if (!known) {
    if (value >= lo && value <= hi) return "";
    return std::string(row.name) + ": " + shownText(row, value) + " is out of range " +
           shownText(row, lo) + ".." + shownText(row, hi);
  }
  const Pending& pending = *known;
  std::string why;
  if (row.ceiling && valueOf(f, *row.ceiling, pending) < hi) {
    const Param& ceiling = param(*row.ceiling);
    hi = valueOf(f, ceiling.id, pending);
    why = std::string(" (") + ceiling.name + " is " + shownText(ceiling, hi) + ")";
  }
  if (row.floor && valueOf(f, *row.floor, pending) > lo) {
    const Param& floor = param(*row.floor);
    lo = valueOf(f, floor.id, pending);
    why = std::string(" (") + floor.name + " is " + shownText(floor, lo) + ")";
  }
  if (value < lo || value > hi)
    return std::string(row.name) + ": " + shownText(row, value) + " is out of range " +
           shownText(row, lo) + ".." + shownText(row, hi) + why;
  // A maximum lowered below a slider it caps would move that slider on the
  // panel only; the processor would keep the old value.
  for (const Param& capped : parameters()) {
    if (capped.ceiling != row.id) continue;
    const int held = valueOf(f, capped.id, pending);
    if (value < held && controlOf(f, capped).visible())
      return std::string(row.name) + ": " + shownText(row, value) + " is below " + capped.name +
             " " + shownText(capped, held) + ", which the panel would lower without sending it; "
             "set " + capped.name + " first";
  }
  return "";
}

}  // namespace

bool isShown(Form1& f, const Param& row) {
  return isFilled(row, f.state) && controlOf(f, row).visible();
}

std::string checkValue(Form1& f, const Param& row, int value, const Pending* pending) {
  const std::string name = row.name;
  if (!controlOf(f, row).visible())
    return name + ": model " + modelName(f.state) + " has no such control (the editor hides it)";
  if (row.offWith) {
    const Param& list = param(*row.offWith);
    const bool on = pending && pending->count(list.name) ? pending->at(list.name) != 0
                                                         : controlOf(f, row).enabled();
    if (!on)
      return name + ": the slider is disabled while " + list.name + " is " + list.items()[0] +
             "; choose another " + list.name + " first";
  }
  if (row.edit == Edit::Slider) return checkSlider(f, row, value, pending);
  // A value read from a file rather than typed may be anything.
  const auto [lo, hi] = operatorRange(row);
  if (value < lo || value > hi)
    return name + ": " + std::to_string(value) + " is out of range " + std::to_string(lo) + ".." +
           std::to_string(hi);
  return "";
}

bool operate(Form1& f, const Param& row, int value) {
  if (f.values.position(row.id) == value) return false;
  switch (row.edit) {
    case Edit::Slider: sliderOf(f, row.id).moveTo(value); break;
    case Edit::KeyShift: {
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
  return row.edit == Edit::Cycle ? int(row.items().size()) - 1 : 1;
}

}  // namespace kavel
