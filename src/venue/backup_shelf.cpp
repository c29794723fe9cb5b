/*
 * Lays out backups as ROOT/ROOM/ID folders. newId makes the room's folder and picks the first free
 * ID within the backup's second. list reads every folder whose name passes isBackupId and whose
 * backup document can be read, then sorts them newest first by order. Time-first IDs keep these
 * folders in step with the clock.
 */
#include "venue/backup_shelf.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <system_error>

#include "presets/backup_files.h"
#include "presets/regular_file.h"
#include "venue/iso_time.h"

namespace kavel::venue {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;
// This is the length of "YYYYMMDD-HHMMSS". Any suffix starts one character after it.
constexpr std::size_t kTimeLength = 15;  // "20261213-101500"

// IDs sort by their time, then by their number in that second ("-2").
std::pair<std::string, int> order(const std::string& id) {
  // For example, "20261213-101500-2" gives {"20261213-101500", 2}, and a bare ID counts as 1, so
  // it sorts just before its "-2". stoi sees at most four digits, because list only orders names
  // that passed isBackupId.
  const int n = id.size() > kTimeLength ? std::stoi(id.substr(kTimeLength + 1)) : 1;
  return {id.substr(0, kTimeLength), n};
}

}  // namespace

bool isBackupId(const std::string& id) {
  // The suffix runs from 1 to 9999 with no leading zero, the same range newId counts through.
  static const std::regex pattern(R"(\d{8}-\d{6}(-[1-9]\d{0,3})?)");
  return std::regex_match(id, pattern);
}

std::string BackupShelf::folder(const std::string& room, const std::string& id) const {
  return (fs::path(root_) / room / id).string();
}

std::optional<std::string> BackupShelf::newId(const std::string& room, long long epochMs,
                                              std::string& error) const {
  std::error_code ec;
  fs::create_directories(fs::path(root_) / room, ec);
  if (ec) {
    error = "cannot make the backups folder " + (fs::path(root_) / room).string() + ": " + ec.message();
    return std::nullopt;
  }
  const std::string base = folderTime(epochMs);
  // The first ID is the bare time, then "-2", "-3" and on. After 9999 tries in one second, newId
  // gives up.
  for (int n = 1; n < 10000; ++n) {
    const std::string id = n == 1 ? base : base + "-" + std::to_string(n);
    if (!fs::exists(folder(room, id), ec)) return id;
  }
  error = "too many backups in one second";
  return std::nullopt;
}

std::vector<ShelvedBackup> BackupShelf::list(const std::string& room) const {
  std::vector<ShelvedBackup> out;
  std::error_code ec;
  // A room with no folder yet gives an empty list through ec, instead of a throw.
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root_) / room, ec)) {
    const std::string id = e.path().filename().string();
    if (!isBackupId(id)) continue;
    Said why;
    const std::optional<std::string> text =
        readRegularFile((e.path() / kBackupDocumentName).string(), kMaxDocumentBytes, why);
    if (!text) continue;  // a backup under way, or not one of ours
    ShelvedBackup b{id, "", ""};
    // A document that cannot be parsed still lists its backup, with model and date left empty.
    if (const std::optional<BackupDocument> d = backupFromJson(*text, why)) {
      b.model = d->model;
      b.date = d->date;
    }
    out.push_back(std::move(b));
  }
  std::sort(out.begin(), out.end(),
            [](const ShelvedBackup& a, const ShelvedBackup& b) { return order(a.id) > order(b.id); });
  return out;
}

}  // namespace kavel::venue
