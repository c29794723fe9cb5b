#pragma once
// What an operator does on the window that ends with the processor's
// answer, each as a step of a run (window/step_run.h): a memory mode
// stored or recalled, the panels saved to a preset file, a preset file
// loaded and imported, a parameter set. kavel runs them one at a time,
// a backup or a restore many in a row.
#include <functional>
#include <string>
#include <vector>

#include "cli/settings.h"
#include "link/reply_dispatcher.h"
#include "presets/preset_snapshot.h"
#include "readback/read_back.h"
#include "window/step_run.h"

namespace kavel {

// What the window shows when each has ended.
inline constexpr const char* kStoredPrefix = ReplyDispatcher::kStoredPrefix;
inline constexpr const char* kRecallDone = ReadBack::kRecallDone;
inline constexpr const char* kImported = ReplyDispatcher::kImported;

// 保存参数到设备 with `mode` typed into its box; ends with 当前数据已保存到模式MODE.
Step storeStep(int mode, Said title);
// A click on the option button 模式 `mode`; ends when the recall's read-back has.
Step recallStep(int mode, Said title);
// 保存参数到电脑 into `path`; ends with 参数已保存完成.
Step savePresetStep(std::string path, Said title);
// 从电脑中调用 with `path`; ends once the processor has taken the bulk import.
Step importPresetStep(std::string path, Said title);
// The same for a preset read and checked before the run began: what was
// read is what goes out, whatever becomes of the file meanwhile.
Step importPresetStep(PresetSnapshot preset, Said title);
// The settings in order, as the operator makes them, each command
// acknowledged before the next; `settings` is asked when the step begins.
// What they ask is checked beforehand (cli::checkSettings). `applied` is
// told of each setting once the processor has acknowledged all it sent.
Step settingsStep(std::function<std::vector<cli::Setting>()> settings, Said title,
                  std::function<void(const cli::Setting&)> applied = nullptr);

}  // namespace kavel
