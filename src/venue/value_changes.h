#pragma once
// What changed between two readings of a unit's values: the parameters whose
// value or text differs and the bands that differ in any part, in registry
// order. The live events carry only these.
#include <utility>
#include <vector>

#include "device/unit_values.h"

namespace kavel::venue {

// What made the values change: the connect's read-back (the first, or
// after the room came back), a re-read of an idle room (a change at the
// processor's front panel), an edit, or a long operation (a recall ...).
enum class ChangeCause { Connect, Reread, Edit, Operation };
// "connect", "reread", "edit", "operation", as the live events name them.
const char* causeName(ChangeCause cause);

struct ValueChanges {
  ChangeCause cause = ChangeCause::Edit;
  std::vector<ParamId> parameters;
  std::vector<std::pair<Eq, int>> bands;
  bool empty() const { return parameters.empty() && bands.empty(); }
  bool operator==(const ValueChanges&) const = default;
};

ValueChanges changesBetween(const UnitValues& before, const UnitValues& after,
                            ChangeCause cause = ChangeCause::Edit);

}  // namespace kavel::venue
