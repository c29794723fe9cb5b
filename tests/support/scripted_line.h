#pragma once
// An in-memory serial line on a virtual clock, with the processor's side
// scripted by the test: what every rig of the link's tests stands on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/bytes.h"
#include "link/memory_port.h"
#include "link/virtual_clock.h"

namespace kavel::testing {

// The processor's side of the line, as a test scripts it.
struct Processor {
  // The probe byte it answers and its answer; an empty answer means silence.
  Byte probe = 0xAF;
  Bytes probeReply{0x5A, 0x7F};
  // Answers every command frame with 0x35 0x82 group code, when set.
  bool acknowledge = true;
  // Acknowledges only from this transmission of a frame on (1 = the first).
  int acknowledgeFrom = 1;
  int delayMs = 2;
  // Overrides the answer to a frame; nullopt means the default.
  std::function<std::optional<Bytes>(const Bytes& frame)> answer;

  std::vector<Bytes> frames;  // frames received, in order
};

// Port 1, open, on the test's own clock.
struct ScriptedLine {
  ScriptedLine() : port(clock) {
    port.setAvailable({1});
    port.setCommPort(1);
    port.open();
  }

  // Puts `p` on the line: it answers what the editor writes.
  void attach(Processor& p) {
    port.responder = [this, &p](const Bytes& bytes) {
      if (bytes.size() == 1) {
        if (bytes[0] == p.probe && !p.probeReply.empty()) port.deliver(p.probeReply, p.delayMs);
        return;
      }
      p.frames.push_back(bytes);
      if (p.answer) {
        if (auto a = p.answer(bytes)) {
          if (!a->empty()) port.deliver(*a, p.delayMs);
          return;
        }
      }
      if (!p.acknowledge || int(p.frames.size()) < p.acknowledgeFrom || bytes.size() < 9) return;
      port.deliver({0x35, 0x82, bytes[7], bytes[8]}, p.delayMs);
    };
  }

  // Every byte array written so far, and only the probes / only the frames.
  std::vector<Bytes> written() const {
    std::vector<Bytes> out;
    for (const auto& w : port.writes) out.push_back(w.bytes);
    return out;
  }
  std::vector<Bytes> framesWritten() const {
    std::vector<Bytes> out;
    for (const auto& w : port.writes)
      if (w.bytes.size() > 1) out.push_back(w.bytes);
    return out;
  }
  Bytes probesWritten() const {
    Bytes out;
    for (const auto& w : port.writes)
      if (w.bytes.size() == 1) out.push_back(w.bytes[0]);
    return out;
  }

  VirtualClock clock;
  MemoryPort port;
};

// "A5 67 35 31 31 30 04 02 02 50 54" as bytes.
inline Bytes hexBytes(const std::string& text) {
  Bytes out;
  std::string digits;
  for (char c : text)
    if (c != ' ') digits.push_back(c);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(Byte(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

}  // namespace kavel::testing
