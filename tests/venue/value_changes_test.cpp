// What changed between two readings of a unit's values: only the parameters
// and bands that differ, in registry order.
#include "venue/value_changes.h"

#include <gtest/gtest.h>

#include "device/unit_store.h"

namespace kavel::venue {
namespace {

TEST(ValueChanges, OnlyWhatDiffers) {
  UnitStore before;
  UnitStore after = before;
  EXPECT_TRUE(changesBetween(before, after).empty());
  after.set(ParamId::MusicVolume, 30, "30");
  after.set(ParamId::MicHighPass, before.position(ParamId::MicHighPass), "another text");
  after.setBand(Eq::Sub, 4, BandPart::Gain, 3.5);
  after.setBand(Eq::Mic, 0, BandPart::Q, 2);
  const ValueChanges c = changesBetween(before, after);
  EXPECT_EQ(c.parameters, (std::vector<ParamId>{ParamId::MicHighPass, ParamId::MusicVolume}));
  EXPECT_EQ(c.bands, (std::vector<std::pair<Eq, int>>{{Eq::Mic, 0}, {Eq::Sub, 4}}));
}

}  // namespace
}  // namespace kavel::venue
