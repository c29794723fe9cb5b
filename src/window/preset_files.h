#pragma once
// 保存参数到电脑 (Command7) and 从电脑中调用 (Command9): the panels saved
// as a preset file of the connected processor's layout, and a preset file
// loaded into the panels and handed to the bulk import.
#include <optional>
#include <string>

#include "presets/preset_io.h"
#include "presets/preset_snapshot.h"
#include "unit/front.h"

namespace kavel {

class Form1;


// Saves through a temporary file renamed over the old one: a failed save
// says why and leaves the old file as it was.
void savePresetToComputer(Form1& form);
// The save into `path` without the dialog and the boxes: the message of a
// failure, none after success.
std::optional<std::string> savePreset(Form1& form, const std::string& path);

// Reads and checks the whole file before anything changes; a file that is
// refused changes nothing, says what is wrong, and shows again the panel
// that was shown. A file of another layout is applied by identity.
void loadPresetFromComputer(Form1& form);
// The load of `path` without the dialog and the boxes (the link must be
// online): what the refusal's box says, none once the import has begun.
std::optional<LoadRefusal> loadPreset(Form1& form, const std::string& path);
// The same for a preset read and checked beforehand, without the dialog
// and the file: a run that checked all its files first imports what it read.
void importPreset(Form1& form, const PresetSnapshot& preset);

void connectPresetFiles(Form1& form);

}  // namespace kavel
