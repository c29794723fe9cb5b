#pragma once
// Text from outside (typed, read from a file or a device) quoted back in a
// message on a terminal.
#include <string>
#include <string_view>

namespace kavel {

// `text` with every control byte (below 0x20, and 0x7F) written as \xNN, so
// that a message quoting what was typed or read cannot steer the terminal.
std::string printable(std::string_view text);

}  // namespace kavel
