#include "window/window_front.h"

#include "cli/settings.h"
#include "window/form1.h"
#include "window/mode_buttons.h"
#include "window/preset_files.h"

namespace kavel {

LinkSession& WindowFront::session() { return f_.session; }

WritableValues& WindowFront::values() { return f_.values; }

void WindowFront::recall(int mode) { recallDeviceMode(f_, mode - 1); }

std::optional<std::string> WindowFront::savePreset(const std::string& path) {
  return kavel::savePreset(f_, path);
}

std::optional<LoadRefusal> WindowFront::loadPreset(const std::string& path) {
  return kavel::loadPreset(f_, path);
}

void WindowFront::importPreset(const PresetSnapshot& preset) { kavel::importPreset(f_, preset); }

std::vector<Front::Action> WindowFront::actions(const Setting& setting) {
  std::vector<Action> out;
  for (cli::Action& act : cli::actions(setting))
    out.push_back([form = &f_, act = std::move(act)] { return act(*form); });
  return out;
}

DialogsRelay* WindowFront::boxes() { return &f_.dialogsRelay; }

}  // namespace kavel
