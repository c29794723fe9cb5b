// The simulated processor's side of the line: any byte stream, cut at
// points and times the input chooses, through the session's faults, the
// parser and the handler. Every byte received is accounted for once, as a
// probe, a frame or skipped bytes, and whatever the stream made of the
// unit's parameters must still write out as a state file and read back the
// same.
#include <cstdint>
#include <unordered_set>

#include "fuzz_input.h"
#include "sim/session.h"
#include "sim/state_file.h"

namespace kavel {
namespace {

using fuzz::check;

constexpr int kMaxChunk = 255;
constexpr long long kStepUs = 100;  // a time byte moves up to 25.5 ms, past a stale frame
constexpr sim::Model kModels[] = {sim::Model::M1, sim::Model::M2, sim::Model::M3, sim::Model::M3b};

// The first byte: the model (bits 0-1) and the faults (bits 2-6).
sim::Faults faultsOf(Byte b) {
  sim::Faults f;
  f.garbage = b & 0x04;
  f.paced = b & 0x08;
  f.delayUs = b & 0x10 ? 3000 : 0;
  f.ignoreFirst = b & 0x20 ? 2 : 0;
  f.hangUpAfter = b & 0x40 ? 5 : 0;
  return f;
}

// A 64-bit FNV-1a digest of the model and every wire value of the unit.
class StateDigest {
 public:
  explicit StateDigest(const sim::Processor& unit) {
    add(int(unit.model()));
    add(unit.current());
    for (const sim::Store& mode : unit.modes()) add(mode);
  }
  std::uint64_t value() const { return h_; }

 private:
  void add(int v) {
    for (int i = 0; i < 4; ++i) h_ = (h_ ^ ((unsigned(v) >> (8 * i)) & 0xFF)) * 0x100000001B3ULL;
  }
  void add(const sim::Store& s) {
    for (int v : s.values) add(v);
    for (const auto& bands : s.bands)
      for (const sim::Band& b : bands) add(b.q), add(b.gain), add(b.freq);
  }
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

void checkStateRoundTrip(const sim::Processor& unit) {
  sim::SimState back;
  std::string error;
  check(sim::stateFromText(sim::stateToText(unit), back, error));
  check(back.model == unit.model());
  check(back.current == unit.current());
  check(back.modes == unit.modes());
}

// The round trip of a state depends on nothing else, and writing and reading
// the whole document costs many times what the stream itself does, while
// most inputs end in a state an earlier one has reached. So each distinct
// state is checked once per process, told apart by a 64-bit digest: among
// the 10^5 or so states of a long run, two sharing one is out of reach.
void checkNewStateRoundTrip(const sim::Processor& unit) {
  static std::unordered_set<std::uint64_t> checked;
  if (checked.insert(StateDigest(unit).value()).second) checkStateRoundTrip(unit);
}

}  // namespace
}  // namespace kavel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  fuzz::Input in(data, size);
  const Byte setup = in.byte();
  sim::Processor unit(kModels[setup % std::size(kModels)]);
  const sim::Faults faults = faultsOf(setup);
  sim::Session session(unit, faults);
  Bytes sent, accounted;
  long long nowUs = 0;
  bool changed = false;
  auto account = [&](const std::vector<sim::Exchange>& exchanges) {
    for (const sim::Exchange& ex : exchanges) {
      accounted.insert(accounted.end(), ex.request.begin(), ex.request.end());
      changed = changed || ex.changed;
    }
  };
  // Each record: a time byte, a length byte, then the chunk.
  while (!in.empty()) {
    nowUs += in.byte() * kStepUs;
    const Bytes chunk = in.bytes(in.byte() % (kMaxChunk + 1));
    sent.insert(sent.end(), chunk.begin(), chunk.end());
    account(session.receive(chunk, nowUs));
    session.takeDue(nowUs);
  }
  // A partial frame left over goes stale and is skipped as a whole.
  account(session.receive({}, nowUs + sim::FrameParser::kStaleUs + 1));
  if (faults.hangUpAfter == 0) check(accounted == sent);
  if (changed) checkNewStateRoundTrip(unit);
  return 0;
}
