#pragma once
// What an operator does that ends with the processor's answer, each as a
// step of a run (unit/step_run.h) on a Front: a memory mode stored or
// recalled, the values saved to a preset file, a preset file loaded and
// imported, a parameter set. Each ends on the session's outcome (stored in
// that mode, recall done, imported), none on a caption or a message. kavel
// runs them one at a time, a backup or a restore many in a row.
#include <functional>
#include <string>
#include <vector>

#include "device/setting.h"
#include "presets/preset_snapshot.h"
#include "unit/step_run.h"

namespace kavel {

// The store into memory mode `mode` (保存参数到设备); ends once the
// processor confirms that mode.
Step storeStep(int mode, Said title);
// The recall of mode `mode` (the option button 模式 `mode`); ends when the
// recall's read-back has.
Step recallStep(int mode, Said title);
// The panels saved into the preset file `path` (保存参数到电脑); ends with
// the save, or fails with why the file was not saved.
Step savePresetStep(std::string path, Said title);
// The preset file `path` loaded and imported (从电脑中调用); ends once the
// processor has taken the bulk import.
Step importPresetStep(std::string path, Said title);
// The same for a preset read and checked before the run began: what was
// read is what goes out, whatever becomes of the file meanwhile.
Step importPresetStep(PresetSnapshot preset, Said title);
// The settings in order, as the operator makes them, each command
// acknowledged before the next; `settings` is asked when the step begins.
// What they ask is checked beforehand (checkSettings). `applied` is
// told of each setting once the processor has acknowledged all it sent.
Step settingsStep(std::function<std::vector<Setting>()> settings, Said title,
                  std::function<void(const Setting&)> applied = nullptr);

}  // namespace kavel
