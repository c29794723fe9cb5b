#pragma once
// A serial port that reports every chunk of bytes it writes and receives,
// with the link clock's time and what the bytes mean, to any number of
// listeners: the trace window, the kavel.link log, kavel --trace.
#include <functional>
#include <utility>
#include <vector>

#include "link/clock.h"
#include "link/serial_port.h"
#include "protocol/trace_text.h"

namespace kavel {

class TracedPort : public SerialPort {
 public:
  using Listener = std::function<void(const TraceEvent&)>;

  TracedPort(SerialPort& port, const Clock& clock);
  ~TracedPort() override;

  // Returns the handle that removes the listener again.
  int addListener(Listener listener);
  void removeListener(int handle);

  void setCommPort(int n) override { port_.setCommPort(n); }
  int commPort() const override { return port_.commPort(); }
  PortError open() override { return port_.open(); }
  void close() override { port_.close(); }
  bool isOpen() const override { return port_.isOpen(); }
  void applySettings(const LinkSettings& settings) override { port_.applySettings(settings); }
  void write(const Bytes& bytes) override;
  Bytes readAll() override;
  void discardInput() override { port_.discardInput(); }
  void discardOutput() override { port_.discardOutput(); }
  int commEvent() const override { return port_.commEvent(); }
  std::string deviceName(int n) const override { return port_.deviceName(n); }

 private:
  void report(TraceDirection direction, const Bytes& bytes);

  SerialPort& port_;
  const Clock& clock_;
  TraceDecoder decoder_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextHandle_ = 0;
};

}  // namespace kavel
