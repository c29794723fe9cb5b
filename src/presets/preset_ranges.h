#pragma once
// What each line of a preset file may hold, as the window bounds the
// control it lands on: a band value the band editor's range, a slider or
// scroll position the control's range, a display text the numbers its box
// shows between the control's two ends. A value outside them would show
// what the processor never holds, or go out as another value.
#include <optional>
#include <string>
#include <string_view>

#include "presets/preset_lines.h"

namespace kavel {

struct ValueRange {
  double min, max;
  bool holds(double v) const { return v >= min && v <= max; }
};

// The range of a line's number; nullopt for a caption and for a display
// text whose box shows words ("LR 50%", "混响 100%"), which hold no number.
std::optional<ValueRange> presetRange(const PresetFieldLine& line);

// "-12..12", "0.3..15": a range as messages write it.
std::string rangeText(const ValueRange& range);

// Whether the text starts with a number, after blanks: "4.05KHZ", "-30dB", " .5".
bool startsWithNumber(std::string_view text);

}  // namespace kavel
