#pragma once
// The unit's values as data, for a program without a window: what the
// read-back found and what edits have changed since. The store keeps the
// equalizers' own rules: a band's button is on while its gain is not 0, and
// a shelf mode makes bands 0 and 1 of its equalizer the low and high shelf.
// A band takes the frequency written, as a band editor set from a preset
// file does; the read-back keeps a band within its equalizer's range. A copy
// has no listeners.
#include <array>
#include <vector>

#include "controls/signal.h"
#include "device/unit_values.h"

namespace kavel {

class UnitStore final : public WritableValues {
 public:
  // Every parameter at the start of its range, every band flat; the
  // read-back fills the store before anything reads it.
  UnitStore();
  UnitStore(const UnitStore& other);
  UnitStore& operator=(const UnitStore& other);

  int position(ParamId id) const override;
  std::string text(ParamId id) const override;
  const BandReader& bands(Eq eq) const override;
  void set(ParamId id, int position, const std::string& text) override;
  void setBand(Eq eq, int band, BandPart part, double value) override;

  // A band was written: its equalizer and its index. The unit's session
  // runs its band handling on it, as the window's graphs do.
  Signal<Eq, int> bandWritten;

 private:
  struct Value {
    int position = 0;
    std::string text;
  };
  void makeReaders();

  std::array<Value, kParamCount> values_;
  std::array<std::vector<BandValues>, kEqCount> bands_;
  std::array<BandReader, kEqCount> readers_;  // read bands_ of this store
};

}  // namespace kavel
