#pragma once
// The simulated processor on an in-memory line: it answers what is written,
// each reply 2 ms later on the line's clock.
#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"

namespace kavel::testing {

// `processor` outlives the port's use of it; nullptr: nothing answers.
inline void answerWith(MemoryPort& port, const VirtualClock& clock, sim::Processor* processor) {
  port.responder = [&port, &clock, processor](const Bytes& bytes) {
    if (!processor) return;
    for (const sim::Exchange& ex : processor->receive(bytes, clock.nowMs() * 1000))
      if (!ex.reply.empty()) port.deliver(ex.reply, 2);
  };
}

}  // namespace kavel::testing
