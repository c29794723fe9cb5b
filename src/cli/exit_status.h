#pragma once
// The command-line tool's exit statuses.
namespace kavel::cli {

enum ExitStatus : int {
  kSuccess = 0,
  kLinkFailure = 1,  // no port, no processor, a time-out: the system's message says which
  kUsage = 2,        // the command line asks for something that does not exist or fit
  kFileError = 3,    // a file could not be read or written
  kNothingImported = 4,  // eq-import: no filter of the file fits the equalizer; nothing sent
  kOtherModel = 5,       // restore: the backup is of another model; nothing sent
};

}  // namespace kavel::cli
