#pragma once
// A window connected to a simulated processor through its whole read-back,
// on the virtual clock.
#include <gtest/gtest.h>

#include "window/rig.h"
#include "sim/processor.h"
#include "support/simulated_line.h"

namespace kavel::testing {

struct Connected : Rig {
  explicit Connected(sim::Processor& unit) : Rig(false) {
    answerWith(port, clock, &unit);
    form.mnulianji.click();
    EXPECT_TRUE(clock.advanceUntil([this] { return state().isOnline; }, 20000));
  }
};

}  // namespace kavel::testing
