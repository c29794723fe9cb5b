#pragma once
// A run of operations on a processor, one after another, each ended by the
// processor's answer: a recall, a save, a bulk import, a setting, a store.
// Each step watches the link session's outcomes: the one it awaits (stored
// in mode 3, recall done, imported) ends it; a failure (timed out, an
// unexpected reply) ends the run as failed, with the system's message. The
// front's boxes are held back while a run goes on. A step whose awaited
// answer came has ended, even when the link drops right after it. A run can
// be cancelled; it then stops once the step under way has ended. A run acts
// on a Front: the window and a Unit drive the same runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/dialogs.h"
#include "link/clock.h"
#include "presets/filter_said.h"
#include "protocol/link_outcome.h"
#include "unit/front.h"

namespace kavel {

// The link's outcomes since the step began.
struct StepEvents {
  std::vector<LinkOutcome> outcomes;
  bool saw(LinkEvent event) const;
  bool saw(LinkEvent event, int value) const;
};

struct Step {
  Said title;  // what the progress shows while it runs
  // Begins the step. A step that fails at once says why in `failed`.
  std::function<void(Front&, std::optional<Said>& failed)> start;
  // True once the step has ended; nullptr for a step that ends with its start.
  std::function<bool(Front&, const StepEvents&)> done;
  // Whether it talks to the processor: it fails when the link is lost.
  bool usesLink = true;
  // Whether it writes a file on this computer: its failure is the file's.
  bool writesFile = false;
};

class StepRun {
 public:
  enum class Outcome { Idle, Running, Done, Failed, Cancelled };

  // The front outlives the run.
  explicit StepRun(Front& front);
  ~StepRun();
  StepRun(const StepRun&) = delete;
  StepRun& operator=(const StepRun&) = delete;

  // Starts the steps; the first begins at once. A run that is not
  // `cancellable` goes on to its end whatever cancel() asks.
  void start(std::vector<Step> steps, bool cancellable = true);
  // Stops once the step under way has ended.
  void cancel() { cancelRequested_ = cancellable_; }
  bool cancelRequested() const { return cancelRequested_; }

  Outcome outcome() const { return outcome_; }
  bool running() const { return outcome_ == Outcome::Running; }
  // The step under way, or the one that failed, from 0.
  int stepIndex() const { return index_; }
  int stepCount() const { return int(steps_.size()); }
  const Step* currentStep() const;
  // The last step that began, from 0; -1 before any.
  int lastBegun() const { return begun_ - 1; }
  // Whether the run failed because the link to the processor was lost.
  bool linkLost() const { return linkLost_; }
  // Why the run failed: the system's message or one of ours.
  const Said& failure() const { return failure_; }

  // Called as each step begins, and once when the run has ended.
  std::function<void(int index)> onStep;
  std::function<void()> onEnd;

  // A step that has not ended after this long fails (the system gives up
  // much sooner on its own; this is a safety net).
  static constexpr int kStepLimitMs = 60'000;

 private:
  void tick();
  void take(const LinkOutcome& outcome);
  void begin();
  void noteProgress();
  void failUnderway();
  void end(Outcome outcome);
  void endLinkLost();
  // Lets go of the session and gives the front its boxes back.
  void release();

  Front& front_;
  Dialogs* previous_ = nullptr;  // where the front's boxes went before the run
  SilentDialogs boxes_;  // the front's boxes while the run answers them
  // The run's connection to the session's outcomes, while it has one.
  std::optional<std::size_t> listening_;
  StepEvents events_;
  std::optional<Said> stepFailure_;
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<Timer> next_;  // begins the next step once one has ended
  std::vector<Step> steps_;
  int index_ = 0;
  int begun_ = 0;
  long long stepStartMs_ = 0;
  bool ended_ = false;  // the step under way has ended
  bool cancellable_ = true;
  bool cancelRequested_ = false;
  bool linkLost_ = false;
  Outcome outcome_ = Outcome::Idle;
  Said failure_;
};

}  // namespace kavel
