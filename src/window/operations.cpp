#include "window/operations.h"

#include <deque>
#include <memory>

#include "presets/preset_files.h"
#include "window/form1.h"

namespace kavel {

namespace {

// Ended when no timer runs any more: the last command is acknowledged.
bool quiet(Form1& f) { return !f.timers.anyEnabled(); }

bool awaitedShown(Form1&, const StepBoxes&, bool shown) { return shown; }

// The bulk import is acknowledged (导入成功) and nothing is pending.
bool imported(Form1& f, const StepBoxes&, bool) { return f.Label9.caption() == kImported && quiet(f); }

// The file dialogs start with the file the operator chose last; a step's
// own file does not take its place.
void clickWithFile(Form1& f, Button& button, const std::string& path, StepBoxes& boxes) {
  const std::string chosenLast = f.presetFileName;
  boxes.file = path;
  button.click();
  f.presetFileName = chosenLast;
}

}  // namespace

Step storeStep(int mode, Said title) {
  return {std::move(title),
          [mode](Form1& f, StepBoxes& boxes, std::optional<Said>&) {
            boxes.input = std::to_string(mode);
            boxes.awaited = kStoredPrefix + std::to_string(mode);
            f.Command8.click();
          },
          awaitedShown};
}

Step recallStep(int mode, Said title) {
  return {std::move(title),
          [mode](Form1& f, StepBoxes&, std::optional<Said>&) {
            f.panels.mOption[mode - 1].choose();
          },
          [](Form1& f, const StepBoxes&, bool) {
            return f.Label9.caption() == kRecallDone && quiet(f);
          }};
}

Step savePresetStep(std::string path, Said title) {
  return {std::move(title),
          [path](Form1& f, StepBoxes& boxes, std::optional<Said>&) {
            boxes.awaited = kSavedMessage;
            clickWithFile(f, f.Command7, path, boxes);
          },
          awaitedShown};
}

Step importPresetStep(std::string path, Said title) {
  return {std::move(title),
          [path](Form1& f, StepBoxes& boxes, std::optional<Said>&) {
            clickWithFile(f, f.Command9, path, boxes);
          },
          imported};
}

Step importPresetStep(PresetSnapshot preset, Said title) {
  return {std::move(title),
          [preset = std::move(preset)](Form1& f, StepBoxes&, std::optional<Said>&) {
            importPreset(f, preset);
          },
          imported};
}

Step settingsStep(std::function<std::vector<cli::Setting>()> settings, Said title) {
  auto queue = std::make_shared<std::deque<cli::Action>>();
  // Makes the next setting that starts a command; false when none is left.
  auto next = [queue](Form1& f) {
    while (!queue->empty()) {
      const cli::Action act = std::move(queue->front());
      queue->pop_front();
      if (act(f)) return true;
    }
    return false;
  };
  return {std::move(title),
          [queue, next, settings = std::move(settings)](Form1& f, StepBoxes&, std::optional<Said>&) {
            queue->clear();
            for (const cli::Setting& s : settings())
              for (cli::Action& act : cli::actions(s)) queue->push_back(std::move(act));
            next(f);
          },
          [next](Form1& f, const StepBoxes&, bool) { return quiet(f) && !next(f); }};
}

}  // namespace kavel
