// An equalizer's curve as a browser gets it: the editor's plot, one point
// per column, from 10 Hz to the graph's right edge.
#include "venue/eq_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "device/unit_store.h"

namespace kavel::venue {
namespace {

// The column of a curve nearest `hz`, on its log axis.
std::size_t columnOf(const Json& curve, double hz) {
  const double first = std::log10(curve["hz"][0].get<double>()), last = std::log10(curve["hz"][1].get<double>());
  return std::size_t(std::lround((std::log10(hz) - first) / (last - first) * double(curve["db"].size() - 1)));
}

TEST(EqCurves, SpanTheEditorsGraphAtItsSize) {
  const UnitStore flat;
  struct Case {
    Eq eq;
    double lastHz;
    std::size_t columns;  // the plot's width (the control's less 42) and one
  };
  const Case cases[] = {{Eq::Mic, 30000, 627}, {Eq::Center, 30000, 399}, {Eq::Sub, 600.5, 627}};
  for (const Case& c : cases) {
    const Json curve = curveJson(flat, c.eq);
    EXPECT_EQ(curve["hz"], Json({10, c.lastHz}));
    ASSERT_EQ(curve["db"].size(), c.columns);
    EXPECT_TRUE(std::all_of(curve["db"].begin(), curve["db"].end(), [](const Json& g) { return g == 0; }));
  }
}

TEST(EqCurves, ABandLiftsTheCurveAroundItsFrequency) {
  UnitStore values;
  values.setBand(Eq::Effect, 3, BandPart::Freq, 1000);
  values.setBand(Eq::Effect, 3, BandPart::Gain, 6);
  values.setBand(Eq::Effect, 3, BandPart::Q, 2);
  const Json curve = curveJson(values, Eq::Effect);
  const std::vector<double> db = curve["db"];
  const double peak = *std::max_element(db.begin(), db.end());
  EXPECT_NEAR(peak, 6, 0.2) << "the curve is drawn in whole pixels of a 139-pixel plot";
  // The top is flat over a few columns, in whole pixels, around 1 kHz.
  const std::size_t from = std::find(db.begin(), db.end(), peak) - db.begin();
  const std::size_t to = db.rend() - std::find(db.rbegin(), db.rend(), peak) - 1;
  EXPECT_LE(from, columnOf(curve, 1000));
  EXPECT_GE(to, columnOf(curve, 1000));
  EXPECT_EQ(db[columnOf(curve, 20)], 0);
  EXPECT_EQ(db[columnOf(curve, 20000)], 0);
}

}  // namespace
}  // namespace kavel::venue
