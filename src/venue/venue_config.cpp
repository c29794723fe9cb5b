/*
 * Checks the venue file and --room options. parseVenue parses the JSON without exceptions, refuses
 * unknown top-level members, then lets Reader check the rooms before the optional members. Reader
 * keeps only the first failure, and each check returns false at once, so the message names the
 * earliest member at fault. Room names and ports pass the same checks whether they come from the
 * file or the command line, and roomsProblem judges the list as a whole.
 */
#include "venue/venue_config.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "link/port_choice.h"
#include "link/tcp_address.h"

namespace kavel::venue {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMinTokenChars = 16;
constexpr int kMaxRereadMinutes = 24 * 60;
// Every top-level member parseVenue accepts; any other key refuses the whole file.
constexpr const char* kMembers[] = {"rooms", "listen", "token", "backups", "standard",
                                    "reread_minutes", "hosts"};

// A name serves as a path segment of the API and as a folder of backups.
std::string nameProblem(std::string_view name) {
  if (name.empty()) return "a room needs a name";
  if (name.size() > kMaxNameBytes) return "a name has at most 64 bytes";
  if (name == "." || name == "..") return "\"" + std::string(name) + "\" is no room name";
  // Bytes are taken as unsigned, so UTF-8 bytes above 0x7F pass; only control characters, DEL and
  // the two slashes are refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
      return "a name holds no control character, / or \\";
  if (name.front() == ' ' || name.back() == ' ') return "a name neither begins nor ends with a blank";
  return "";
}

std::string portProblem(std::string_view port) {
  if (port.empty()) return "a room needs a port";
  PortMap map;
  return choosePort(std::string(port), map);
}

struct Reader {
  std::string error;

  bool fail(const std::string& member, const std::string& problem) {
    // Only the first failure is kept; later calls leave it as it is and still return false, so
    // callers can write return fail(...).
    if (error.empty()) error = member + ": " + problem;
    return false;
  }
  bool string(const json& doc, const char* member, std::string& out) {
    const json& v = doc.at(member);
    if (!v.is_string()) return fail(member, "expected a string");
    out = v.get<std::string>();
    return true;
  }
  bool room(const json& r, const std::string& at, RoomConfig& out) {
    if (!r.is_object()) return fail(at, "expected {\"name\": ..., \"port\": ...}");
    // Unknown keys are refused before missing ones, so {"nam": ...} reports rooms[0].nam rather
    // than a missing name.
    for (const auto& [key, value] : r.items())
      if (key != "name" && key != "port") return fail(at + "." + key, "unknown member");
    for (const char* member : {"name", "port"}) {
      if (!r.contains(member)) return fail(at + "." + member, "missing");
      if (!r.at(member).is_string()) return fail(at + "." + member, "expected a string");
    }
    out = {r.at("name").get<std::string>(), r.at("port").get<std::string>()};
    if (const std::string why = nameProblem(out.name); !why.empty()) return fail(at + ".name", why);
    if (const std::string why = portProblem(out.port); !why.empty()) return fail(at + ".port", why);
    return true;
  }
  bool rooms(const json& doc, std::vector<RoomConfig>& out) {
    const json& list = doc.at("rooms");
    if (!list.is_array()) return fail("rooms", "expected a list of rooms");
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!room(list[i], "rooms[" + std::to_string(i) + "]", out.emplace_back())) return false;
    // Duplicates and an empty list are looked for only after every room passed on its own, so a
    // bad port in rooms[3] is reported before a repeated name.
    if (const std::string why = roomsProblem(out); !why.empty()) return fail("rooms", why);
    return true;
  }
  bool optional(const json& doc, VenueConfig& c) {
    std::string text;
    if (doc.contains("listen")) {
      if (!string(doc, "listen", c.listen)) return false;
      if (!listenAddress(c.listen)) return fail("listen", "expected ADDRESS:PORT, as 127.0.0.1:8080");
    }
    if (doc.contains("token")) {
      if (!string(doc, "token", text)) return false;
      // The length counts bytes: 16 bytes is the least accepted, whatever characters they make.
      if (text.size() < kMinTokenChars) return fail("token", "at least 16 characters");
      c.token = text;
    }
    // The two path members share one check through pointers into c; an empty string is refused as
    // no path.
    for (const auto& [member, out] : {std::pair{"backups", &c.backups}, {"standard", &c.standard}}) {
      if (!doc.contains(member)) continue;
      if (!string(doc, member, text)) return false;
      if (text.empty()) return fail(member, "expected a path");
      *out = text;
    }
    if (doc.contains("reread_minutes")) {
      const json& v = doc.at("reread_minutes");
      // Range-checked as long long before narrowing, so 1441 or 2^40 is refused rather than
      // wrapped into an int; 0 means an idle room is never read again.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMaxRereadMinutes)
        return fail("reread_minutes", "expected a whole number of minutes from 0 (never) to 1440");
      c.rereadMinutes = v.get<int>();
    }
    if (doc.contains("hosts")) {
      const json& v = doc.at("hosts");
      if (!v.is_array()) return fail("hosts", "expected a list of host names");
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string() || v[i].get<std::string>().empty())
          return fail("hosts[" + std::to_string(i) + "]", "expected a host name");
        c.hosts.push_back(v[i].get<std::string>());
      }
    }
    return true;
  }
};

}  // namespace

// The grammar of a serial server's address, less its scheme; an IPv6
// address needs its brackets here, as a URL writes it.
std::optional<ListenAddress> listenAddress(std::string_view text) {
  const bool bareIpv6 = !text.starts_with('[') && text.find(':') != text.rfind(':');
  if (bareIpv6) return std::nullopt;
  const std::optional<TcpAddress> a = tcpAddress("tcp://" + std::string(text));
  if (!a) return std::nullopt;
  return ListenAddress{a->host, a->port};
}

bool isLoopback(const ListenAddress& address) {
  return address.host == "localhost" || address.host == "::1" ||
         address.host.starts_with("127.");
}

ParsedVenue parseVenue(std::string_view text) {
  // Passing false for exceptions makes malformed JSON a discarded value instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {std::nullopt, "not a JSON document"};
  if (!doc.is_object()) return {std::nullopt, "expected an object with \"rooms\""};
  Reader r;
  for (const auto& [key, value] : doc.items())
    if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers))
      return {std::nullopt, key + ": unknown member"};
  if (!doc.contains("rooms")) return {std::nullopt, "rooms: missing"};
  VenueConfig c;
  // rooms runs first and short-circuits, so optional members are not looked at while a room is
  // wrong.
  if (!r.rooms(doc, c.rooms) || !r.optional(doc, c)) return {std::nullopt, r.error};
  return {std::move(c), ""};
}

ParsedRoom parseRoomOption(std::string_view text) {
  // The first '=' splits, so the port may hold '=' itself: "101=COM3=/dev/ttyUSB0" gives name 101
  // and port COM3=/dev/ttyUSB0.
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return {std::nullopt, "expected NAME=PORT"};
  RoomConfig room{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
  if (std::string why = nameProblem(room.name); !why.empty()) return {std::nullopt, why};
  if (std::string why = portProblem(room.port); !why.empty()) return {std::nullopt, why};
  return {std::move(room), ""};
}

std::string roomsProblem(const std::vector<RoomConfig>& rooms) {
  if (rooms.empty()) return "a venue needs at least one room";
  std::set<std::string> names;
  for (const RoomConfig& r : rooms)
    if (!names.insert(r.name).second) return "the name \"" + r.name + "\" is given twice";
  return "";
}

}  // namespace kavel::venue
