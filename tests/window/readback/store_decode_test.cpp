// The read-back written into a UnitStore, with no window, leaves the values
// the window shows after the same blocks: every parameter's value and text,
// every band, and the same fields reported out of range. The blocks are
// random bytes, so clamps, lists that lack an entry and the shelf and
// bypass switches all meet values beyond their ranges.
#include <gtest/gtest.h>

#include <random>

#include "window/block_feed.h"
#include "cli/dump.h"
#include "device/unit_store.h"
#include "readback/block_fields.h"

namespace kavel {
namespace {

using testing::feedBlock;
using testing::randomBlock;
using testing::Rig;

struct Variant {
  const char* name;
  int model;
  bool altModel3;
};
const Variant kVariants[] = {{"model 1", 1, false}, {"model 2", 2, false},
                             {"model 3", 3, false}, {"model 3b", 3, true}};

TEST(StoreDecode, AStoreHoldsWhatTheWindowShowsAfterTheSameBlocks) {
  for (const Variant& v : kVariants) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(v.name) + " seed " + std::to_string(seed));
      Rig rig{false};
      rig.goOnline();
      rig.state().deviceModel = v.model;
      rig.state().altModel3 = v.altModel3;
      std::vector<std::string> windowReports, storeReports;
      rig.form.readBack.outOfRange.connect(
          [&](const OutOfRange& r) { windowReports.push_back(outOfRangeLine(r)); });

      UnitStore store;
      LinkState state;
      state.deviceModel = v.model;
      state.altModel3 = v.altModel3;
      std::mt19937 random(seed);
      // Two rounds: the second meets the values the first left.
      for (int round = 0; round < 2; ++round) {
        for (int block = 0x01; block <= 0x27; ++block) {
          const std::string reply = randomBlock(random, block);
          feedBlock(rig, reply);
          state.rxHex = reply;
          std::erase(state.rxHex, ' ');
          for (const OutOfRange& r : decodeBlock(state, block, store, {}))
            storeReports.push_back(outOfRangeLine(r));
        }
      }
      EXPECT_EQ(cli::dumpJson(store, state), cli::dumpJson(rig.form.values, rig.state()));
      EXPECT_EQ(cli::dumpText(store, state), cli::dumpText(rig.form.values, rig.state()));
      EXPECT_EQ(storeReports, windowReports);
    }
  }
}

}  // namespace
}  // namespace kavel
