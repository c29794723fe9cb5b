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
  Step step{std::move(title),
            [path](Form1& f, StepBoxes& boxes, std::optional<Said>&) {
              boxes.awaited = kSavedMessage;
              clickWithFile(f, f.Command7, path, boxes);
            },
            awaitedShown};
  step.writesFile = true;
  return step;
}

Step importPresetStep(std::string path, Said title) {
  return {std::move(title),
          [path](Form1& f, StepBoxes& boxes, std::optional<Said>&) {
            clickWithFile(f, f.Command9, path, boxes);
          },
          [](Form1& f, const StepBoxes&, bool) {
            return f.Label9.caption() == kImported && quiet(f);
          }};
}

Step settingsStep(std::function<std::vector<cli::Setting>()> settings, Said title,
                  std::function<void(const cli::Setting&)> applied) {
  struct Progress {
    std::vector<cli::Setting> settings;
    std::deque<std::pair<std::size_t, cli::Action>> queue;  // each action with its setting
    std::size_t applied = 0;                                 // the settings told so far
  };
  auto run = std::make_shared<Progress>();
  // With every command sent so far acknowledged: tells of the settings
  // wholly made, then makes the next action that starts a command; false
  // when none is left.
  auto next = [run, applied = std::move(applied)](Form1& f) {
    for (;;) {
      const std::size_t made = run->queue.empty() ? run->settings.size() : run->queue.front().first;
      for (; run->applied < made; ++run->applied)
        if (applied) applied(run->settings[run->applied]);
      if (run->queue.empty()) return false;
      const cli::Action act = std::move(run->queue.front().second);
      run->queue.pop_front();
      if (act(f)) return true;
    }
  };
  return {std::move(title),
          [run, next, settings = std::move(settings)](Form1& f, StepBoxes&, std::optional<Said>&) {
            *run = Progress{settings(), {}, 0};
            for (std::size_t i = 0; i < run->settings.size(); ++i)
              for (cli::Action& act : cli::actions(run->settings[i])) run->queue.emplace_back(i, std::move(act));
            next(f);
          },
          [next](Form1& f, const StepBoxes&, bool) { return quiet(f) && !next(f); }};
}

}  // namespace kavel
