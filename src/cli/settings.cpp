/*
 * Turns one checked `kavel set` setting into the operator's actions on the window's controls.
 */
#include "cli/settings.h"

#include <map>

#include "device/codecs.h"
#include "window/form1.h"

namespace kavel::cli {

namespace {


// One band value typed into its box of the band editor, then Enter.
Action typeBandValue(Eq eq, int band, BandEntry field, double value) {
  return [eq, band, field, value](Form1& f) {
    BandEditor& ed = f.eq(eq).editor(band);
    // If the control already holds exactly this value, nothing is sent and the action reports
    // false.
    const double now = field == kEntryFrequency ? ed.F() : field == kEntryGain ? ed.db() : ed.Q();
    if (now == value) return false;
    const std::string text = formatNumber(value);
    switch (field) {
      case kEntryFrequency: ed.txtF.setText(text); ed.txtFEnter(); break;
      case kEntryGain: ed.txtDB.setText(text); ed.txtDBEnter(); break;
      case kEntryQ: ed.txtQ.setText(text); ed.txtQEnter(); break;
    }
    return true;
  };
}

}  // namespace

std::vector<Action> actions(const Setting& s) {
  if (s.row) {
    const Param* row = s.row;
    const int value = s.value;
    // Produces stepsToSet copies of one action, each calling operate with the same row and value.
    return std::vector<Action>(stepsToSet(*row),
                               [row, value](Form1& f) { return operate(f, *row, value); });
  }
  std::vector<Action> out;
  // Adds one action for each band value given, always in the order frequency, gain, Q.
  for (BandEntry field : {kEntryFrequency, kEntryGain, kEntryQ})
    if (s.bandValues[field])
      out.push_back(typeBandValue(s.equalizer->eq, s.band, field, *s.bandValues[field]));
  return out;
}

}  // namespace kavel::cli
