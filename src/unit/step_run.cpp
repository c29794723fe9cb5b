#include "unit/step_run.h"

#include "protocol/link_session.h"

namespace kavel {

namespace {

// How often a running step is looked at, for the failures that come
// without an outcome (a link that is gone, a step over its time limit).
constexpr int kPollMs = 20;

}  // namespace

// The front's boxes while a run goes on: none is shown, none is
// answered. What a step comes to is the session's outcome, not a box.
StepRun::StepRun(Front& front)
    : front_(front),
      timer_(front.session().clock.createTimer(kPollMs)),
      next_(front.session().clock.createTimer(1)) {
  timer_->setHandler([this] { tick(); });
  next_->setHandler([this] {
    next_->setEnabled(false);
    if (ended_) tick();
  });
}

StepRun::~StepRun() {
  if (!running()) return;
  release();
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
  if (DialogsRelay* relay = front_.boxes()) {
    previous_ = &relay->target();
    relay->pointAt(boxes_);
  }
  if (steps_.empty()) return end(Outcome::Done);
  // The step's end is noted as its answer is handled, before a drop of the
  // link that follows at once can hide it.
  LinkSession& session = front_.session();
  session.dispatcher.onReplyHandled = [this] { noteProgress(); };
  listening_ = session.outcome.connect([this](const LinkOutcome& o) { take(o); });
  timer_->setEnabled(true);
  begin();
}

void StepRun::begin() {
  events_ = {};
  stepFailure_.reset();
  ended_ = false;
  ++begun_;
  stepStartMs_ = front_.session().clock.nowMs();
  if (onStep) onStep(index_);
  std::optional<Said> failed;
  steps_[index_].start(front_, failed);
  if (failed && !stepFailure_) stepFailure_ = std::move(failed);
  noteProgress();
  // A step that failed or ended at once is taken up by the next tick.
}

void StepRun::noteProgress() {
  const Step& step = steps_[index_];
  if (ended_ || stepFailure_ || (step.usesLink && !front_.session().online())) return;
  ended_ = !step.done || step.done(front_, events_);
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
  if (steps_[index_].usesLink && !front_.session().online()) return endLinkLost();
  begin();
}

// Ends the run when the step under way can no longer end.
void StepRun::failUnderway() {
  if (stepFailure_) {
    failure_ = *stepFailure_;
    return end(Outcome::Failed);
  }
  if (steps_[index_].usesLink && !front_.session().online()) return endLinkLost();
  if (front_.session().clock.nowMs() - stepStartMs_ > kStepLimitMs) {
    const std::string s = std::to_string(kStepLimitMs / 1000);
    failure_ = {"the processor did not finish in " + s + " s", "设备在 " + s + " 秒内没有完成"};
    end(Outcome::Failed);
  }
}

void StepRun::release() {
  front_.session().dispatcher.onReplyHandled = nullptr;
  // A run of no steps never connected: it must not cut another's connection.
  if (listening_) front_.session().outcome.disconnect(*listening_);
  listening_.reset();
  if (DialogsRelay* relay = front_.boxes(); relay && previous_) relay->pointAt(*previous_);
}

void StepRun::endLinkLost() {
  failure_ = {"the link to the processor was lost", "与设备的连接已断开"};
  linkLost_ = true;
  end(Outcome::Failed);
}

void StepRun::end(Outcome outcome) {
  timer_->setEnabled(false);
  next_->setEnabled(false);
  release();
  outcome_ = outcome;
  if (onEnd) onEnd();
}

}  // namespace kavel
