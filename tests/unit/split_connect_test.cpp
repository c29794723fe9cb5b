// A connect whose every reply reaches the unit in two pieces reads back what
// an unbroken one reads. A block is decoded as soon as its code (0x10, its
// number) has come, so only a split after its first byte leaves it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"
#include "unit/unit.h"

namespace kavel {
namespace {

// A Unit that connects to `processor`, each reply reaching it in two pieces
// `gapMs` apart, split after `firstBytes` bytes (0: unbroken).
struct Connected {
  Connected(sim::Processor& processor, std::size_t firstBytes, int gapMs) : port(clock) {
    port.setAvailable({1});
    EXPECT_FALSE(unit.open(1));
    port.responder = [this, &processor, firstBytes, gapMs](const Bytes& bytes) {
      for (const sim::Exchange& ex : processor.receive(bytes, clock.nowMs() * 1000)) {
        const std::size_t cut = std::min(firstBytes, ex.reply.size());
        if (cut > 0) port.deliver(Bytes(ex.reply.begin(), ex.reply.begin() + cut), 2);
        if (cut < ex.reply.size()) port.deliver(Bytes(ex.reply.begin() + cut, ex.reply.end()), 2 + gapMs);
      }
    };
    unit.session().outcome.connect([this](const LinkOutcome& o) {
      if (o.failure()) failures.push_back(o.message);
    });
    unit.session().handshake.connect();
    online = clock.advanceUntil(
        [this] { return unit.session().online() && !unit.session().timers.anyEnabled(); }, 60000);
  }
  VirtualClock clock;
  MemoryPort port;
  Unit unit{port, clock};
  std::vector<std::string> failures;
  bool online = false;
};

// Every parameter's value and text and every band, as one line each.
std::vector<std::string> lines(const UnitValues& v) {
  std::vector<std::string> out;
  for (int i = 0; i < kParamCount; ++i) {
    const Param& p = param(ParamId(i));
    out.push_back(std::string(p.name) + " " + std::to_string(v.position(p.id)) + " " + v.text(p.id));
  }
  for (int e = 0; e < kEqCount; ++e) {
    for (int band = 0; band < bandCount(Eq(e)); ++band) {
      const BandValues b = *v.bands(Eq(e))(band);
      out.push_back(std::to_string(e) + "/" + std::to_string(band) + " " + std::to_string(b.freq) +
                    " " + std::to_string(b.gain) + " " + std::to_string(b.q) + " " +
                    std::to_string(b.type) + " " + std::to_string(b.on));
    }
  }
  return out;
}

sim::Store tuned() {
  sim::Store s = sim::Store::factory();
  s[sim::micHighPass] = 33;
  s[sim::musicToLr] = 11;
  s[sim::reverbTime] = 25;
  s[sim::surroundDelay] = 150;
  s.band(sim::micEq, 12) = {3, 240, sim::frequencyCode(16000)};
  s.band(sim::subEq, 1) = {25, 111, sim::frequencyCode(63)};
  return s;
}

TEST(SplitConnect, ReadsWhatAnUnbrokenOneReads) {
  for (sim::Model model : {sim::Model::M1, sim::Model::M2, sim::Model::M3, sim::Model::M3b}) {
    SCOPED_TRACE(int(model));
    sim::Processor plain(model, tuned());
    Connected reference(plain, 0, 0);
    ASSERT_TRUE(reference.online);
    sim::Processor processor(model, tuned());
    Connected split(processor, 1, 15);
    ASSERT_TRUE(split.online) << ::testing::PrintToString(split.failures);
    EXPECT_TRUE(split.failures.empty());
    EXPECT_EQ(lines(split.unit.values()), lines(reference.unit.values()));
  }
}

}  // namespace
}  // namespace kavel
