#pragma once
// What a run of operations acts on: a processor's link session and values,
// and the operator's operations on them, done as the editor's window does
// them (its panels and captions showing the way) or as a program without a
// window does (a Unit). Runs, backups and restores are written once against
// this.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/dialogs.h"
#include "device/setting.h"
#include "device/unit_values.h"
#include "presets/preset_snapshot.h"

namespace kavel {

class LinkSession;

// The system's message for an operation asked for while the link is offline.
inline constexpr const char* kOnlineOnly = "对不起,此功能在联机状态下才可以使用";

// Why a preset file was not loaded: the box's message and title.
struct LoadRefusal {
  std::string message, title;
};

class Front {
 public:
  virtual ~Front() = default;
  virtual LinkSession& session() = 0;
  virtual WritableValues& values() = 0;
  // Reads memory mode `mode` (1 to 10) back into the values.
  virtual void recall(int mode) = 0;
  // The values saved into the preset file `path`; the message of a failure.
  virtual std::optional<std::string> savePreset(const std::string& path) = 0;
  // The preset file `path` read and checked whole, put on the values and
  // handed to the bulk import (the link must be online); why it was refused.
  virtual std::optional<LoadRefusal> loadPreset(const std::string& path) = 0;
  // The same for a preset read and checked beforehand.
  virtual void importPreset(const PresetSnapshot& preset) = 0;
  // The operator's actions that make one setting, in order. Each either
  // starts one command (and returns true) or finds the value already made
  // (and returns false).
  using Action = std::function<bool()>;
  virtual std::vector<Action> actions(const Setting& setting) = 0;
  // Where the boxes the front shows go, so that a run can hold them back;
  // nullptr for a front that shows none.
  virtual DialogsRelay* boxes() { return nullptr; }
};

}  // namespace kavel
