#pragma once
// Where the venue keeps its rooms' backups: ROOT/ROOM/ID/, ID the time the
// backup was made ("20261213-101500", "-2" and on for a second one in the
// same second), holding the files `kavel backup` writes. A request names a
// backup only by such an ID, so nothing it names lies outside the room's
// own folder.
#include <optional>
#include <string>
#include <vector>

namespace kavel::venue {

// Whether `id` is an ID a backup of the venue can have.
bool isBackupId(const std::string& id);

struct ShelvedBackup {
  std::string id;
  std::string model;  // as backup.json names it; empty when it cannot be read
  std::string date;
};

class BackupShelf {
 public:
  explicit BackupShelf(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  // The folder of the backup `id` of `room`.
  std::string folder(const std::string& room, const std::string& id) const;
  // A fresh ID for a backup made at `epochMs`; the room's folder is made.
  // Nullopt with `error` set when it cannot be.
  std::optional<std::string> newId(const std::string& room, long long epochMs, std::string& error) const;
  // The room's backups with a backup.json, newest first.
  std::vector<ShelvedBackup> list(const std::string& room) const;

 private:
  std::string root_;
};

}  // namespace kavel::venue
