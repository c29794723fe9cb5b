/*
 * Copies each byte as it is, except a control byte, which becomes four characters: a tab comes out
 * as \x09.
 */
#include "link/printable.h"

#include <cstdio>

namespace kavel {

std::string printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
  }
  return out;
}

}  // namespace kavel
