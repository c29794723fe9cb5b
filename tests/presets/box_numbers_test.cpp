// Frames and the bulk import take some values from the number a value box
// shows rather than from the slider. For every position of those sliders,
// the number its box shows must go out as the slider's own wire value.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "device/codecs.h"
#include "device/parameters.h"
#include "protocol/import_layout.h"
#include "protocol/catalogue.h"

namespace kavel {
namespace {

std::set<ParamId> readFromBoxes() {
  std::set<ParamId> out;
  for (const Command& c : commandCatalogue())
    if (c.value.kind == Payload::BoxNumber)
      for (const auto& id : c.params)
        if (id) out.insert(*id);
  for (const ImportRow& r : importLayout())
    if (r.source == ImportSource::Number) out.insert(r.id);
  return out;
}

TEST(BoxNumbers, EveryShownNumberGoesOutAsTheSlidersWireValue) {
  const std::set<ParamId> ids = readFromBoxes();
  ASSERT_FALSE(ids.empty());
  for (ParamId id : ids) {
    const Param& p = param(id);
    const Codec& c = p.codec;
    for (int pos = c.lo; pos <= c.hi; ++pos) {
      const double x = (leadingNumber(c.text(pos)) + c.add) * c.factor;
      EXPECT_EQ(roundHalfEven(x), c.wireOf(pos)) << p.name << " at " << pos;
    }
  }
}

}  // namespace
}  // namespace kavel
