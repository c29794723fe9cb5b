/*
 * Keeps the venue's audit entries in a deque, in the order added, capped at kept_ entries, and
 * gives them back as journal lines or as JSON filtered by room.
 */
#include "venue/audit_log.h"

#include "link/printable.h"

namespace kavel::venue {

std::string auditLine(const AuditEntry& e) {
  return printable(e.time) + " " + printable(e.client) + " room " + printable(e.room) + ": " +
         printable(e.what);
}

void AuditLog::add(AuditEntry entry) {
  // The loop drops the oldest entries until the count is back within kept_, so a kept_ of 0 keeps
  // nothing.
  entries_.push_back(std::move(entry));
  while (entries_.size() > kept_) entries_.pop_front();
}

std::vector<AuditEntry> AuditLog::entries(const std::string& room) const {
  std::vector<AuditEntry> out;
  // An empty room matches every entry.
  for (const AuditEntry& e : entries_)
    if (room.empty() || e.room == room) out.push_back(e);
  return out;
}

cli::Json AuditLog::json(const std::string& room) const {
  cli::Json list = cli::Json::array();
  for (const AuditEntry& e : entries(room))
    list.push_back({{"time", e.time}, {"client", e.client}, {"room", e.room}, {"what", e.what}});
  return {{"entries", std::move(list)}};
}

}  // namespace kavel::venue
