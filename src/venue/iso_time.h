#pragma once
// Times as the API and the audit write them: ISO 8601 in UTC to the second,
// "2026-12-13T10:00:00Z", and the same as a backup's folder name,
// "20261213-100000".
#include <string>

namespace kavel::venue {

std::string isoTime(long long epochMs);
std::string folderTime(long long epochMs);

}  // namespace kavel::venue
