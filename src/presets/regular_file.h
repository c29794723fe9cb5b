#pragma once
// Presets, filter files, backups and scripts are regular files. Anything
// else under such a name (a device, a pipe, a socket, a folder) is refused:
// a save never replaces it, and a read never waits for ever on a pipe that
// no one writes into, nor opens a device (which may act on being opened).
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

#include "presets/filter_said.h"

namespace kavel {

// What a file of type `mode` (its st_mode) is when it is not a regular file,
// as "not a regular file but a pipe (FIFO)"; nullopt for a regular file.
std::optional<Said> notRegular(mode_t mode);

// `path` opened for reading, or -1 with `why` set: the system's reason or
// that it is not a regular file.
int openRegularFile(const std::string& path, Said& why);

// The first `limit` + 1 bytes of the regular file `path` (more than `limit`
// means it is too large), or nullopt with `why` set.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit, Said& why);

}  // namespace kavel
