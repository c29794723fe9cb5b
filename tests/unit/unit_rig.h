#pragma once
// A Unit connected to a simulated processor through its whole read-back,
// on the virtual clock, that runs steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"
#include "support/simulated_line.h"
#include "unit/step_run.h"
#include "unit/unit.h"

namespace kavel::testing {

struct ConnectedUnit {
  explicit ConnectedUnit(sim::Processor& processor) : port(clock) {
    port.setAvailable({1});
    EXPECT_FALSE(unit.open(1));
    answerWith(port, clock, &processor);
    unit.session().outcome.connect([this](const LinkOutcome& o) {
      if (boxIcon(o.event)) boxes.push_back(o.message);
    });
    unit.session().handshake.connect();
    EXPECT_TRUE(clock.advanceUntil([this] { return unit.session().online(); }, 20000));
  }
  // Runs the steps to their end; the outcome.
  StepRun::Outcome run(std::vector<Step> steps) {
    steps_.start(std::move(steps));
    EXPECT_TRUE(clock.advanceUntil([this] { return !steps_.running(); }, 600000));
    return steps_.outcome();
  }
  LinkSession& session() { return unit.session(); }

  VirtualClock clock;
  MemoryPort port;
  Unit unit{port, clock};
  // The messages of the outcomes the window would have shown in a box.
  std::vector<std::string> boxes;
  StepRun steps_{unit};
};

}  // namespace kavel::testing
