#pragma once
// The unit's values as the window's controls hold them, reached through the
// binding table. Writing a value shows it the way the processor's report of
// it is shown: a slider moves and its box takes the text, a shelf or bypass
// switch turns its equalizer with it, a list frees or holds its sliders, and
// a band part goes through its editor's change handling, as an edit would;
// a band part from a preset file goes to the graph, as a file's load takes
// it. Nothing is clicked and nothing is sent.
#include "device/unit_values.h"

namespace kavel {

class Form1;

class BoundValues final : public WritableValues {
 public:
  explicit BoundValues(Form1& form) : form_(form) {}
  int position(ParamId id) const override;
  std::string text(ParamId id) const override;
  const BandReader& bands(Eq eq) const override;
  void set(ParamId id, int position, const std::string& text) override;
  void setBand(Eq eq, int band, BandPart part, double value) override;
  void loadBand(Eq eq, int band, BandPart part, double value) override;

 private:
  bool switchedOn(const Param& p) const;

  Form1& form_;
};

}  // namespace kavel
