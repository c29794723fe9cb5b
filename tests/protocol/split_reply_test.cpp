// Replies that cross the 10 ms receive window: the part received waits for
// its rest when it begins a reply the link expects.
#include <gtest/gtest.h>

#include "protocol/reply_table.h"
#include "session_rig.h"

namespace kavel {
namespace {

using Rig = testing::SessionRig;

const char* const kCommError = "通信发生异常!";

struct Piece {
  Bytes bytes;
  int atMs;
};

struct SplitCase {
  const char* what;
  Integer kind;
  std::vector<Piece> pieces;
  bool retired;  // the command's timer stopped without a message
  int errors;    // communication errors shown
};

// Model 1, command kind 2 (a mic band: acknowledged by 35 82 02 01) pending.
const SplitCase kSplits[] = {
    {"acknowledgement in two halves", 2, {{{0x35, 0x82}, 0}, {{0x02, 0x01}, 15}}, true, 0},
    {"acknowledgement one byte at a time", 2,
     {{{0x35}, 0}, {{0x82}, 15}, {{0x02}, 30}, {{0x01}, 45}}, true, 0},
    {"a rest that makes another kind's reply", 2, {{{0x35, 0x82}, 0}, {{0x02, 0x0C}, 15}}, false, 1},
    {"a stray byte, then the whole reply", 2, {{{0x35}, 0}, {{0x35, 0x82, 0x02, 0x01}, 15}}, true, 0},
    {"probe reply in two halves", 1, {{{0x5A}, 0}, {{0x7F}, 15}}, false, 0},
    {"a start that begins no reply, then garbage", 2, {{{0x00, 0x35}, 0}, {{0x82, 0x02, 0x01}, 15}},
     false, 2},
};

TEST(SplitReply, WaitsForTheRestOfAReplyItExpects) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.goOnline();
    rig.state().commandKind = c.kind;
    rig.timers().timer2->setEnabled(true);
    for (const Piece& p : c.pieces) rig.port.deliver(p.bytes, p.atMs);
    rig.clock.advance(c.pieces.back().atMs + 11);
    EXPECT_EQ(rig.messages(), std::vector<std::string>(c.errors, kCommError));
    EXPECT_EQ(!rig.timers().timer2->enabled() && c.errors == 0, c.retired);
  }
}

TEST(SplitReply, APartialReplyIsKeptUntilItsRestComes) {
  Rig rig;
  rig.goOnline();
  rig.state().commandKind = 2;
  rig.timers().timer2->setEnabled(true);
  rig.port.deliver({0x35, 0x82});
  rig.clock.advance(11);
  EXPECT_EQ(rig.state().rxHex, "3582");
  EXPECT_EQ(rig.port.inputDiscards, 0);
  EXPECT_TRUE(rig.outcomes.empty());
}

}  // namespace
}  // namespace kavel
