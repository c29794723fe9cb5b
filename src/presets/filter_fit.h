#pragma once
// Filters of a measurement placed on one equalizer of the connected
// processor, as an installer tunes it: the peaks on the bands in file
// order, the shelves on the shelf bands where the equalizer has them now,
// every value inside its band editor's range, and the bands no filter
// fills set flat (0 dB, frequency and Q kept), so the equalizer holds the
// measurement's correction and nothing older.
#include <span>
#include <string>
#include <vector>

#include "device/setting.h"
#include "presets/filter_file.h"
#include "device/equalizers.h"
#include "device/unit_values.h"
#include "link/link_state.h"

namespace kavel::eqimport {

struct EqTarget {
  const EqualizerSpec* row = nullptr;
  // Bands 0 and 1 are the low and high shelf now (LH-PASS ON).
  bool shelves = false;
  // The switch that makes them shelves on the connected model; empty where
  // there is none (the effect, center, surround and subwoofer equalizers,
  // and the microphone and music ones on models 3 and 3b).
  std::string shelfSwitch;
};
EqTarget targetOf(const UnitValues& values, const LinkState& state, Eq eq);

struct EqFit {
  // One per band, in band order: the values to type into its band editor.
  // A shelf band gets no Q, a band no filter fills only its gain of 0 dB.
  std::vector<Setting> bands;
  std::vector<Finding> findings;  // filters that found no band, values changed or left out
  int placed = 0;                 // filters that found a band
};
EqFit fitFilters(std::span<const Filter> filters, const EqTarget& target);

}  // namespace kavel::eqimport
