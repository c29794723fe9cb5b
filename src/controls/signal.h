#pragma once
// A minimal change notification: views and handlers connect callables, the
// model emits. Models and their views share a lifetime; a listener that
// lives shorter (a run of steps) disconnects with the number connect gave.
// Qt code is built with QT_NO_KEYWORDS so that `emit` here is not Qt's macro.
#include <functional>
#include <utility>
#include <vector>

namespace kavel {

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;
  std::size_t connect(Slot slot) {
    slots_.push_back(std::move(slot));
    return slots_.size() - 1;
  }
  // The slot stays in its place, empty, so that an emit under way goes on.
  void disconnect(std::size_t id) {
    if (id < slots_.size()) slots_[id] = nullptr;
  }
  void emit(Args... args) const {
    // Index loop: a slot may connect another slot while we walk the list.
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) slots_[i](args...);
  }

 private:
  std::vector<Slot> slots_;
};

}  // namespace kavel
