#pragma once
// The editor's window and a Unit side by side, each online to its own
// processor of one model, filled by the same random read-back: what a test
// does to both must leave them alike.
#include <random>
#include <string>

#include "protocol/device_models.h"
#include "window/block_feed.h"
#include "readback/block_fields.h"
#include "unit/unit.h"

namespace kavel::testing {

inline void putOnline(LinkSession& session, const DeviceModel& m) {
  session.setLinked(true);
  session.state.isOnline = true;
  session.state.probeFrame = m.probe;
  session.state.deviceModel = m.deviceModel;
  session.state.altModel3 = m.altModel3;
}

// A Unit online to a processor that answers its probe and acknowledges
// every frame; `frames` holds the frames it wrote.
struct Headless {
  explicit Headless(const DeviceModel& m) : port(clock) {
    port.setAvailable({1});
    EXPECT_FALSE(unit.open(1));
    port.responder = [this, m](const Bytes& b) {
      if (b.size() == 1 && b[0] == m.probe) port.deliver(hexBytes(m.reply), 2);
      if (b.size() < 9) return;
      frames.push_back(b);
      port.deliver({0x35, 0x82, b[7], b[8]}, 2);
    };
    putOnline(unit.session(), m);
  }
  VirtualClock clock;
  MemoryPort port;
  Unit unit{port, clock};
  WritableValues& store = unit.values();
  LinkSession& session = unit.session();
  std::vector<Bytes> frames;
};

// The window online to `processor`, set up as model `m`.
inline void putOnline(Rig& rig, Processor& processor, const DeviceModel& m) {
  processor.probe = m.probe;
  processor.probeReply = hexBytes(m.reply);
  rig.attach(processor);
  rig.goOnline();
  putOnline(rig.form.session, m);
}

// Every block 0x01 to 0x27 with random field bytes, read back by both.
template <typename Random>
void readBackRandomly(Rig& rig, Headless& h, Random& random) {
  for (int block = 0x01; block <= 0x27; ++block) {
    const std::string reply = randomBlock(random, block);
    feedBlock(rig, reply);
    h.session.state.rxHex = reply;
    std::erase(h.session.state.rxHex, ' ');
    decodeBlock(h.session.state, block, h.store, {});
  }
  rig.state().commandKind = 0;
}

}  // namespace kavel::testing
