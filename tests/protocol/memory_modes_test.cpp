// Storing to and recalling a memory mode on the session: the entries a store
// takes, its frame and its outcome, and a recall's read requests and its end.
#include "protocol/memory_modes.h"

#include <gtest/gtest.h>

#include "session_rig.h"

namespace kavel {
namespace {

using testing::hexBytes;
using testing::Processor;
using testing::SessionRig;

// memoryModeOf takes the whole number at the start of the entry, skipping spaces around it and
// ignoring letters after it (so "7abc" gives 7). It gives nullopt for numbers outside 1 to 10, for
// a fraction such as "2.5", for a sign, for letters and for an empty entry.
TEST(MemoryModeEntry, TheNumberAtItsStartFrom1To10) {
  const struct {
    const char* entry;
    std::optional<int> mode;
  } cases[] = {{"3", 3},          {"10", 10},           {" 7 ", 7},           {"7abc", 7},
               {"11", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt}, {"2.5", std::nullopt},
               {"abc", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(memoryModeOf(c.entry), c.mode) << '"' << c.entry << '"';
}

// The frame carries 0x12 and mode 7, parsed from " 7 ". The scripted processor answers 35 82 12
// 07, and the text "35821207" starts with the table's store code "358212". After 300 ms one Stored
// box has appeared and no timer runs.
TEST(MemoryModes, AStoreSendsItsModeAndReportsIt) {
  SessionRig rig;
  rig.goOnline();
  Processor processor;
  rig.attach(processor);
  ASSERT_TRUE(storeToMode(rig.session, " 7 "));
  rig.clock.advance(300);
  EXPECT_EQ(processor.frames, std::vector<Bytes>{hexBytes("A5 67 35 31 31 30 02 12 07")});
  ASSERT_EQ(rig.boxes().size(), 1u);
  EXPECT_EQ(rig.boxes()[0].event, LinkEvent::Stored);
  EXPECT_EQ(rig.boxes()[0].message, "当前数据已保存到模式7");
  EXPECT_FALSE(rig.anyTimer());
}

// The answer hook passes every frame that is not a 12-byte read request (0x10 at index 9) to the
// default acknowledgement. Each read is answered with 0x10 and its block number, whose text "10NN"
// picks that block's read-back entry. Equalizer sending stays off until RecallDone, which comes
// only after the end pause.
TEST(MemoryModes, ARecallReadsBlocks1To0x25WithTheEqualizersHeld) {
  SessionRig rig;
  rig.goOnline();
  Processor processor;
  std::vector<Bytes> requests;
  processor.answer = [&](const Bytes& frame) -> std::optional<Bytes> {
    if (frame.size() != 12 || frame[9] != 0x10) return std::nullopt;
    requests.push_back(frame);
    return Bytes{0x10, frame[10], 0x0A, 0x78, 0x00, 0x82, 0x0A, 0x78};
  };
  rig.attach(processor);
  std::vector<int> decoded;
  rig.session.decodeBlock = [&](int block) { decoded.push_back(block); };
  ASSERT_TRUE(recallMode(rig.session, 4));
  EXPECT_FALSE(rig.state().eqSendEnabled);
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return !rig.anyTimer() && requests.size() == 37u; }, 10000));
  rig.clock.advance(LinkSession::kEndPauseMs + 200);

  std::vector<int> blocks;
  for (int i = 0; i < 37; ++i) {
    // Byte 8 is the mode (4) and byte 10 the block, so block 5's request differs from block 1's
    // only at index 10.
    Bytes want = hexBytes("A5 67 35 31 31 30 05 11 04 10 01 08");
    want[10] = Byte(i + 1);
    EXPECT_EQ(requests.at(i), want) << i;
    blocks.push_back(i + 1);
  }
  EXPECT_EQ(decoded, blocks);
  ASSERT_FALSE(rig.outcomes.empty());
  EXPECT_EQ(rig.outcomes.back().event, LinkEvent::RecallDone);
  EXPECT_TRUE(rig.state().eqSendEnabled);
  EXPECT_TRUE(rig.boxes().empty());
}

// The rig never calls goOnline, so both calls return false and nothing is written.
TEST(MemoryModes, OfflineNothingIsSent) {
  SessionRig rig;
  EXPECT_FALSE(storeToMode(rig.session, "3"));
  EXPECT_FALSE(recallMode(rig.session, 3));
  rig.clock.advance(300);
  EXPECT_TRUE(rig.port.writes.empty());
}

}  // namespace
}  // namespace kavel
