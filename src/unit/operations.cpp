#include "unit/operations.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "protocol/catalogue.h"
#include "protocol/link_session.h"
#include "protocol/memory_modes.h"

namespace kavel {

namespace {

// Ended when no timer runs any more: the last command is acknowledged.
bool quiet(Front& f) { return !f.session().timers.anyEnabled(); }

// The command under way has its answer: neither the probe before it nor the
// timer that sends it runs any more (the others stop on their next tick).
bool acknowledged(Front& f) {
  LinkSession& s = f.session();
  const std::optional<Owner> owner = ownerOf(s.state.commandKind);
  return !s.timers.timer1->enabled() && !(owner && senderOf(s.timers, *owner).enabled());
}

Said said(const std::string& text) { return {text, text}; }

}  // namespace

bool StepEvents::saw(LinkEvent event) const {
  return std::any_of(outcomes.begin(), outcomes.end(),
                     [event](const LinkOutcome& o) { return o.event == event; });
}

bool StepEvents::saw(LinkEvent event, int value) const {
  return std::any_of(outcomes.begin(), outcomes.end(), [event, value](const LinkOutcome& o) {
    return o.event == event && o.value == value;
  });
}

Step storeStep(int mode, Said title) {
  return {std::move(title),
          [mode](Front& f, std::optional<Said>& failed) {
            if (!storeToMode(f.session(), std::to_string(mode))) failed = said(kOnlineOnly);
          },
          [mode](Front&, const StepEvents& seen) { return seen.saw(LinkEvent::Stored, mode); }};
}

Step recallStep(int mode, Said title) {
  return {std::move(title),
          [mode](Front& f, std::optional<Said>&) { f.recall(mode); },
          [](Front& f, const StepEvents& seen) {
            return seen.saw(LinkEvent::RecallDone) && quiet(f);
          }};
}

Step savePresetStep(std::string path, Said title) {
  Step step{std::move(title),
            [path](Front& f, std::optional<Said>& failed) {
              if (const auto why = f.savePreset(path)) failed = said(*why);
            },
            nullptr};
  step.writesFile = true;
  return step;
}

namespace {

bool imported(Front& f, const StepEvents& seen) {
  return seen.saw(LinkEvent::Imported) && quiet(f);
}

}  // namespace

Step importPresetStep(std::string path, Said title) {
  return {std::move(title),
          [path](Front& f, std::optional<Said>& failed) {
            if (!f.session().online()) {
              failed = said(kOnlineOnly);
            } else if (const auto refused = f.loadPreset(path)) {
              failed = said(refused->message);
            }
          },
          imported};
}

Step importPresetStep(PresetSnapshot preset, Said title) {
  return {std::move(title),
          [preset = std::move(preset)](Front& f, std::optional<Said>&) {
            f.importPreset(preset);
          },
          imported};
}

Step settingsStep(std::function<std::vector<Setting>()> settings, Said title,
                  std::function<void(const Setting&)> applied) {
  struct Progress {
    std::vector<Setting> settings;
    std::deque<std::pair<std::size_t, Front::Action>> queue;  // each action with its setting
    std::size_t told = 0;  // the settings `applied` was told of
    bool sent = false;     // a command is out without its answer
    // Tells of the settings before the first one with an action left.
    void tell(const std::function<void(const Setting&)>& applied) {
      const std::size_t made = queue.empty() ? settings.size() : queue.front().first;
      for (; told < made; ++told)
        if (applied) applied(settings[told]);
    }
  };
  auto run = std::make_shared<Progress>();
  // Makes the next action that starts a command; false when none is left.
  auto next = [run, applied] {
    for (;;) {
      run->tell(applied);
      if (run->queue.empty()) return false;
      const Front::Action act = std::move(run->queue.front().second);
      run->queue.pop_front();
      if ((run->sent = act())) return true;
    }
  };
  return {std::move(title),
          [run, next, settings = std::move(settings)](Front& f, std::optional<Said>&) {
            *run = Progress{settings(), {}, 0, false};
            for (std::size_t i = 0; i < run->settings.size(); ++i)
              for (Front::Action& act : f.actions(run->settings[i]))
                run->queue.emplace_back(i, std::move(act));
            next();
          },
          // A setting is made once its last command has its answer; the
          // next begins once every timer is quiet, as the operator's next
          // edit would.
          [run, next, applied](Front& f, const StepEvents&) {
            if (run->sent && acknowledged(f)) {
              run->sent = false;
              run->tell(applied);
            }
            return quiet(f) && !next();
          }};
}

}  // namespace kavel
