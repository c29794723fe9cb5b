/*
 * Formats milliseconds since the Unix epoch as UTC text with strftime, to the whole second below.
 */
#include "venue/iso_time.h"

#include <ctime>

namespace kavel::venue {

namespace {

std::string formatted(long long epochMs, const char* format) {
  // Floors toward earlier times: -1500 ms gives -2 s, where plain division would give -1.
  const std::time_t seconds = std::time_t(epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char out[32];
  return std::string(out, std::strftime(out, sizeof out, format, &utc));
}

}  // namespace

std::string isoTime(long long epochMs) { return formatted(epochMs, "%Y-%m-%dT%H:%M:%SZ"); }
std::string folderTime(long long epochMs) { return formatted(epochMs, "%Y%m%d-%H%M%S"); }

}  // namespace kavel::venue
