#include "app/kavel_session.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "app/command_line.h"
#include "app/stop_signals.h"
#include "protocol/port_start.h"
#include "unit/setting_checks.h"
#include "qt/link_log.h"
#include "unit/operations.h"

namespace kavel {

namespace {

// Safety nets only: the system gives up on its own much sooner (2 s
// without a probe answer, 100 unanswered frames), and every step of a run
// has its own limit.
constexpr int kConnectTimeoutMs = 60'000;
constexpr int kRunTimeoutMs = 3'600'000;

}  // namespace

KavelSession::KavelSession(PortMap map, bool trace)
    : port_(std::move(map)), traced_(port_, clock_) {
  logToKavelLink(traced_);
  if (trace) switchOnKavelLink();
  dialogs_.showNotes = trace;
  unit_ = std::make_unique<Unit>(traced_, clock_);
  LinkSession& session = unit_->session();
  logLinkWarnings(session, unit_->outOfRange);
  // The link's own word on how things went; its messages reach standard
  // error as the window's boxes would show them, but while a run holds them.
  session.outcome.connect([this](const LinkOutcome& o) {
    if (o.event == LinkEvent::Online) online_ = true;
    if (o.event == LinkEvent::Offline) online_ = false;
    if (o.failure()) linkFailed_ = true;
    if (const std::optional<MessageIcon> icon = boxIcon(o.event); icon && !running_)
      dialogs_.message(o.message, o.title, *icon, MessageButtons::Ok);
  });
  // Offline first, as the window goes: no later time-out message follows
  // the device's loss.
  port_.onLost = [this](const std::string& reason) {
    unit_->session().handshake.offlineAcknowledged();
    dialogs_.message(reason, kSystemCaption, MessageIcon::Error, MessageButtons::Ok);
  };
}

KavelSession::~KavelSession() = default;

bool KavelSession::loopUntil(const std::function<bool()>& over, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QTimer::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (over()) loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QTimer::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(1);
  deadline.start(timeoutMs);
  if (!over()) loop.exec();
  return over();
}

bool KavelSession::waitFor(const std::function<bool()>& done, int timeoutMs,
                           const std::string& what) {
  if (loopUntil([&] { return done() || linkFailed_ || dialogs_.failed() || stopSignal() != 0; },
                timeoutMs))
    return done();
  std::fprintf(stderr, "kavel: %s: the processor did not finish in %d s\n",
               printable(what).c_str(), timeoutMs / 1000);
  return false;
}

bool KavelSession::connect() {
  LinkSession& session = unit_->session();
  dialogs_.startingUp = true;
  ComboBox ports{"Combo3"};
  startPort(traced_, ports, session.state, dialogs_);
  dialogs_.startingUp = false;
  if (dialogs_.failed() || !traced_.isOpen()) return false;
  session.handshake.connect();
  return waitFor([this] { return online_; }, kConnectTimeoutMs, "connect");
}

cli::ExitStatus KavelSession::apply(std::span<const Setting> settings) {
  const LinkState& state = unit_->session().state;
  if (const std::string why = checkSettings(unit_->values(), state, settings); !why.empty()) {
    std::fprintf(stderr, "kavel: %s\n", printable(why).c_str());
    return cli::kUsage;
  }
  std::vector<Setting> all(settings.begin(), settings.end());
  std::string made;
  const auto applied = [&made](const Setting& s) { made += (made.empty() ? "" : " ") + s.text; };
  if (runOne(settingsStep([all] { return all; }, {"set", "设置"}, applied))) return cli::kSuccess;
  // Said after the system's message, only when the processor took some of them.
  if (!made.empty()) std::fprintf(stderr, "kavel: made before the failure: %s\n", printable(made).c_str());
  return cli::kLinkFailure;
}

std::string KavelSession::store(int mode) {
  if (!runOne(storeStep(mode, {"store", "保存"}))) return "";
  return ReplyDispatcher::kStoredPrefix + std::to_string(mode);
}

bool KavelSession::recall(int mode) { return runOne(recallStep(mode, {"recall", "调用"})); }

bool KavelSession::savePreset(const std::string& path) {
  return runOne(savePresetStep(path, {"dump", "保存"}));
}

bool KavelSession::importPreset(const std::string& path) {
  return runOne(importPresetStep(path, {"import", "导入"}));
}

bool KavelSession::runOne(Step step) {
  StepRun one(*unit_);
  std::vector<Step> steps;
  steps.push_back(std::move(step));
  return run(one, std::move(steps));
}

bool KavelSession::run(StepRun& steps, std::vector<Step> list, bool cancellable) {
  running_ = true;
  steps.start(std::move(list), cancellable);
  // The run ends on its own once a step has failed or the link is gone;
  // the steps have time limits of their own; this is the last safety net.
  const bool ended = loopUntil(
      [&steps] {
        if (stopSignal() != 0) steps.cancel();
        return !steps.running();
      },
      kRunTimeoutMs);
  running_ = false;
  if (!ended)
    std::fprintf(stderr, "kavel: the processor did not finish in %d s\n", kRunTimeoutMs / 1000);
  if (steps.outcome() == StepRun::Outcome::Done) return true;
  // A lost device has said so already; anything else is said here, the
  // system's own message as it stands.
  if (steps.outcome() == StepRun::Outcome::Failed && !(steps.linkLost() && dialogs_.failed()))
    dialogs_.message(steps.failure().en, kSystemCaption, MessageIcon::Error, MessageButtons::Ok);
  return false;
}

void KavelSession::goOffline() { closeWithOfflineFrame(traced_); }

}  // namespace kavel
