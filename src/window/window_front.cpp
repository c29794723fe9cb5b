#include "window/window_front.h"

#include "device/codecs.h"
#include "panels/eq_handlers.h"
#include "panels/parameter_table.h"
#include "window/form1.h"
#include "window/mode_buttons.h"
#include "window/preset_files.h"

namespace kavel {

namespace {

// One band value typed into its box of the band editor, then Enter.
Front::Action typeBandValue(Form1& f, Eq eq, int band, BandEntry field, double value) {
  return [&f, eq, band, field, value] {
    BandEditor& ed = f.eq(eq).editor(band);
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

LinkSession& WindowFront::session() { return f_.session; }

WritableValues& WindowFront::values() { return f_.values; }

void WindowFront::recall(int mode) { recallDeviceMode(f_, mode - 1); }

std::optional<std::string> WindowFront::savePreset(const std::string& path) {
  return kavel::savePreset(f_, path);
}

std::optional<LoadRefusal> WindowFront::loadPreset(const std::string& path) {
  return kavel::loadPreset(f_, path);
}

void WindowFront::importPreset(const PresetSnapshot& preset) { kavel::importPreset(f_, preset); }

// A parameter is set by the operator's steps on its control (a cycle takes
// up to one click per value), a band by typing each value into its editor.
std::vector<Front::Action> WindowFront::actions(const Setting& s) {
  std::vector<Action> out;
  if (s.row) {
    const Param* row = s.row;
    const int value = s.value;
    for (int i = 0; i < stepsToSet(*row); ++i)
      out.push_back([this, row, value] { return operate(f_, *row, value); });
    return out;
  }
  if (s.reset) return {[this, eq = s.equalizer->eq] { clickReset(f_, eq); return true; }};
  for (BandEntry field : {kEntryFrequency, kEntryGain, kEntryQ})
    if (s.bandValues[field])
      out.push_back(typeBandValue(f_, s.equalizer->eq, s.band, field, *s.bandValues[field]));
  return out;
}

DialogsRelay* WindowFront::boxes() { return &f_.dialogsRelay; }

}  // namespace kavel
