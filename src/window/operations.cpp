#include "window/operations.h"

#include <deque>
#include <memory>

#include "presets/preset_files.h"
#include "protocol/catalogue.h"
#include "window/form1.h"

namespace kavel {

namespace {

// Ended when no timer runs any more: the last command is acknowledged.
bool quiet(Form1& f) { return !f.timers.anyEnabled(); }

bool awaitedShown(Form1&, const StepBoxes&, bool shown) { return shown; }

// The bulk import is acknowledged (导入成功) and nothing is pending.
bool imported(Form1& f, const StepBoxes&, bool) { return f.Label9.caption() == kImported && quiet(f); }

// The command under way has its answer: neither the probe before it nor the
// timer that sends it runs any more (the others stop on their next tick).
bool acknowledged(Form1& f) {
  const std::optional<Owner> owner = ownerOf(f.state.commandKind);
  return !f.timers.timer1->enabled() && !(owner && senderOf(f.timers, *owner).enabled());
}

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
          imported};
}

Step importPresetStep(PresetSnapshot preset, Said title) {
  return {std::move(title),
          [preset = std::move(preset)](Form1& f, StepBoxes&, std::optional<Said>&) {
            importPreset(f, preset);
          },
          imported};
}

Step settingsStep(std::function<std::vector<cli::Setting>()> settings, Said title,
                  std::function<void(const cli::Setting&)> applied) {
  struct Progress {
    std::vector<cli::Setting> settings;
    std::deque<std::pair<std::size_t, cli::Action>> queue;  // each action with its setting
    std::size_t told = 0;  // the settings `applied` was told of
    bool sent = false;     // a command is out without its answer
    // Tells of the settings before the first one with an action left.
    void tell(const std::function<void(const cli::Setting&)>& applied) {
      const std::size_t made = queue.empty() ? settings.size() : queue.front().first;
      for (; told < made; ++told)
        if (applied) applied(settings[told]);
    }
  };
  auto run = std::make_shared<Progress>();
  // Makes the next action that starts a command; false when none is left.
  auto next = [run, applied](Form1& f) {
    for (;;) {
      run->tell(applied);
      if (run->queue.empty()) return false;
      const cli::Action act = std::move(run->queue.front().second);
      run->queue.pop_front();
      if ((run->sent = act(f))) return true;
    }
  };
  return {std::move(title),
          [run, next, settings = std::move(settings)](Form1& f, StepBoxes&, std::optional<Said>&) {
            *run = Progress{settings(), {}, 0, false};
            for (std::size_t i = 0; i < run->settings.size(); ++i)
              for (cli::Action& act : cli::actions(run->settings[i])) run->queue.emplace_back(i, std::move(act));
            next(f);
          },
          // A setting is made once its last command has its answer; the
          // next begins once every timer is quiet, as the operator's next
          // edit would.
          [run, next, applied](Form1& f, const StepBoxes&, bool) {
            if (run->sent && acknowledged(f)) {
              run->sent = false;
              run->tell(applied);
            }
            return quiet(f) && !next(f);
          }};
}

}  // namespace kavel
