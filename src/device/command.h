#pragma once
// The command that carries a parameter or an equalizer's band: its number
// among the send timers' kinds, its group and code, and its send timer.
#include <cstdint>

#include "controls/bytes.h"

namespace kavel {

// The send timer that builds and repeats a command's frame.
enum class Owner : std::uint8_t { Timer2, Timer3, Timer4 };

struct ParamCommand {
  Integer kind;  // the send timers' number for it
  Byte group;
  Byte code;     // for a command several parameters share, this parameter's code
  Owner owner;
  Integer restoreKind = 0;  // a bypass: the command that puts the bands back
};

}  // namespace kavel
