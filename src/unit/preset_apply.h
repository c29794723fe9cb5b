#pragma once
// A preset put on the unit's values, field by field by identity, as the
// window puts one on its panels: a field the connected processor has and the
// preset lacks keeps its value; a field the preset has and the processor
// lacks is ignored. The shelf modes come first, so that the shelves' bands
// are set under the preset's own mode. A compressor bar's position moves it
// as the operator would (its change handling rewrites its group's boxes);
// other lines are written as they stand. Run with band edits held
// (eqSendEnabled false): what the bars request is replaced by the bulk
// import that follows.
#include "device/unit_values.h"
#include "presets/preset_snapshot.h"

namespace kavel {

class LinkSession;

void applyPreset(WritableValues& values, LinkSession& session, const PresetSnapshot& preset);

}  // namespace kavel
