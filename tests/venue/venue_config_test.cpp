// The venue file and the --room option: a good file read whole, and every
// kind of fault refused with the member at fault named.
#include "venue/venue_config.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

TEST(VenueFile, EveryMemberRead) {
  // Every top-level member is given at once, with a non-ASCII room name and a port of the form
  // NAME=PATH, which is kept whole as the port string.
  const ParsedVenue parsed = parseVenue(R"({
    "rooms": [{"name": "101", "port": "tcp://10.0.0.11:4001"},
              {"name": "VIP-2", "port": "COM5=/dev/ttyUSB3"},
              {"name": "大厅", "port": "/dev/ttyUSB0"}],
    "listen": "0.0.0.0:8080", "token": "0123456789abcdef", "backups": "/var/lib/kavel/backups",
    "standard": "/etc/kavel/standard.ktv", "reread_minutes": 5, "hosts": ["ktv.local"]})");
  ASSERT_TRUE(parsed.config) << parsed.error;
  const VenueConfig& c = *parsed.config;
  EXPECT_EQ(c.rooms, (std::vector<RoomConfig>{{"101", "tcp://10.0.0.11:4001"},
                                              {"VIP-2", "COM5=/dev/ttyUSB3"},
                                              {"大厅", "/dev/ttyUSB0"}}));
  EXPECT_EQ(c.listen, "0.0.0.0:8080");
  EXPECT_EQ(c.token, "0123456789abcdef");
  EXPECT_EQ(c.backups, "/var/lib/kavel/backups");
  EXPECT_EQ(c.standard, "/etc/kavel/standard.ktv");
  EXPECT_EQ(c.rereadMinutes, 5);
  EXPECT_EQ(c.hosts, std::vector<std::string>{"ktv.local"});
}

TEST(VenueFile, OnlyTheRoomsAreNeeded) {
  const ParsedVenue parsed = parseVenue(R"({"rooms": [{"name": "1", "port": "/dev/ttyS0"}]})");
  ASSERT_TRUE(parsed.config) << parsed.error;
  // Without listen the server binds to loopback on port 8080, without token none is set, and
  // rereads default to every 10 minutes.
  EXPECT_EQ(parsed.config->listen, "127.0.0.1:8080");
  EXPECT_FALSE(parsed.config->token);
  EXPECT_EQ(parsed.config->rereadMinutes, 10);
}

TEST(VenueFile, AFaultIsRefusedNamingItsMember) {
  const std::string room = R"({"name": "1", "port": "/dev/ttyS0"})";
  // Each error starts with the path to the member: rooms, then the index in brackets, then the
  // member after a dot, so rooms[1].name is the second room's name; a duplicate name is reported
  // at rooms, not at an index, unknown members are refused both at the top level and inside a
  // room, and reread_minutes must be a whole number from 0 to 1440, so 2.5 fails just as -1 does.
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"{", "not a JSON document"},
      {"[]", "expected an object with \"rooms\""},
      {"{}", "rooms: missing"},
      {R"({"rooms": []})", "rooms: a venue needs at least one room"},
      {R"({"rooms": {}})", "rooms: expected a list of rooms"},
      {R"({"rooms": [7]})", "rooms[0]: expected {\"name\": ..., \"port\": ...}"},
      {R"({"rooms": [{"name": "1"}]})", "rooms[0].port: missing"},
      {R"({"rooms": [{"name": 1, "port": "/dev/ttyS0"}]})", "rooms[0].name: expected a string"},
      {R"({"rooms": [)" + room + R"(, {"name": "", "port": "/dev/ttyS1"}]})",
       "rooms[1].name: a room needs a name"},
      {R"({"rooms": [{"name": "a/b", "port": "/dev/ttyS1"}]})",
       "rooms[0].name: a name holds no control character, / or \\"},
      {R"({"rooms": [{"name": "..", "port": "/dev/ttyS1"}]})", "rooms[0].name: \"..\" is no room name"},
      {R"({"rooms": [{"name": "1", "port": "tcp://host"}]})",
       "rooms[0].port: 网络串口服务器缺少端口号，应写成 tcp://主机:端口，例如 tcp://192.168.1.20:4001"},
      {R"({"rooms": [{"name": "1", "port": ""}]})", "rooms[0].port: a room needs a port"},
      {R"({"rooms": [{"name": "1", "port": "/dev/ttyS0", "baud": 9600}]})",
       "rooms[0].baud: unknown member"},
      {R"({"rooms": [)" + room + "," + room + "]}", "rooms: the name \"1\" is given twice"},
      {R"({"rooms": [)" + room + R"(], "listn": "0.0.0.0:80"})", "listn: unknown member"},
      {R"({"rooms": [)" + room + R"(], "listen": "8080"})",
       "listen: expected ADDRESS:PORT, as 127.0.0.1:8080"},
      {R"({"rooms": [)" + room + R"(], "token": "short"})", "token: at least 16 characters"},
      {R"({"rooms": [)" + room + R"(], "backups": 3})", "backups: expected a string"},
      {R"({"rooms": [)" + room + R"(], "reread_minutes": -1})",
       "reread_minutes: expected a whole number of minutes from 0 (never) to 1440"},
      {R"({"rooms": [)" + room + R"(], "reread_minutes": 2.5})",
       "reread_minutes: expected a whole number of minutes from 0 (never) to 1440"},
      {R"({"rooms": [)" + room + R"(], "hosts": ["a", ""]})", "hosts[1]: expected a host name"},
  };
  // Every case must yield no config and exactly the expected message, not merely some error.
  for (const auto& c : cases) {
    const ParsedVenue parsed = parseVenue(c.json);
    EXPECT_FALSE(parsed.config) << c.json;
    EXPECT_EQ(parsed.error, c.error) << c.json;
  }
}

