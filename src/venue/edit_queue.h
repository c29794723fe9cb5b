#pragma once
// The edits waiting for one room's processor, which takes one command at a
// time. Requests queue their settings in arrival order; a setting of a
// parameter or a band that is already waiting takes that one's place, the
// latest value winning (a band's fields one by one), so a slider or a band
// dragged on a phone never builds a backlog on the line and the processor
// ends at the value the finger stopped at. A request is answered once none
// of its settings waits any longer.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "device/setting.h"

namespace kavel::venue {

using RequestId = std::uint64_t;

class EditQueue {
 public:
  // Queues the request's settings, in their order, after those waiting.
  void add(RequestId request, const std::vector<Setting>& settings);

  struct Taken {
    Setting setting;
    std::vector<RequestId> requests;  // every request that waits on it
  };
  // The first setting waiting, taken off the queue.
  std::optional<Taken> take();

  bool empty() const { return waiting_.empty(); }
  std::size_t size() const { return waiting_.size(); }
  // Whether a setting of `request` still waits.
  bool waits(RequestId request) const;
  // The request is given up (its link failed): its settings no longer wait
  // for it, and those no other request waits on leave the queue.
  void drop(RequestId request);

 private:
  std::deque<Taken> waiting_;
};

// Whether two settings set the same parameter or the same band.
bool sameTarget(const Setting& a, const Setting& b);
// `later` laid over `earlier` of the same target: a parameter's value (or a
// reset) is the later one; a band keeps each field the later one leaves empty.
Setting merged(const Setting& earlier, const Setting& later);

}  // namespace kavel::venue
