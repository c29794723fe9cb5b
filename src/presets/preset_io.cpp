/*
 * Turns the unit's values into preset bytes, writes them with replaceFile, and folds a formatting
 * error or a file failure into one message that names the path. It also words why a file that was
 * read is refused.
 */
#include "presets/preset_io.h"

#include <filesystem>

#include "presets/atomic_file.h"
#include "presets/preset_lines.h"
#include "presets/preset_writer.h"

namespace kavel {

std::optional<std::string> savePresetFile(const UnitValues& values, const LinkState& state,
                                          const std::string& path) {
  const PresetBytes file = formatPreset(takeSnapshot(values, state));
  std::error_code ec;
  // Checked before writing so that a failure can add that the old file was kept. An error from
  // exists counts as no file.
  const bool replacing = std::filesystem::exists(path, ec);
  std::string why = file.error;
  if (why.empty()) {
    if (const FileFailure failure = replaceFile(path, file.bytes)) why = saveFailureText(failure);
  }
  if (why.empty()) return std::nullopt;
  return "参数未能保存到 " + path + ":" + why + (replacing ? "。原有文件保持不变。" : "。");
}

std::string refusalMessage(const ParsedPreset& parsed, const std::string& path) {
  if (parsed.noMarker) return kNotAPresetMessage;
  return "无法调用效果文件 " + path + ",面板上的参数未作任何改动。\n" + parsed.message;
}

}  // namespace kavel
