/*
 * Finds the access token in its file, or makes one when the file is absent. A new token is written
 * once and readable only by its owner. A kept token is read back, stripped of trailing line ends
 * and checked for length and printable characters.
 */
#include "venue/token_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "presets/regular_file.h"
#include "venue/access_guard.h"

namespace kavel::venue {

namespace {

constexpr std::size_t kMinTokenLength = 16;
constexpr std::size_t kMaxFileBytes = 4096;

bool usable(const std::string& token) {
  if (token.size() < kMinTokenLength) return false;
  // Spaces, control characters and DEL disqualify a token; bytes above 0x7f pass.
  for (unsigned char c : token)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// Written whole, readable by its owner only, or not at all.
std::string writeNew(const std::string& path, const std::string& token) {
  std::error_code ec;
  if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
    std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot make the folder of " + path + ": " + ec.message();
  // O_EXCL makes the open fail if the file already exists, so an existing token is never
  // overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  const std::string line = token + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
  // A short write or a failed close removes the file, so no partial token is left behind.
  if (::close(fd) != 0 || !written) {
    ::unlink(path.c_str());
    return "cannot write " + path;
  }
  return "";
}

}  // namespace

KeptToken keptToken(const std::string& path) {
  std::error_code ec;
  // An existence check that errs counts as absent; the exclusive open then fails if a file is in
  // fact there.
  if (!std::filesystem::exists(path, ec)) {
    const std::string token = newToken();
    if (std::string error = writeNew(path, token); !error.empty()) return {std::nullopt, false, error};
    // Only a token written here is marked as new.
    return {token, true, ""};
  }
  Said why;
  std::optional<std::string> text = readRegularFile(path, kMaxFileBytes, why);
  if (!text) return {std::nullopt, false, path + ": " + why.en};
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  if (!usable(*text)) return {std::nullopt, false, path + ": holds no token of at least 16 printable characters"};
  return {*text, false, ""};
}

}  // namespace kavel::venue
