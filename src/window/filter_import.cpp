/*
 * Imports a filter file into one equalizer. choose reads the chosen file, fits its filters to that
 * equalizer and shows the report, and on OK it queues the front actions of every fitted band. step
 * runs the queued actions only while no link timer is enabled. The 20 ms timer keeps calling step
 * until the queue is empty, so each action waits until the command before it has finished.
 */
#include "window/filter_import.h"

#include "presets/filter_report.h"
#include "window/form1.h"

namespace kavel {

namespace {

// How often a running import looks whether the last command is retired.
constexpr int kStepMs = 20;

// Only '/' counts as a separator, and a path without one is returned whole. The report names the
// file without its folder.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FilterImport::FilterImport(Form1& form) : form_(form), timer_(form.clock.createTimer(kStepMs)) {
  timer_->setHandler([this] { step(); });
}

void FilterImport::choose(Eq eq) {
  if (running()) return;
  Dialogs& d = form_.dialogs;
  const std::optional<std::string> path =
      d.openFile(kTitle, {{"滤波器文件(*.txt)", "*.txt"}, {"所有文件(*)", "*"}}, fileName_);
  if (!path) return;
  fileName_ = *path;
  const eqimport::ReadFilters read = eqimport::readFilterFile(*path);
  if (!read.file) {
    d.message(read.error.zh, kTitle, MessageIcon::Error);
    return;
  }
  const eqimport::EqFit fit = eqimport::fitFilters(read.file->filters, eqimport::targetOf(form_.values, form_.state, eq));
  const std::string report = eqimport::chineseReport(baseName(*path), *read.file, fit);
  if (!eqimport::usable(*read.file, fit)) {
    d.message(report, kTitle, MessageIcon::Warning);
    return;
  }
  if (d.message(report, kTitle, MessageIcon::Question, MessageButtons::OkCancel) != MessageResult::Ok) return;
  for (const Setting& band : fit.bands)
    for (Front::Action& act : form_.front.actions(band)) pending_.push_back(std::move(act));
  step();
  if (running()) timer_->setEnabled(true);
}

void FilterImport::step() {
  // An action that sends enables a link timer, which stops this loop. The next tick carries on
  // once every timer is quiet again.
  while (!pending_.empty() && !form_.timers.anyEnabled()) {
    const Front::Action act = std::move(pending_.front());
    pending_.pop_front();
    act();
  }
  // The timer is switched off as soon as the queue drains, so an idle import costs no ticks.
  if (!running()) timer_->setEnabled(false);
}

}  // namespace kavel
