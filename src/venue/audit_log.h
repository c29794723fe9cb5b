#pragma once
// The venue's record of every change: when, from which client address, in
// which room, and what. Each entry is written as one line for the journal;
// the latest entries are kept for the API, the oldest leaving first.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "cli/cli_format.h"

namespace kavel::venue {

struct AuditEntry {
  std::string time;    // ISO 8601
  std::string client;  // the client's address; "venue" for the server's own (a re-read)
  std::string room;
  std::string what;    // "set micVolume=40", "recall 3", "changed at the front panel: micHighPass"
  bool operator==(const AuditEntry&) const = default;
};

// "2026-12-13T10:00:00Z 10.0.0.5 room 101: set micVolume=40", every control
// character of the parts written as \xNN.
std::string auditLine(const AuditEntry& entry);

class AuditLog {
 public:
  explicit AuditLog(std::size_t kept = 10'000) : kept_(kept) {}
  void add(AuditEntry entry);
  // The entries kept, oldest first; of one room only when `room` is not empty.
  std::vector<AuditEntry> entries(const std::string& room = "") const;
  // {"entries": [{"time", "client", "room", "what"}, ...]}
  cli::Json json(const std::string& room = "") const;

 private:
  std::size_t kept_;
  std::deque<AuditEntry> entries_;
};

}  // namespace kavel::venue
