#pragma once
// The API's endpoints and how a request's method and path name one: a
// table of patterns, "{room}" standing for a room's name, percent-encoded
// in the path as a browser sends it ("/api/rooms/%E5%A4%A7%E5%8E%85").
#include <optional>
#include <string>
#include <string_view>

namespace kavel::venue {

enum class Endpoint {
  Rooms,        // GET    /api/rooms
  Room,         // GET    /api/rooms/{room}
  Set,          // POST   /api/rooms/{room}/set
  Store,        // POST   /api/rooms/{room}/store
  Recall,       // POST   /api/rooms/{room}/recall
  PresetGet,    // GET    /api/rooms/{room}/preset
  PresetPut,    // PUT    /api/rooms/{room}/preset
  Backup,       // POST   /api/rooms/{room}/backup
  Backups,      // GET    /api/rooms/{room}/backups
  Restore,      // POST   /api/rooms/{room}/restore
  VenueImport,  // POST   /api/venue/import
  VenueBackup,  // POST   /api/venue/backup
  VenueStandard,  // POST /api/venue/standard
  VenueDrift,   // GET    /api/venue/drift
  Controls,     // GET    /api/controls
  Audit,        // GET    /api/audit
  OpenApi,      // GET    /api/openapi.json
  Live,         // GET    /api/live (the WebSocket)
  Login,        // POST   /api/login
};

struct Route {
  Endpoint endpoint;
  std::string room;  // decoded; empty for an endpoint of no room
  bool operator==(const Route&) const = default;
};

struct RouteMatch {
  std::optional<Route> route;
  // The path names an endpoint, but not with this method (405 rather than 404).
  bool otherMethod = false;
};

// `path` without its query; `method` as sent ("GET").
RouteMatch matchRoute(std::string_view method, std::string_view path);

// "%E5%A4%A7" decoded; nullopt for a malformed escape.
std::optional<std::string> percentDecoded(std::string_view text);

// Whether the endpoint changes something: it then needs the Origin check.
bool changes(Endpoint endpoint);

}  // namespace kavel::venue
