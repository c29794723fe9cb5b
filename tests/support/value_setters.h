#pragma once
// Setting values as a control would show them: its position or its text
// with the other kept, a button's caption or a list's entry with the
// position it stands for, a band's three values.
#include <string>

#include "device/unit_values.h"

namespace kavel::testing {

inline void setPosition(WritableValues& v, ParamId id, int position) {
  v.set(id, position, v.text(id));
}

inline void setText(WritableValues& v, ParamId id, const std::string& text) {
  v.set(id, v.position(id), text);
}

inline void setCaption(WritableValues& v, ParamId id, const std::string& text) {
  v.set(id, captionPosition(param(id), text), text);
}

inline void setBand(WritableValues& v, Eq eq, int band, const BandValues& b) {
  v.setBand(eq, band, BandPart::Freq, b.freq);
  v.setBand(eq, band, BandPart::Gain, b.gain);
  v.setBand(eq, band, BandPart::Q, b.q);
}

}  // namespace kavel::testing
