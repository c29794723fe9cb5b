#pragma once
// A window connected to a simulated processor through its whole read-back,
// on the virtual clock.
#include <gtest/gtest.h>

#include "window/rig.h"
#include "sim/processor.h"

namespace kavel::testing {

struct Connected : Rig {
  explicit Connected(sim::Processor& unit) : Rig(false) {
    port.responder = [this, &unit](const Bytes& bytes) {
      for (const sim::Exchange& ex : unit.receive(bytes, clock.nowMs() * 1000))
        if (!ex.reply.empty()) port.deliver(ex.reply, 2);
    };
    form.mnulianji.click();
    EXPECT_TRUE(clock.advanceUntil([this] { return state().isOnline; }, 20000));
  }
};

}  // namespace kavel::testing
