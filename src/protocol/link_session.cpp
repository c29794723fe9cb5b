#include "protocol/link_session.h"

#include "protocol/bulk_import.h"

namespace kavel {

bool LinkOutcome::failure() const {
  switch (event) {
    case LinkEvent::ConnectFailed:
    case LinkEvent::OfflineFailed:
    case LinkEvent::UnsupportedDevice:
    case LinkEvent::TimedOut:
    case LinkEvent::ImportTimedOut:
    case LinkEvent::InvalidValue:
    case LinkEvent::UnexpectedReply: return true;
    default: return false;
  }
}

LinkSession::LinkSession(SerialPort& port, Clock& clock, const UnitValues& values)
    : port(port), clock(clock), values(values) {
  sender.bulkImportTick = [this] { kavel::bulkImportTick(*this); };
}

}  // namespace kavel
