#include "window/step_run.h"

#include "window/form1.h"

namespace kavel {

namespace {

// How often a running step is looked at, for the failures that come
// without an outcome (a link that is gone, a step over its time limit).
constexpr int kPollMs = 20;

}  // namespace

// The boxes of the window while a run goes on: none is shown, none is
// answered. What a step comes to is the session's outcome, not a box.
class StepRun::Boxes : public Dialogs {
 public:
  MessageResult message(const std::string&, const std::string&, MessageIcon,
                        MessageButtons) override {
    return MessageResult::Ok;
  }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> openFile(const std::string&, const std::vector<FileFilter>&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const std::string&, const std::vector<FileFilter>&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

StepRun::StepRun(Form1& form)
    : form_(form),
      boxes_(std::make_unique<Boxes>()),
      timer_(form.clock.createTimer(kPollMs)),
      next_(form.clock.createTimer(1)) {
  timer_->setHandler([this] { tick(); });
  next_->setHandler([this] {
    next_->setEnabled(false);
    if (ended_) tick();
  });
}

StepRun::~StepRun() {
  if (!running()) return;
  form_.dialogsRelay.pointAt(*previous_);
  form_.dispatcher.onReplyHandled = nullptr;
  form_.session.outcome.disconnect(listening_);
}

void StepRun::take(const LinkOutcome& outcome) {
  events_.outcomes.push_back(outcome);
  if (outcome.failure() && !stepFailure_) stepFailure_ = Said{outcome.message, outcome.message};
}

const Step* StepRun::currentStep() const {
  return index_ < stepCount() ? &steps_[index_] : nullptr;
}

void StepRun::start(std::vector<Step> steps, bool cancellable) {
  if (running()) return;
  steps_ = std::move(steps);
  index_ = 0;
  begun_ = 0;
  cancellable_ = cancellable;
  cancelRequested_ = false;
  linkLost_ = false;
  failure_ = {};
  outcome_ = Outcome::Running;
  previous_ = &form_.dialogsRelay.target();
  form_.dialogsRelay.pointAt(*boxes_);
  if (steps_.empty()) return end(Outcome::Done);
  // The step's end is noted as its answer is handled, before a drop of the
  // link that follows at once can hide it.
  form_.dispatcher.onReplyHandled = [this] { noteProgress(); };
  listening_ = form_.session.outcome.connect([this](const LinkOutcome& o) { take(o); });
  timer_->setEnabled(true);
  begin();
}

void StepRun::begin() {
  events_ = {};
  stepFailure_.reset();
  ended_ = false;
  ++begun_;
  stepStartMs_ = form_.clock.nowMs();
  if (onStep) onStep(index_);
  std::optional<Said> failed;
  steps_[index_].start(form_, failed);
  if (failed && !stepFailure_) stepFailure_ = std::move(failed);
  noteProgress();
  // A step that failed or ended at once is taken up by the next tick.
}

void StepRun::noteProgress() {
  const Step& step = steps_[index_];
  if (ended_ || stepFailure_ || (step.usesLink && !form_.online())) return;
  ended_ = !step.done || step.done(form_, events_);
  // The next step begins as soon as the event loop is back, not on the next poll.
  if (ended_) next_->setEnabled(true);
}

void StepRun::tick() {
  if (!running()) return;
  noteProgress();
  if (!ended_) return failUnderway();
  if (++index_ == stepCount()) return end(Outcome::Done);
  if (cancelRequested_) return end(Outcome::Cancelled);
  // The next step is not begun on a link that is gone.
  if (steps_[index_].usesLink && !form_.online()) return endLinkLost();
  begin();
}

// Ends the run when the step under way can no longer end.
void StepRun::failUnderway() {
  if (stepFailure_) {
    failure_ = *stepFailure_;
    return end(Outcome::Failed);
  }
  if (steps_[index_].usesLink && !form_.online()) return endLinkLost();
  if (form_.clock.nowMs() - stepStartMs_ > kStepLimitMs) {
    const std::string s = std::to_string(kStepLimitMs / 1000);
    failure_ = {"the processor did not finish in " + s + " s", "设备在 " + s + " 秒内没有完成"};
    end(Outcome::Failed);
  }
}

void StepRun::endLinkLost() {
  failure_ = {"the link to the processor was lost", "与设备的连接已断开"};
  linkLost_ = true;
  end(Outcome::Failed);
}

void StepRun::end(Outcome outcome) {
  timer_->setEnabled(false);
  next_->setEnabled(false);
  form_.dispatcher.onReplyHandled = nullptr;
  form_.session.outcome.disconnect(listening_);
  form_.dialogsRelay.pointAt(*previous_);
  outcome_ = outcome;
  if (onEnd) onEnd();
}

}  // namespace kavel
