#pragma once
// The lines of a preset file after its marker: what each holds, in which
// form it is written and read, and which layouts carry it.
#include <span>
#include <string>
#include <vector>

#include "device/unit_values.h"
#include "link/link_state.h"
#include "presets/preset_snapshot.h"

namespace kavel {


enum class LineKind {
  BandValue,       // a band editor's gain, Q or frequency, a 64-bit float
  SliderPosition,  // a slider's position, read by the leading-number rule
  ScrollPosition,  // a scroll bar's position; setting it runs the bar's change handling
  DisplayText,     // the text box beside a slider or scroll bar, as shown
  Caption,         // a phase or shelf button's caption, a selector's text
};

// The optional line groups; a layout without one omits its lines.
enum class LineGroup { Always, Filter, Shelf };

// One row of the table: one line of a parameter, or for a band run of an
// equalizer three lines (gain, Q, frequency) for each of its bands.
struct PresetLine {
  ParamId id{};  // a single line's parameter
  Eq eq{};       // a band run's equalizer
  LineKind kind;
  LineGroup group = LineGroup::Always;
  int firstBand = 0, bandCount = 0;  // a band run

  // The parameter's or the equalizer's name, as files and kavel name it.
  std::string name() const;
  // A single line's parameter.
  const Param& param() const { return kavel::param(id); }
};

std::span<const PresetLine> presetLines();
bool carries(PresetLayout layout, LineGroup group);

// One line of a layout's file, band runs spread out.
struct PresetFieldLine {
  FieldId id;
  const PresetLine* row;
};
// Lines 2 to the last of the layout, in file order.
std::vector<PresetFieldLine> presetFieldLines(PresetLayout layout);

// A field as the window names it, with its parameter name after:
// "麦克风EQ 第4段增益 (micEqBand band 3 gain)".
std::string operatorLabel(const FieldId& id);

// The unit's values as a file of the connected device's layout would hold them.
PresetSnapshot takeSnapshot(const UnitValues& values, const LinkState& state);
PresetSnapshot takeSnapshot(const UnitValues& values, PresetLayout layout);

}  // namespace kavel
