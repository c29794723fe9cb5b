#pragma once
// Preset files written from and read for the unit's values: the save
// through a temporary file renamed over the old one, and what a refused
// file is said to be.
#include <optional>
#include <string>

#include "device/unit_values.h"
#include "link/link_state.h"
#include "presets/preset_reader.h"

namespace kavel {

inline constexpr const char* kSavedMessage = "参数已保存完成";
inline constexpr const char* kNotAPresetMessage =
    "此效果文件格式不正确.无法完成调用,请确认此效果文件是否为当前软件所保存的文件!";

// Saves the values as a preset file of the connected processor's layout; the
// message of a failure, which leaves the old file as it was.
std::optional<std::string> savePresetFile(const UnitValues& values, const LinkState& state,
                                          const std::string& path);

// What the refusal of the preset file `path` says: not a preset at all, or
// the line at fault; nothing was changed.
std::string refusalMessage(const ParsedPreset& parsed, const std::string& path);

}  // namespace kavel
