#pragma once
// Setting values as a control would show them: its position or its text
// with the other kept, a button's caption or a list's entry with the
// position it stands for, a band's three values.
#include <algorithm>
#include <string>
#include <vector>

#include "device/unit_values.h"

namespace kavel::testing {

inline void setPosition(WritableValues& v, ParamId id, int position) {
  v.set(id, position, v.text(id));
}

inline void setText(WritableValues& v, ParamId id, const std::string& text) {
  v.set(id, v.position(id), text);
}

inline void setCaption(WritableValues& v, ParamId id, const std::string& text) {
  const Param& p = param(id);
  if (p.captions) return v.set(id, text == p.captions->on, text);
  const std::vector<std::string>& items = p.items();
  const auto it = std::find(items.begin(), items.end(), text);
  v.set(id, it == items.end() ? -1 : int(it - items.begin()), text);
}

inline void setBand(WritableValues& v, Eq eq, int band, const BandValues& b) {
  v.setBand(eq, band, BandPart::Freq, b.freq);
  v.setBand(eq, band, BandPart::Gain, b.gain);
  v.setBand(eq, band, BandPart::Q, b.q);
}

}  // namespace kavel::testing
