#pragma once
// An equalizer's summed response as the editor's graph draws it: the
// editor's own arithmetic at the graph's size on its panel, one point per
// column of the plot, so a browser can draw at any size what the editor
// shows.
#include "cli/cli_format.h"
#include "device/unit_values.h"

namespace kavel::venue {

using cli::Json;

// {"hz": [FIRST, LAST], "db": [GAIN, ...]}: the gain of each column, the
// columns evenly spaced on a log axis from FIRST to LAST Hz.
Json curveJson(const UnitValues& values, Eq eq);
// {NAME: CURVE} for every equalizer.
Json curvesJson(const UnitValues& values);

}  // namespace kavel::venue
