#pragma once
// What changed between two readings of a unit's values: the parameters whose
// value or text differs and the bands that differ in any part, in registry
// order. The live events carry only these.
#include <utility>
#include <vector>

#include "device/unit_values.h"

namespace kavel::venue {

struct ValueChanges {
  std::vector<ParamId> parameters;
  std::vector<std::pair<Eq, int>> bands;
  bool empty() const { return parameters.empty() && bands.empty(); }
  bool operator==(const ValueChanges&) const = default;
};

ValueChanges changesBetween(const UnitValues& before, const UnitValues& after);

}  // namespace kavel::venue
