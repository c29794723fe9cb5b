#pragma once
// The unit's values: for each parameter the operator's value and the text
// that shows it, and the six equalizers' bands. The frames, the bulk import,
// the dump and the preset files read them; the read-back writes them. The
// window's binder answers from its controls; a program without a window
// holds a UnitStore.
#include <string>

#include "device/equalizers.h"
#include "device/parameters.h"

namespace kavel {

class UnitValues {
 public:
  virtual ~UnitValues() = default;
  // The operator's value: a slider's position, 0 or 1 for a switch, the key
  // shift -6..6, the index of a list's or a cycle's entry (-1 for none).
  virtual int position(ParamId id) const = 0;
  // What shows the value: a slider's or the key shift's box, a toggle's
  // caption, a list's entry; "ON" or "OFF" for a bypass and the check box,
  // whose captions never change.
  virtual std::string text(ParamId id) const = 0;
  // The bands of an equalizer; empty while they cannot be read.
  virtual const BandReader& bands(Eq eq) const = 0;
};

// The values as the read-back and the preset files write them.
class WritableValues : public UnitValues {
 public:
  // The operator's value and the text that shows it, written together.
  virtual void set(ParamId id, int position, const std::string& text) = 0;
  // One part of one band.
  virtual void setBand(Eq eq, int band, BandPart part, double value) = 0;
  // One part of one band as a preset file's line gives it; a file gives each
  // band's gain, Q and frequency in that order.
  virtual void loadBand(Eq eq, int band, BandPart part, double value) {
    setBand(eq, band, part, value);
  }
};

// The number the processor holds for the parameter, the one its command carries.
int wireValue(const UnitValues& values, const Param& p);

}  // namespace kavel
