/*
 * Decides, setting by setting in command-line order, whether each can be made now, and returns the
 * first refusal or an empty string. checkSettings carries two pieces of state along the line: a
 * Pending map of the operator values already accepted, and each equalizer's bypass and shelf
 * switches, seeded from the stored values and updated as Bypass and Shelf settings pass. Band
 * settings go to checkBand. Every other setting goes to checkValue, which sends sliders on to
 * checkSlider. Before a connect the Pending pointer is null, which skips the model's
 * hidden-control check and the limits other sliders set.
 */
#include "unit/setting_checks.h"

#include "device/codecs.h"
#include "device/typed_values.h"
#include "protocol/connected_model.h"

namespace kavel {

namespace {

// The operator value `name` will have when a setting is applied.
int valueOf(const UnitValues& v, ParamId id, const Pending& pending) {
  // Pending is keyed by name, so the id is turned into its Param first; a value set earlier on the
  // line wins over the stored position.
  const Param& p = param(id);
  const auto it = pending.find(p.name);
  return it != pending.end() ? it->second : v.position(id);
}

std::string checkSlider(const UnitValues& v, const LinkState& s, const Param& row, int value,
                        const Pending* known) {
  // Without `known` only the slider's own range applies, for example 0..100 whatever its ceiling
  // holds.
  auto [lo, hi] = operatorRange(row);
  if (!known) {
    if (value >= lo && value <= hi) return "";
    return std::string(row.name) + ": " + shownText(row, value) + " is out of range " +
           shownText(row, lo) + ".." + shownText(row, hi);
  }
  const Pending& pending = *known;
  std::string why;
  // The ceiling only narrows the range, never widens it. With a range of 0..100 and a ceiling at
  // 80, hi becomes 80 and the message names the ceiling.
  if (row.ceiling && valueOf(v, *row.ceiling, pending) < hi) {
    const Param& ceiling = param(*row.ceiling);
    hi = valueOf(v, ceiling.id, pending);
    why = std::string(" (") + ceiling.name + " is " + shownText(ceiling, hi) + ")";
  }
  // When both a ceiling and a floor narrow the range, `why` ends up naming the floor, since it is
  // written last.
  if (row.floor && valueOf(v, *row.floor, pending) > lo) {
    const Param& floor = param(*row.floor);
    lo = valueOf(v, floor.id, pending);
    why = std::string(" (") + floor.name + " is " + shownText(floor, lo) + ")";
  }
  if (value < lo || value > hi)
    return std::string(row.name) + ": " + shownText(row, value) + " is out of range " +
           shownText(row, lo) + ".." + shownText(row, hi) + why;
  // A maximum lowered below a slider it caps would move that slider on the
  // panel only; the processor would keep the old value.
  for (const Param& capped : parameters()) {
    // Every parameter whose ceiling is this row is one this value caps.
    if (capped.ceiling != row.id) continue;
    const int held = valueOf(v, capped.id, pending);
    // `held` includes settings earlier on the line, so lowering a capped slider before its maximum
    // passes. Only sliders the editor shows on this model count.
    if (value < held && editorShows(capped, s.deviceModel, s.altModel3))
      return std::string(row.name) + ": " + shownText(row, value) + " is below " + capped.name +
             " " + shownText(capped, held) + ", which the panel would lower without sending it; "
             "set " + capped.name + " first";
  }
  return "";
}

// The bypass and shelf state of each equalizer as the settings before the
// one being checked leave it.
struct EqSwitches {
  bool bypassed = false;
  bool shelf = false;
};

// The switch of `edit` kind (Bypass or Shelf) of an equalizer, if it has one.
const Param* switchOf(Eq eq, Edit edit) {
  // The first match is returned; nullptr when the equalizer has no such switch.
  for (const Param& r : parameters())
    if (r.edit == edit && r.eq == eq) return &r;
  return nullptr;
}

EqSwitches switchesOf(const UnitValues& v, Eq eq) {
  const Param* bypass = switchOf(eq, Edit::Bypass);
  const Param* shelf = switchOf(eq, Edit::Shelf);
  // An equalizer with no switch of a kind counts as not bypassed or not a shelf.
  return {bypass && v.position(bypass->id) != 0, shelf && v.position(shelf->id) != 0};
}

std::string checkBand(const Setting& s, const EqSwitches& sw) {
  const std::string& eqName = s.equalizer->name;
  const std::string prefix = eqName + "." + std::to_string(s.band) + ": ";
  if (sw.bypassed)
    return prefix + "the equalizer is bypassed, so a band edit would not reach the processor; "
                    "set " + switchOf(s.equalizer->eq, Edit::Bypass)->name + "=OFF first";
  // Only bands 0 and 1 turn into shelves, and only while the shelf switch is on.
  if (!sw.shelf || s.band > 1) return "";
  // Any Q given for a shelf band is refused, whatever its value.
  if (s.bandValues[kEntryQ])
    return prefix + "band " + std::to_string(s.band) +
           " is a shelf while LH-PASS is ON and has no Q to set";
  const std::optional<double> f = s.bandValues[kEntryFrequency];
  // A frequency exactly at kShelfSplitHz passes for both band 0 and band 1.
  if (f && s.band == 0 && *f > kShelfSplitHz)
    return prefix + "band 0 is the low shelf while LH-PASS is ON: at most 1000 Hz";
  if (f && s.band == 1 && *f < kShelfSplitHz)
    return prefix + "band 1 is the high shelf while LH-PASS is ON: at least 1000 Hz";
  return "";
}

}  // namespace

std::string checkValue(const UnitValues& v, const LinkState& s, const Param& row, int value,
                       const Pending* pending) {
  const std::string name = row.name;
  // The hidden-control check needs the connected model, so it is skipped when `pending` is null.
  if (pending && !editorShows(row, s.deviceModel, s.altModel3))
    return name + ": model " + modelName(s) + " has no such control (the editor hides it)";
  if (row.offWith) {
    const Param& list = param(*row.offWith);
    // The list's value comes from an earlier setting on the line if there is one, otherwise from
    // the stored position. Position 0 disables the slider, and the message names that first item.
    const bool on = pending && pending->count(list.name) ? pending->at(list.name) != 0
                                                         : v.position(list.id) != 0;
    if (!on)
      return name + ": the slider is disabled while " + list.name + " is " + list.items()[0] +
             "; choose another " + list.name + " first";
  }
  // `pending` is passed on as it is, so an unconnected check also narrows nothing in checkSlider.
  if (row.edit == Edit::Slider) return checkSlider(v, s, row, value, pending);
  // A value read from a file rather than typed may be anything.
  const auto [lo, hi] = operatorRange(row);
  if (value < lo || value > hi)
    return name + ": " + std::to_string(value) + " is out of range " + std::to_string(lo) + ".." +
           std::to_string(hi);
  return "";
}

std::string checkSettings(const UnitValues& v, const LinkState& state,
                          std::span<const Setting> settings, bool connected) {
  // Only Mic and Music are seeded; operator[] below gives any other equalizer default switches.
  std::map<Eq, EqSwitches> switches{{Eq::Mic, switchesOf(v, Eq::Mic)},
                                    {Eq::Music, switchesOf(v, Eq::Music)}};
  Pending pending;
  for (const Setting& s : settings) {
    // A reset neither is checked nor enters `pending`.
    if (s.reset) continue;  // the REST button may always be pressed
    if (s.equalizer) {
      // Band settings do not enter `pending`; only the switches affect them.
      if (std::string why = checkBand(s, switches[s.equalizer->eq]); !why.empty()) return why;
      continue;
    }
    const Pending* known = connected ? &pending : nullptr;
    if (std::string why = checkValue(v, state, *s.row, s.value, known); !why.empty()) return why;
    // The value is recorded only after it passed, so later settings see it. A parameter set twice
    // keeps the later value.
    pending[s.row->name] = s.value;
    // Updating the switches here lets a band setting later on the line see a bypass or shelf
    // turned on or off before it.
    if (s.row->edit == Edit::Bypass) switches[s.row->eq].bypassed = s.value != 0;
    if (s.row->edit == Edit::Shelf) switches[s.row->eq].shelf = s.value != 0;
  }
  return "";
}

}  // namespace kavel
