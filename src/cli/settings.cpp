#include "cli/settings.h"

#include <map>

#include "device/codecs.h"
#include "window/form1.h"

namespace kavel::cli {

namespace {


// The bypass and shelf state of each equalizer as the settings before the
// one being checked leave it.
struct EqSwitches {
  bool bypassed = false;
  bool shelf = false;
};

EqSwitches switchesOf(const Form1& f, Eq eq) {
  const LinkState& s = f.state;
  if (eq == Eq::Mic) return {!s.micEqActive, s.micShelfMode};
  return {!s.musicEqActive, s.musicShelfMode};
}

std::string bypassName(Eq eq) {
  for (const Param& r : parameters())
    if (r.edit == Edit::Bypass && r.eq == eq) return r.name;
  return "";
}

std::string checkBand(const Setting& s, const EqSwitches& sw) {
  const std::string& eqName = s.equalizer->name;
  const std::string prefix = eqName + "." + std::to_string(s.band) + ": ";
  if (sw.bypassed)
    return prefix + "the equalizer is bypassed, so a band edit would not reach the processor; "
                    "set " + bypassName(s.equalizer->eq) + "=OFF first";
  if (!sw.shelf || s.band > 1) return "";
  if (s.bandValues[kEntryQ])
    return prefix + "band " + std::to_string(s.band) +
           " is a shelf while LH-PASS is ON and has no Q to set";
  const std::optional<double> f = s.bandValues[kEntryFrequency];
  if (f && s.band == 0 && *f > kShelfSplitHz)
    return prefix + "band 0 is the low shelf while LH-PASS is ON: at most 1000 Hz";
  if (f && s.band == 1 && *f < kShelfSplitHz)
    return prefix + "band 1 is the high shelf while LH-PASS is ON: at least 1000 Hz";
  return "";
}

// One band value typed into its box of the band editor, then Enter.
Action typeBandValue(Eq eq, int band, BandEntry field, double value) {
  return [eq, band, field, value](Form1& f) {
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

std::string checkSettings(Form1& f, std::span<const Setting> settings, bool connected) {
  std::map<Eq, EqSwitches> switches{{Eq::Mic, switchesOf(f, Eq::Mic)},
                                    {Eq::Music, switchesOf(f, Eq::Music)}};
  Pending pending;
  for (const Setting& s : settings) {
    if (s.equalizer) {
      if (std::string why = checkBand(s, switches[s.equalizer->eq]); !why.empty()) return why;
      continue;
    }
    if (std::string why = checkValue(f, *s.row, s.value, connected ? &pending : nullptr); !why.empty()) return why;
    pending[s.row->name] = s.value;
    if (s.row->edit == Edit::Bypass) switches[s.row->eq].bypassed = s.value != 0;
    if (s.row->edit == Edit::Shelf) switches[s.row->eq].shelf = s.value != 0;
  }
  return "";
}

std::vector<Action> actions(const Setting& s) {
  if (s.row) {
    const Param* row = s.row;
    const int value = s.value;
    return std::vector<Action>(stepsToSet(*row),
                               [row, value](Form1& f) { return operate(f, *row, value); });
  }
  std::vector<Action> out;
  for (BandEntry field : {kEntryFrequency, kEntryGain, kEntryQ})
    if (s.bandValues[field])
      out.push_back(typeBandValue(s.equalizer->eq, s.band, field, *s.bandValues[field]));
  return out;
}

}  // namespace kavel::cli
