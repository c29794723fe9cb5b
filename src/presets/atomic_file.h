#pragma once
// Replacing a file so that it is never lost: the new contents go to a
// temporary file in the same folder, are flushed to the disk, and only then
// renamed over the old file. A failure at any step removes the temporary
// file and leaves the old one exactly as it was.
//
// A save over an existing file does what "overwrite" promises and no more:
// it is refused when the target is not a regular file (a device, a pipe, a
// socket, a folder) or when the user may not write the file itself, and the
// new file keeps the old one's permissions and, where the user may give
// them, its owner and group. A symbolic link is written through: the file
// it names is replaced (or, for a link to nothing, created) beside it.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace kavel {

struct FileFailure {
  int error = 0;     // the errno of the step that failed; 0 on success
  std::string step;  // "check", "create", "write", "flush" or "replace"
  mode_t type = 0;   // the type (S_IFMT) of a target that is neither a file nor a folder
  explicit operator bool() const { return error != 0; }
};

FileFailure replaceFile(const std::string& path, std::string_view bytes);

// Why a save failed, for an operator: "磁盘空间不足" and the like.
std::string saveFailureText(const FileFailure& failure);

}  // namespace kavel
