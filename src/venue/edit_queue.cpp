/*
 * Keeps a deque of waiting settings, each with the requests that wait on it. `add` folds a new
 * setting into a waiting one of the same target, using `sameTarget` and `merged`, so that it keeps
 * the earlier one's place; otherwise it appends. `take` pops from the front, and `waits` and
 * `drop` let the room answer or abandon requests. A band edit never merges with one queued before
 * a waiting reset of its equalizer.
 */
#include "venue/edit_queue.h"

#include <algorithm>

#include "device/codecs.h"

namespace kavel::venue {

namespace {

// A band setting as it would be typed: "micEqBand.5=1000,3.5,", an empty
// field for a value left as it is.
std::string bandText(const Setting& s) {
  std::string out = std::string(s.equalizer->name) + "." + std::to_string(s.band) + "=";
  // Always three fields and two commas, so position tells which field is which; only the third set
  // gives "=,,X".
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += ",";
    if (s.bandValues[i]) out += formatNumber(*s.bandValues[i]);
  }
  return out;
}

}  // namespace

// A row matches only the same row, and a reset only a reset of the same equalizer; otherwise both
// are band edits of one equalizer and band. So a reset never absorbs a band edit.
bool sameTarget(const Setting& a, const Setting& b) {
  if (a.row || b.row) return a.row == b.row;
  if (a.reset || b.reset) return a.reset == b.reset && a.equalizer == b.equalizer;
  return a.equalizer == b.equalizer && a.band == b.band;
}

// A row or a reset replaces the earlier one outright. A band edit fills each of its empty fields
// from the earlier one, so a frequency from one drag and a gain from the next both survive, and
// the text is rebuilt to match.
Setting merged(const Setting& earlier, const Setting& later) {
  if (later.row || later.reset) return later;
  Setting out = later;
  for (int i = 0; i < 3; ++i)
    if (!out.bandValues[i]) out.bandValues[i] = earlier.bandValues[i];
  out.text = bandText(out);
  return out;
}

void EditQueue::add(RequestId request, const std::vector<Setting>& settings) {
  for (const Setting& s : settings) {
    // A band edit after a waiting reset of its equalizer must stay after it.
    auto from = waiting_.begin();
    // The whole queue is scanned, so `from` ends just past the last waiting reset of this
    // equalizer.
    for (auto w = waiting_.begin(); w != waiting_.end(); ++w)
      if (!s.reset && w->setting.reset && w->setting.equalizer == s.equalizer) from = std::next(w);
    const auto it = std::find_if(from, waiting_.end(), [&s](const Taken& w) { return sameTarget(w.setting, s); });
    if (it == waiting_.end()) {
      waiting_.push_back({s, {request}});
      continue;
    }
    // The merged setting keeps the earlier one's queue position. A request that sends the same
    // target twice is listed once.
    it->setting = merged(it->setting, s);
    if (std::find(it->requests.begin(), it->requests.end(), request) == it->requests.end())
      it->requests.push_back(request);
  }
}

std::optional<EditQueue::Taken> EditQueue::take() {
  if (waiting_.empty()) return std::nullopt;
  Taken first = std::move(waiting_.front());
  waiting_.pop_front();
  return first;
}

bool EditQueue::waits(RequestId request) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [request](const Taken& w) {
    return std::find(w.requests.begin(), w.requests.end(), request) != w.requests.end();
  });
}

// Entries that another request still waits on stay queued for it.
void EditQueue::drop(RequestId request) {
  for (Taken& w : waiting_) std::erase(w.requests, request);
  std::erase_if(waiting_, [](const Taken& w) { return w.requests.empty(); });
}

}  // namespace kavel::venue
