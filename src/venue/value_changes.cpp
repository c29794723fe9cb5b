#include "venue/value_changes.h"

namespace kavel::venue {

namespace {

bool sameBand(const std::optional<BandValues>& a, const std::optional<BandValues>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->freq == b->freq && a->gain == b->gain && a->q == b->q && a->type == b->type &&
         a->on == b->on;
}

std::optional<BandValues> band(const UnitValues& v, Eq eq, int i) {
  const BandReader& read = v.bands(eq);
  return read ? read(i) : std::nullopt;
}

}  // namespace

ValueChanges changesBetween(const UnitValues& before, const UnitValues& after) {
  ValueChanges out;
  for (const Param& p : parameters())
    if (before.position(p.id) != after.position(p.id) || before.text(p.id) != after.text(p.id))
      out.parameters.push_back(p.id);
  for (int e = 0; e < kEqCount; ++e)
    for (int i = 0; i < bandCount(Eq(e)); ++i)
      if (!sameBand(band(before, Eq(e), i), band(after, Eq(e), i))) out.bands.push_back({Eq(e), i});
  return out;
}

}  // namespace kavel::venue
