// A Unit (a session with its values as data, no window) against the
// simulated processor does what the editor's window does against another
// of the same model: the same bytes on the line for a connect, edits, a store
// and a recall, and the same values after each.
#include "unit/unit.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/dump.h"
#include "device/typed_values.h"
#include "panels/parameter_table.h"
#include "protocol/memory_modes.h"
#include "protocol/rig.h"
#include "sim/processor.h"
#include "unit/edits.h"
#include "window/mode_buttons.h"

namespace kavel {
namespace {

using testing::Rig;

// The simulated processor on a port's line.
void attach(MemoryPort& port, VirtualClock& clock, sim::Processor& processor) {
  port.responder = [&port, &clock, &processor](const Bytes& bytes) {
    for (const sim::Exchange& ex : processor.receive(bytes, clock.nowMs() * 1000))
      if (!ex.reply.empty()) port.deliver(ex.reply, 2);
  };
}

std::vector<Bytes> written(const MemoryPort& port) {
  std::vector<Bytes> out;
  for (const MemoryPort::Write& w : port.writes) out.push_back(w.bytes);
  return out;
}

struct Pair {
  explicit Pair(sim::Model model) : windowSim(model), unitSim(model), unitPort(unitClock) {
    attach(rig.port, rig.clock, windowSim);
    unitPort.setAvailable({1});
    EXPECT_FALSE(unit.open(1));
    attach(unitPort, unitClock, unitSim);
  }
  // Both clocks run `ms` further.
  void advance(long long ms) {
    rig.clock.advance(ms);
    unitClock.advance(ms);
  }
  void expectTheSame(const std::string& after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(written(unitPort), written(rig.port));
    EXPECT_EQ(cli::dumpJson(unit.values, unit.session.state),
              cli::dumpJson(rig.form.values, rig.state()));
    EXPECT_EQ(unitSim.current().values, windowSim.current().values);
  }

  Rig rig{false};
  sim::Processor windowSim, unitSim;
  VirtualClock unitClock;
  MemoryPort unitPort;
  Unit unit{unitPort, unitClock};
};

TEST(Unit, ConnectsEditsStoresAndRecallsAsTheWindowDoes) {
  for (sim::Model model : {sim::Model::M1, sim::Model::M2, sim::Model::M3, sim::Model::M3b}) {
    SCOPED_TRACE(sim::modelInfo(model).name);
    Pair p(model);

    p.rig.form.mnulianji.click();
    p.unit.session.handshake.connect();
    ASSERT_TRUE(p.rig.clock.advanceUntil([&] { return p.rig.form.online(); }, 20000));
    ASSERT_TRUE(p.unitClock.advanceUntil([&] { return p.unit.session.online(); }, 20000));
    p.expectTheSame("the connect");

    std::mt19937 random(int(model) + 7);
    const LinkState& s = p.unit.session.state;
    for (int edit = 0; edit < 40; ++edit) {
      const Param& row = parameters()[random() % parameters().size()];
      if (!isFilled(row, s) || !editorShows(row, s.deviceModel, s.altModel3)) continue;
      if (row.edit == Edit::Cycle) continue;  // stepped through by its clicks
      const auto [lo, hi] = operatorRange(row);
      const int value = lo + int(random() % unsigned(hi - lo + 1));
      if (operate(p.rig.form, row, value)) editParameter(p.unit.values, p.unit.session, row.id, value);
      p.advance(600);
    }
    p.expectTheSame("the edits");

    storeToMode(p.rig.form.session, "4");
    storeToMode(p.unit.session, "4");
    p.advance(1500);
    EXPECT_EQ(p.unitSim.modes()[3].values, p.windowSim.modes()[3].values);
    bool recalled = false;
    p.unit.session.outcome.connect([&recalled](const LinkOutcome& o) {
      if (o.event == LinkEvent::RecallDone) recalled = true;
    });
    recallDeviceMode(p.rig.form, 1);  // mode 2
    recallMode(p.unit.session, 2);
    p.advance(15000);
    EXPECT_TRUE(recalled);
    p.expectTheSame("the recall");
  }
}

}  // namespace
}  // namespace kavel
