#pragma once
// The venue file kavel-venue starts from: every room's name and port, where
// the server listens, its token, the backups folder, the venue's standard
// preset and how often an idle room is read again. Only `rooms` must be
// there; a file with anything wrong in it is refused whole, naming the
// member at fault.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::venue {

struct RoomConfig {
  std::string name;  // "101", "VIP-2"
  std::string port;  // as kavel --port takes it: a device, COMn=DEVICE, tcp://HOST:PORT
  bool operator==(const RoomConfig&) const = default;
};

struct VenueConfig {
  std::vector<RoomConfig> rooms;
  std::string listen = "127.0.0.1:8080";
  std::optional<std::string> token;
  std::optional<std::string> backups;   // a folder
  std::optional<std::string> standard;  // a .ktv file
  int rereadMinutes = 10;               // 0: never
  // Host names a browser may use besides the listen address.
  std::vector<std::string> hosts;
};

// Where a server listens: "127.0.0.1:8080", "[::1]:8080", "0.0.0.0:80".
struct ListenAddress {
  std::string host;  // without an IPv6 address's brackets
  int port = 0;
  bool operator==(const ListenAddress&) const = default;
};
std::optional<ListenAddress> listenAddress(std::string_view text);
// Only the loopback addresses may be listened on without a token.
bool isLoopback(const ListenAddress& address);

struct ParsedVenue {
  std::optional<VenueConfig> config;
  std::string error;  // "rooms[2].port: ..." when the file is refused
};
ParsedVenue parseVenue(std::string_view json);

// One --room NAME=PORT; the reason it is malformed otherwise.
struct ParsedRoom {
  std::optional<RoomConfig> room;
  std::string error;
};
ParsedRoom parseRoomOption(std::string_view text);

// Why the rooms cannot serve together (an empty list, a name twice), for
// the operator; empty when they can.
std::string roomsProblem(const std::vector<RoomConfig>& rooms);

}  // namespace kavel::venue
