#pragma once
// What the frames and the bulk import read of the unit's values: for each
// parameter its slider position, the text that shows it (a value box, a
// button's caption, a list's entry) and, for the equalizers, their bands.
// The window's binder answers from its controls; a program without a
// window answers from values it holds.
#include <string>

#include "device/equalizers.h"
#include "device/parameters.h"

namespace kavel {

class UnitValues {
 public:
  virtual ~UnitValues() = default;
  // A slider's position.
  virtual int position(ParamId id) const = 0;
  // What shows the value: a slider's or the key shift's box, a toggle's
  // caption, a list's entry.
  virtual std::string text(ParamId id) const = 0;
  // The bands of an equalizer; empty while they cannot be read.
  virtual const BandReader& bands(Eq eq) const = 0;
};

}  // namespace kavel
