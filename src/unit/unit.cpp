#include "unit/unit.h"

#include "readback/block_fields.h"
#include "unit/edits.h"

namespace kavel {

Unit::Unit(SerialPort& port, Clock& clock) : session(port, clock, values) {
  session.decodeBlock = [this](int block) {
    for (const OutOfRange& field : decodeBlock(session.state, block, values, {}))
      outOfRange.emit(field);
  };
  connectBandChanges(values, session);
}

PortError Unit::open(int n) {
  session.port.setCommPort(n);
  session.port.applySettings(LinkSettings{});
  return session.port.open();
}

}  // namespace kavel
