#pragma once
// The token a server listening beyond loopback needs when the venue file
// names none: made at the first start and kept in a file only its owner may
// read (mode 0600), so that it stays the same from one start to the next.
#include <optional>
#include <string>

namespace kavel::venue {

struct KeptToken {
  std::optional<std::string> token;
  bool made = false;   // this start made it
  std::string error;   // why there is none
};
// The token in the file at `path`; a new one written there when there is
// no file (its folder made as needed). A file that holds no usable token
// (shorter than 16 characters, or not one line of printable text) is an
// error, not replaced: the operator may have put it there.
KeptToken keptToken(const std::string& path);

}  // namespace kavel::venue
