#pragma once
// The rooms as the API shows them, in JSON: a room's summary, its values
// (the object `kavel dump --json` prints) and a change of its values as the
// live events carry it.
#include <optional>
#include <string>

#include "cli/cli_format.h"
#include "venue/room_snapshot.h"
#include "venue/value_changes.h"
#include "venue/venue_config.h"

namespace kavel::venue {

using cli::Json;

// {"name", "port", "state", "model", "message", "since", "progress", "drift"}:
// the model while online or busy and null otherwise, the message while
// offline after a failure, the progress while connecting or busy, `since`
// in ISO 8601, `drift` null when not known.
Json roomJson(const RoomConfig& config, const RoomSnapshot& room, std::optional<bool> drift);
// The room's values as `kavel dump --json` prints them.
Json valuesJson(const RoomSnapshot& room);

// {"parameters": {NAME: {"value", "text"}}, "equalizers": {NAME: [BAND, ...]},
// "curves": {NAME: CURVE}} with only the changed parameters the model has,
// the changed bands and the curves of their equalizers.
Json changesJson(const ValueChanges& changes, const UnitValues& values, const LinkState& state);

}  // namespace kavel::venue
