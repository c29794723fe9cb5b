// A room against the venue's standard preset: the settings it holds
// otherwise, worded as kavel diff words them; settings only one layout
// carries are no drift.
#include "venue/drift.h"

#include <gtest/gtest.h>

#include "device/unit_store.h"
#include "presets/preset_lines.h"

namespace kavel::venue {
namespace {

LinkState model(int deviceModel, bool alt = false) {
  LinkState s;
  s.deviceModel = deviceModel;
  s.altModel3 = alt;
  return s;
}

TEST(Drift, TheSettingsARoomHoldsOtherwise) {
  UnitStore standardValues;
  const PresetSnapshot standard = takeSnapshot(standardValues, model(1));
  UnitStore room = standardValues;
  EXPECT_TRUE(drift(standard, room, model(1)).empty());
  room.setBand(Eq::Mic, 3, BandPart::Gain, -3.5);
  room.set(ParamId::MicHighPass, room.position(ParamId::MicHighPass), "150HZ");
  EXPECT_EQ(drift(standard, room, model(1)),
            (std::vector<std::string>{"micEqBand band 3 gain: 0 -> -3.5",
                                      "micHighPass text: \"20\" -> \"150HZ\""}));
}

TEST(Drift, FieldsOnlyOneLayoutCarriesAreNoDrift) {
  UnitStore values;
  const PresetSnapshot full = takeSnapshot(values, model(1));
  EXPECT_TRUE(drift(full, values, model(3, true)).empty());
  const PresetSnapshot noFilter = takeSnapshot(values, model(3, true));
  EXPECT_TRUE(drift(noFilter, values, model(1)).empty());
}

}  // namespace
}  // namespace kavel::venue
