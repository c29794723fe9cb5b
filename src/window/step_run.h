#pragma once
// A run of operations on the window, one after another, each ended by the
// processor's answer: a recall, a save, a bulk import, a setting, a store.
// The run answers the boxes the window asks on the way (the file a save
// writes, the mode a store goes to) and takes the box a step waits for
// (参数已保存完成, 当前数据已保存到模式3) as its success; any other box
// the system shows (通信超时!请稍后重试) ends the run as failed, with that
// text. A step whose awaited answer came has ended, even when the link
// drops right after it. A run can be cancelled; it then stops once the step
// under way has ended. The window and the command line drive the same runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/clock.h"
#include "presets/filter_said.h"
#include "window/dialogs.h"

namespace kavel {

class Form1;

// What a step's start may tell the run about the boxes it will cause.
struct StepBoxes {
  std::optional<std::string> file;    // what a file box is answered
  std::optional<std::string> input;   // what an input box is answered
  std::string awaited;                // the box whose text means success
};

struct Step {
  Said title;  // what the progress shows while it runs
  // Begins the step: sets the answers for its boxes and does what the
  // operator would do. A step that fails at once says why in `failed`.
  std::function<void(Form1&, StepBoxes&, std::optional<Said>& failed)> start;
  // True once the step has ended; nullptr for a step that ends with its start.
  std::function<bool(Form1&, const StepBoxes&, bool awaitedShown)> done;
  // Whether it talks to the processor: it fails when the link is lost.
  bool usesLink = true;
  // Whether it writes a file on this computer: its failure is the file's.
  bool writesFile = false;
};

class StepRun {
 public:
  enum class Outcome { Idle, Running, Done, Failed, Cancelled };

  // The form outlives the run.
  explicit StepRun(Form1& form);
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
  class Boxes;
  void tick();
  void begin();
  void noteProgress();
  void failUnderway();
  void end(Outcome outcome);
  void endLinkLost();

  Form1& form_;
  Dialogs* previous_ = nullptr;  // where the window's boxes went before the run
  std::unique_ptr<Boxes> boxes_;
  std::unique_ptr<Timer> timer_;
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
