#pragma once
// What the API asks of one room, as `kavel` does it: settings in kavel
// set's words, a store or a recall of a memory mode, the preset file the
// editor would save, a preset imported, a backup into the venue's shelf
// and a restore from it. Each checks what it can before anything reaches
// the room, then answers once the room has: 200 with the room's values, 400
// for a request the room's panels refuse (nothing sent), 409 while the
// room is not online or busy, 502 with the system's message when the link
// fails, 500 when the server cannot read or write a file it needs.
// `client` is who asks (the address), for the audit.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "venue/venue.h"

namespace kavel::venue {


void setRoom(Venue& venue, std::size_t room, const std::string& client,
             const std::vector<std::string>& settings, Reply reply);
void storeRoom(Venue& venue, std::size_t room, const std::string& client, int mode, Reply reply);
void recallRoom(Venue& venue, std::size_t room, const std::string& client, int mode, Reply reply);
void importRoom(Venue& venue, std::size_t room, const std::string& client, std::string_view preset,
                Reply reply);
void backupRoom(Venue& venue, std::size_t room, const std::string& client, Reply reply);
void restoreRoom(Venue& venue, std::size_t room, const std::string& client, const std::string& backup,
                 Reply reply);

// The room with its values: 409 unless it has them (online or busy).
ApiAnswer roomWithValues(Venue& venue, std::size_t room);
// {"backups": [{"id", "model", "date"}, ...]}, newest first.
ApiAnswer roomBackups(Venue& venue, std::size_t room);

// The preset file 保存参数到电脑 would write now, in the room's layout.
struct PresetDownload {
  ApiAnswer failed;   // set when there is no file: status not 200
  std::string bytes;  // GBK, CR LF
};
PresetDownload roomPreset(Venue& venue, std::size_t room);

}  // namespace kavel::venue
