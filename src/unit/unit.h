#pragma once
// A processor with no window: the link session on a port and a clock, the
// unit's values as data, the read-back decoded into them and the bands'
// handling run on every band written. A program that drives processors
// without the editor's window holds one per processor and edits it through
// the unit's rules (edits.h) after checking the settings (setting_checks.h).
#include "controls/signal.h"
#include "device/unit_store.h"
#include "link/serial_port.h"
#include "protocol/link_session.h"
#include "readback/out_of_range.h"

namespace kavel {

class Unit {
 public:
  Unit(SerialPort& port, Clock& clock);
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // Opens port `n` with the link's settings; what the port said when it
  // could not be opened.
  PortError open(int n);

  UnitStore values;
  LinkSession session;
  // A field of a block just read held a value its parameter cannot (a
  // damaged block): the values hold the nearest they can.
  Signal<const OutOfRange&> outOfRange;
};

}  // namespace kavel
