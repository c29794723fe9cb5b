/*
 * Compares a room's current values with a standard preset and returns the differences as lines.
 * Each side keeps only the fields the other also has, so a field that one model lacks is never
 * reported. Both sides are compared in the room's own layout.
 */
#include "venue/drift.h"

#include "cli/preset_view.h"
#include "presets/preset_lines.h"

namespace kavel::venue {

std::vector<std::string> drift(const PresetSnapshot& standard, const UnitValues& values,
                               const LinkState& state) {
  const PresetSnapshot taken = takeSnapshot(values, state);
  PresetSnapshot ours{taken.layout, {}}, room{taken.layout, {}};
  // Standard values are kept only where the room's snapshot has the same field, and the room's
  // values only where the standard has it.
  for (const PresetField& f : standard.fields)
    if (taken.find(f.id)) ours.fields.push_back(f);
  for (const PresetField& f : taken.fields)
    if (standard.find(f.id)) room.fields.push_back(f);
  const std::string text = cli::diffText(ours, room, "standard", "room");
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

}  // namespace kavel::venue
