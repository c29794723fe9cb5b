#include "protocol/traced_port.h"

namespace kavel {

TracedPort::TracedPort(SerialPort& port, const Clock& clock) : port_(port), clock_(clock) {
  port_.onComm = [this] {
    if (onComm) onComm();
  };
}

// The port may outlive its tracer: its notification no longer reaches it.
TracedPort::~TracedPort() { port_.onComm = nullptr; }

int TracedPort::addListener(Listener listener) {
  listeners_.emplace_back(nextHandle_, std::move(listener));
  return nextHandle_++;
}

void TracedPort::removeListener(int handle) {
  std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

void TracedPort::write(const Bytes& bytes) {
  report(TraceDirection::Sent, bytes);
  port_.write(bytes);
}

Bytes TracedPort::readAll() {
  Bytes bytes = port_.readAll();
  if (!bytes.empty()) report(TraceDirection::Received, bytes);
  return bytes;
}

void TracedPort::report(TraceDirection direction, const Bytes& bytes) {
  const TraceEvent event{clock_.nowMs(), direction, bytes, decoder_.decode(direction, bytes)};
  // A copy: a listener may add or remove listeners while it is told.
  const auto listeners = listeners_;
  for (const auto& [handle, listener] : listeners) listener(event);
}

}  // namespace kavel
