/*
 * Turns a method and path into an endpoint. matchRoute walks kPatterns in order and uses fit to
 * test each path, where "{room}" stands for one percent-decoded path segment. The first pattern
 * whose path fits and whose method equals the request's wins. A path that fits only under other
 * methods sets otherMethod, so the caller answers 405. changes marks the endpoints that need the
 * Origin check.
 */
#include "venue/api_routes.h"

namespace kavel::venue {

namespace {

struct Pattern {
  const char* method;
  const char* path;
  Endpoint endpoint;
};

// Each path appears at most once per method, and because a room segment holds no raw '/',
// "/api/rooms/{room}" never fits a longer room path.
constexpr Pattern kPatterns[] = {
    {"GET", "/api/rooms", Endpoint::Rooms},
    {"GET", "/api/rooms/{room}", Endpoint::Room},
    {"POST", "/api/rooms/{room}/set", Endpoint::Set},
    {"POST", "/api/rooms/{room}/store", Endpoint::Store},
    {"POST", "/api/rooms/{room}/recall", Endpoint::Recall},
    {"GET", "/api/rooms/{room}/preset", Endpoint::PresetGet},
    {"PUT", "/api/rooms/{room}/preset", Endpoint::PresetPut},
    {"POST", "/api/rooms/{room}/backup", Endpoint::Backup},
    {"GET", "/api/rooms/{room}/backups", Endpoint::Backups},
    {"POST", "/api/rooms/{room}/restore", Endpoint::Restore},
    {"POST", "/api/venue/import", Endpoint::VenueImport},
    {"POST", "/api/venue/backup", Endpoint::VenueBackup},
    {"POST", "/api/venue/standard", Endpoint::VenueStandard},
    {"GET", "/api/venue/drift", Endpoint::VenueDrift},
    {"GET", "/api/controls", Endpoint::Controls},
    {"GET", "/api/audit", Endpoint::Audit},
    {"GET", "/api/openapi.json", Endpoint::OpenApi},
    {"GET", "/api/live", Endpoint::Live},
    {"POST", "/api/login", Endpoint::Login},
};

constexpr std::string_view kRoom = "{room}";

// The room's name when `path` fits `pattern`; "" for a pattern of no room.
std::optional<std::string> fit(std::string_view pattern, std::string_view path) {
  const std::size_t at = pattern.find(kRoom);
  if (at == std::string_view::npos) {
    if (path != pattern) return std::nullopt;
    return std::string();
  }
  const std::string_view head = pattern.substr(0, at), tail = pattern.substr(at + kRoom.size());
  // The strict size test rejects an empty room. Pattern "/api/rooms/{room}/set" splits into head
  // "/api/rooms/" and tail "/set", so "/api/rooms/101/set" yields "101" while "/api/rooms//set"
  // fits nothing.
  if (path.size() <= head.size() + tail.size() || !path.starts_with(head) || !path.ends_with(tail))
    return std::nullopt;
  const std::string_view encoded = path.substr(head.size(), path.size() - head.size() - tail.size());
  // A raw '/' is refused before decoding, so the segment is one path component as sent.
  if (encoded.find('/') != std::string_view::npos) return std::nullopt;
  std::optional<std::string> name = percentDecoded(encoded);
  if (!name || name->empty()) return std::nullopt;
  return name;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Two characters must follow '%'. "%41" decodes to one byte, while "%4" at the end, or "%G1",
    // makes the whole text nullopt. '+' is kept as it is.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The decoded byte is kept as-is, with no UTF-8 check; "%00" gives a NUL.
    out.push_back(char(hi * 16 + lo));
    i += 2;
  }
  return out;
}

RouteMatch matchRoute(std::string_view method, std::string_view path) {
  RouteMatch match;
  for (const Pattern& p : kPatterns) {
    std::optional<std::string> room = fit(p.path, path);
    if (!room) continue;
    // Scanning goes on after a method mismatch, since the same path may come later under another
    // method. PUT /api/rooms/101/preset first fits the GET pattern and sets otherMethod, then
    // matches PUT, which clears it.
    if (method != p.method) {
      match.otherMethod = true;
      continue;
    }
    match.route = Route{p.endpoint, std::move(*room)};
    match.otherMethod = false;
    return match;
  }
  return match;
}

// Each listed endpoint can alter a room or the venue, or open a socket or a session.
bool changes(Endpoint e) {
  switch (e) {
    case Endpoint::Set:
    case Endpoint::Store:
    case Endpoint::Recall:
    case Endpoint::PresetPut:
    case Endpoint::Backup:
    case Endpoint::Restore:
    case Endpoint::VenueImport:
    case Endpoint::VenueStandard:
    case Endpoint::VenueBackup:
    case Endpoint::Live:
    case Endpoint::Login: return true;
    default: return false;
  }
}

}  // namespace kavel::venue