TEST(RoomOption, NameEqualsPort) {
  // Only the first = splits name from port, so in "102=COM3=/dev/pts/4" the port keeps its own
  // COM3= prefix.
  const ParsedRoom ok = parseRoomOption("101=tcp://10.0.0.11:4001");
  ASSERT_TRUE(ok.room) << ok.error;
  EXPECT_EQ(*ok.room, (RoomConfig{"101", "tcp://10.0.0.11:4001"}));
  const ParsedRoom mapped = parseRoomOption("102=COM3=/dev/pts/4");
  ASSERT_TRUE(mapped.room) << mapped.error;
  EXPECT_EQ(mapped.room->port, "COM3=/dev/pts/4");
  // Each refusal names what is missing: with no = at all the whole form is quoted, while an empty
  // name or an empty port gets its own message.
  EXPECT_EQ(parseRoomOption("101").error, "expected NAME=PORT");
  EXPECT_EQ(parseRoomOption("=/dev/ttyS0").error, "a room needs a name");
  EXPECT_EQ(parseRoomOption("101=").error, "a room needs a port");
}

TEST(ListenAddress, HostAndPort) {
  // IPv6 hosts must be in brackets, which are stripped; the port must be 1 to 65535, and trailing
  // text, a missing host, unbracketed IPv6 or empty brackets are all refused.
  EXPECT_EQ(listenAddress("127.0.0.1:8080"), (ListenAddress{"127.0.0.1", 8080}));
  EXPECT_EQ(listenAddress("[::1]:80"), (ListenAddress{"::1", 80}));
  EXPECT_EQ(listenAddress("ktv.local:65535"), (ListenAddress{"ktv.local", 65535}));
  for (const char* bad : {"8080", ":8080", "host:", "host:0", "host:65536", "host:80x", "::1:80", "[]:80"})
    EXPECT_FALSE(listenAddress(bad)) << bad;
  // Loopback covers the IPv4 and IPv6 loopback addresses and the name localhost; the wildcard
  // address and other LAN addresses are not loopback.
  EXPECT_TRUE(isLoopback({"127.0.0.1", 1}));
  EXPECT_TRUE(isLoopback({"::1", 1}));
  EXPECT_TRUE(isLoopback({"localhost", 1}));
  EXPECT_FALSE(isLoopback({"0.0.0.0", 1}));
  EXPECT_FALSE(isLoopback({"10.0.0.2", 1}));
}

}  // namespace
}  // namespace kavel::venue
