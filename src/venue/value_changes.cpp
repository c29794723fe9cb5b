/*
 * Compares two readings of a unit's values, parameter by parameter and band by band, and lists
 * what differs in registry order, tagged with why the second reading was taken.
 */
#include "venue/value_changes.h"

namespace kavel::venue {

namespace {

// An equalizer with no band reader gives nullopt for every band, so a band readable in only one of
// the two readings counts as changed.
std::optional<BandValues> band(const UnitValues& v, Eq eq, int i) {
  const BandReader& read = v.bands(eq);
  return read ? read(i) : std::nullopt;
}

}  // namespace

const char* causeName(ChangeCause cause) {
  switch (cause) {
    case ChangeCause::Connect: return "connect";
    case ChangeCause::Reread: return "reread";
    case ChangeCause::Edit: return "edit";
    case ChangeCause::Operation: return "operation";
  }
  // Reached only for a value outside the four named causes, which is then reported as "edit".
  return "edit";
}

ValueChanges changesBetween(const UnitValues& before, const UnitValues& after, ChangeCause cause) {
  ValueChanges out;
  out.cause = cause;
  for (const Param& p : parameters())
    if (before.position(p.id) != after.position(p.id) || before.text(p.id) != after.text(p.id))
      out.parameters.push_back(p.id);
  for (int e = 0; e < kEqCount; ++e)
    for (int i = 0; i < bandCount(Eq(e)); ++i)
      if (band(before, Eq(e), i) != band(after, Eq(e), i)) out.bands.push_back({Eq(e), i});
  return out;
}

}  // namespace kavel::venue
