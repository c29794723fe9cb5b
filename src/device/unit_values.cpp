#include "device/unit_values.h"

#include "device/display_texts.h"

namespace kavel {

int wireValue(const UnitValues& values, const Param& p) {
  const int position = values.position(p.id);
  switch (p.edit) {
    case Edit::Slider: return p.codec.wireOf(position);
    // The processor keeps the shift plus 6, as the key-shift command sends it.
    case Edit::KeyShift: return position + 6;
    case Edit::List: return position;
    // The music input is the only cycle.
    case Edit::Cycle: return musicInputByte(values.text(p.id)).value_or(kSwitchOff);
    default: return position != 0 ? kSwitchOn : kSwitchOff;
  }
}

}  // namespace kavel
