/*
 * Drives one room's processor through the offline, connecting, online and busy states. Link
 * outcomes from the unit's session move it online or offline. Going offline answers waiting edits
 * and operations with a failure and arms a retry whose delay doubles with each failure. Edits pass
 * through an `EditQueue` and are sent one setting per run of `run_`; store, recall and import wait
 * as operations, started only when no edit waits. `sendNext` picks what runs next, and each run's
 * end re-arms `next_` to call it again.
 */
#include "venue/room.h"

#include <algorithm>

#include "protocol/port_start.h"
#include "unit/operations.h"
#include "unit/setting_checks.h"

namespace kavel::venue {

namespace {

std::vector<Step> single(Step step) {
  std::vector<Step> out;
  out.push_back(std::move(step));
  return out;
}

constexpr int kMinuteMs = 60'000;
constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 60'000;

// The processor did not answer at all.
bool unanswered(LinkEvent e) {
  return e == LinkEvent::ConnectFailed || e == LinkEvent::TimedOut ||
         e == LinkEvent::ImportTimedOut || e == LinkEvent::OfflineFailed;
}

}  // namespace

const char* stateName(RoomState state) {
  switch (state) {
    case RoomState::Offline: return "offline";
    case RoomState::Connecting: return "connecting";
    case RoomState::Online: return "online";
    case RoomState::Busy: return "busy";
  }
  return "offline";
}

// Doubles from 1 s for each failure after the first, capped at 60 s: 1 failure gives 1000, 3 give
// 4000, 7 or more give 60000 (64000 capped).
int retryDelayMs(int failures) {
  long long ms = kFirstRetryMs;
  for (int i = 1; i < failures && ms < kLastRetryMs; ++i) ms *= 2;
  return int(std::min<long long>(ms, kLastRetryMs));
}

Room::Room(SerialPort& port, Clock& clock, int portNumber)
    : unit_(port, clock),
      clock_(clock),
      portNumber_(portNumber),
      retry_(clock.createTimer(kFirstRetryMs)) {
  unit_.session().outcome.connect([this](const LinkOutcome& o) { take(o); });
  // The retry counts whole seconds, so that its timer is never replaced
  // while it ticks.
  retry_->setHandler([this] {
    if (--secondsLeft_ <= 0) connect();
  });
  next_ = clock.createTimer(1);
  // A one-shot timer: the next setting starts from the timer, not from inside the run's end.
  next_->setHandler([this] {
    next_->setEnabled(false);
    sendNext();
  });
  // One `run_` serves both edits and operations; `sending_` tells which one ended.
  run_.onEnd = [this] { sending_ ? sent() : operated(); };
  run_.onStep = [this](int index) {
    // Step progress is shown only for operations of two or more steps; single-step ones show block
    // reads from `take()` instead.
    if (!operating_ || run_.stepCount() < 2) return;
    progress_ = Progress{index + 1, run_.stepCount()};
    changed.emit();
  };
  minute_ = clock.createTimer(kMinuteMs);
  minute_->setHandler([this] {
    // A `rereadMinutes_` of 0 never rereads.
    if (rereadMinutes_ > 0 && ++idleMinutes_ >= rereadMinutes_) reread();
  });
  minute_->setEnabled(true);
  sinceMs_ = clock.nowMs();
}

void Room::start() {
  stopped_ = false;
  connect();
}

void Room::connect() {
  // Stops a pending retry when `start()` connects directly.
  retry_->setEnabled(false);
  if (stopped_) return;
  progress_.reset();
  message_.clear();
  enter(RoomState::Connecting);
  // A port that will not open goes offline at once, counting a failure and scheduling a retry.
  if (const PortError e = unit_.open(portNumber_)) return goOffline(e.message);
  unit_.session().handshake.connect();
}

void Room::take(const LinkOutcome& o) {
  const bool blocksShown = state_ == RoomState::Connecting ||
                           (state_ == RoomState::Busy && run_.stepCount() < 2);
  if (o.event == LinkEvent::BlockRead && blocksShown) {
    progress_ = Progress{o.value, o.of};
    changed.emit();
    return;
  }
  // Ignored while busy; `operated()` returns the room to online.
  if (o.event == LinkEvent::Online && state_ != RoomState::Busy) {
    const ChangeCause cause = rereading_ ? ChangeCause::Reread : ChangeCause::Connect;
    failures_ = 0;
    progress_.reset();
    rereading_ = false;
    idleMinutes_ = 0;
    enter(RoomState::Online);
    reportChanges(cause);
    next_->setEnabled(true);  // edits that came meanwhile
    return;
  }
  // A connect that failed in any way is tried again; an online processor
  // that stopped answering is too.
  const bool failed = state_ == RoomState::Connecting ? o.failure() : unanswered(o.event);
  if (failed && state_ != RoomState::Offline) goOffline(o.message);
}

void Room::set(const std::vector<Setting>& settings, SetDone done) {
  // Edits wait for no long operation: they would change what it works on.
  const bool busy = state_ == RoomState::Busy || !operations_.empty();
  if (state_ != RoomState::Online || busy)
    return done({SetAnswer::Kind::Unavailable,
                 std::string("the room is ") + stateName(busy ? RoomState::Busy : state_)});
  const std::string why = checkSettings(unit_.values(), unit_.session().state, settings);
  if (!why.empty()) return done({SetAnswer::Kind::Refused, why});
  const RequestId request = nextRequest_++;
  idleMinutes_ = 0;
  // An empty list is answered at once, after the checks, and never queued.
  if (settings.empty()) return done({SetAnswer::Kind::Done, ""});
  requests_[request] = std::move(done);
  queue_.add(request, settings);
  sendNext();
}

void Room::sendNext() {
  // Only one run at a time, and nothing while a reread is under way or the room is not online.
  if (run_.running() || sending_ || rereading_ || state_ != RoomState::Online) return;
  if (queue_.empty()) return startOperation();
  sending_ = queue_.take();
  std::vector<Step> steps;
  // One setting per run, so edits arriving meanwhile can merge into those still waiting.
  steps.push_back(settingsStep([s = sending_->setting] { return std::vector<Setting>{s}; },
                               {"set", "设置"}));
  run_.start(std::move(steps), false);
}

// One setting has ended; its requests are answered once none of theirs waits.
void Room::sent() {
  if (!sending_) return;
  const EditQueue::Taken taken = std::move(*sending_);
  sending_.reset();
  const bool done = run_.outcome() == StepRun::Outcome::Done;
  reportChanges(ChangeCause::Edit);
  for (RequestId r : taken.requests) {
    if (done) {
      // A request with other settings still waiting is answered by the `sent()` of its last one.
      if (!queue_.waits(r)) answer(r, {SetAnswer::Kind::Done, ""});
      continue;
    }
    // On failure, the request leaves the queue first, so its other settings are not sent for it
    // and it is answered once.
    queue_.drop(r);
    answer(r, {SetAnswer::Kind::LinkFailed, run_.failure().zh});
  }
  next_->setEnabled(true);
}

// The connect's read-back again: the processor does not report changes
// made at its front panel.
void Room::reread() {
  if (state_ != RoomState::Online || run_.running() || sending_ || !queue_.empty()) return;
  idleMinutes_ = 0;
  // `rereading_` holds edits in `sendNext` until Online arrives, which then reports changes with
  // the cause Reread.
  rereading_ = true;
  unit_.session().handshake.connect();
}

void Room::reportChanges(ChangeCause cause) {
  const ValueChanges changes = changesBetween(reported_, unit_.values(), cause);
  if (changes.empty()) return;
  // `reported_` moves only when something changed.
  reported_ = unit_.store();
  valuesChanged.emit(changes);
}

void Room::operate(std::vector<Step> steps, SetDone done) {
  // One long operation at a time: a second would wait minutes behind a backup.
  const bool busy = state_ == RoomState::Busy || !operations_.empty();
  if (state_ != RoomState::Online || busy)
    return done({SetAnswer::Kind::Unavailable,
                 std::string("the room is ") + stateName(busy ? RoomState::Busy : state_)});
  operations_.push_back({std::move(steps), std::move(done)});
  sendNext();
}

void Room::store(int mode, SetDone done) {
  operate(single(storeStep(mode, {"store", "保存"})), std::move(done));
}

void Room::recall(int mode, SetDone done) {
  operate(single(recallStep(mode, {"recall", "调用"})), std::move(done));
}

void Room::importPreset(PresetSnapshot preset, SetDone done) {
  operate(single(importPresetStep(std::move(preset), {"import", "导入"})), std::move(done));
}

void Room::startOperation() {
  if (operations_.empty()) return;
  operating_ = std::move(operations_.front());
  operations_.pop_front();
  progress_.reset();
  enter(RoomState::Busy);
  // The steps move into the run; `done` stays in `operating_` for `operated()`.
  run_.start(std::move(operating_->steps), false);
}

void Room::operated() {
  if (!operating_) return;
  const SetDone done = std::move(operating_->done);
  operating_.reset();
  progress_.reset();
  if (state_ == RoomState::Busy) enter(RoomState::Online);
  reportChanges(ChangeCause::Operation);
  if (run_.outcome() == StepRun::Outcome::Done) {
    done({SetAnswer::Kind::Done, ""});
  } else {
    done({SetAnswer::Kind::LinkFailed, run_.failure().zh});
  }
  next_->setEnabled(true);
}

void Room::answer(RequestId request, const SetAnswer& answer) {
  const auto it = requests_.find(request);
  // Unknown ids are ignored, so a request already answered, for example by `goOffline`, gets no
  // second answer.
  if (it == requests_.end()) return;
  const SetDone done = std::move(it->second);
  requests_.erase(it);
  done(answer);
}

void Room::lost(const std::string& reason) {
  unit_.session().handshake.offlineAcknowledged();
  goOffline(reason);
}

void Room::goOffline(const std::string& message) {
  LinkSession& session = unit_.session();
  session.timers.stopAll();
  session.setLinked(false);
  session.state.isOnline = false;
  session.port.close();
  progress_.reset();
  rereading_ = false;
  message_ = message;
  ++failures_;
  // What still waits will not be sent; what is under way ends with its run.
  while (const auto waiting = queue_.take())
    for (RequestId r : waiting->requests) answer(r, {SetAnswer::Kind::LinkFailed, message});
  // `operations_` is emptied before the callbacks run.
  for (Operation& op : std::exchange(operations_, {})) op.done({SetAnswer::Kind::LinkFailed, message});
  enter(RoomState::Offline);
  if (stopped_) return;
  // For example, the third failure gives 4000 ms, which is 4 ticks of the 1 s retry timer.
  secondsLeft_ = retryDelayMs(failures_) / kFirstRetryMs;
  retry_->setEnabled(true);
}

void Room::shutDown() {
  // `stopped_` keeps `connect()` and `goOffline()` from scheduling any retry.
  stopped_ = true;
  retry_->setEnabled(false);
  if (unit_.session().port.isOpen()) closeWithOfflineFrame(unit_.session().port);
  unit_.session().setLinked(false);
  progress_.reset();
  enter(RoomState::Offline);
}

void Room::enter(RoomState state) {
  // `sinceMs_` moves only on a real change of state, but `changed` is emitted on every call.
  if (state != state_) sinceMs_ = clock_.nowMs();
  state_ = state;
  changed.emit();
}

}  // namespace kavel::venue
