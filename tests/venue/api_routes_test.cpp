// Which endpoint a request names: every pattern, a room's name as a browser
// encodes it, a path of no endpoint, and a known path with another method.
#include "venue/api_routes.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

// Each method and path maps to one endpoint and the room segment, percent-decoded; endpoints
// without a room carry an empty name.
TEST(ApiRoutes, EveryEndpoint) {
  const struct {
    const char* method;
    const char* path;
    Route route;
  } cases[] = {
      {"GET", "/api/rooms", {Endpoint::Rooms, ""}},
      {"GET", "/api/rooms/101", {Endpoint::Room, "101"}},
      {"POST", "/api/rooms/101/set", {Endpoint::Set, "101"}},
      {"POST", "/api/rooms/VIP-2/store", {Endpoint::Store, "VIP-2"}},
      {"POST", "/api/rooms/101/recall", {Endpoint::Recall, "101"}},
      {"GET", "/api/rooms/101/preset", {Endpoint::PresetGet, "101"}},
      {"PUT", "/api/rooms/101/preset", {Endpoint::PresetPut, "101"}},
      {"POST", "/api/rooms/101/backup", {Endpoint::Backup, "101"}},
      {"GET", "/api/rooms/101/backups", {Endpoint::Backups, "101"}},
      {"POST", "/api/rooms/101/restore", {Endpoint::Restore, "101"}},
      {"POST", "/api/venue/import", {Endpoint::VenueImport, ""}},
      {"POST", "/api/venue/backup", {Endpoint::VenueBackup, ""}},
      {"GET", "/api/venue/drift", {Endpoint::VenueDrift, ""}},
      {"GET", "/api/audit", {Endpoint::Audit, ""}},
      {"GET", "/api/openapi.json", {Endpoint::OpenApi, ""}},
      {"GET", "/api/live", {Endpoint::Live, ""}},
      {"POST", "/api/login", {Endpoint::Login, ""}},
      {"GET", "/api/rooms/%E5%A4%A7%E5%8E%85", {Endpoint::Room, "大厅"}},
      {"GET", "/api/rooms/room%20101/preset", {Endpoint::PresetGet, "room 101"}},
  };
  // ASSERT stops the test at the first pair with no route, so that method and path show in the
  // failure.
  for (const auto& c : cases) {
    const RouteMatch m = matchRoute(c.method, c.path);
    ASSERT_TRUE(m.route) << c.method << " " << c.path;
    EXPECT_EQ(*m.route, c.route) << c.path;
  }
}

// Empty or extra segments, a lookalike prefix and bad percent escapes give neither a route nor
// otherMethod; the handler answers these with 404.
TEST(ApiRoutes, NoEndpointOrAnotherMethod) {
  for (const char* path : {"/api/rooms/", "/api/rooms//set", "/api/rooms/a/b/set", "/api/roomsx",
                           "/api/rooms/%zz", "/api/rooms/%4", "/"}) {
    const RouteMatch m = matchRoute("GET", path);
    EXPECT_FALSE(m.route) << path;
    EXPECT_FALSE(m.otherMethod) << path;
  }
  // A path that exists only under another method sets otherMethod instead, which the handler
  // answers with 405.
  const RouteMatch m = matchRoute("DELETE", "/api/rooms/101");
  EXPECT_FALSE(m.route);
  EXPECT_TRUE(m.otherMethod);
  EXPECT_TRUE(matchRoute("GET", "/api/rooms/101/set").otherMethod);
}

// changes() marks the endpoints whose requests get the Origin check; Live is one because a socket
// may set, so an upgrade is checked as well.
TEST(ApiRoutes, WhatChangesSomething) {
  EXPECT_TRUE(changes(Endpoint::Set));
  EXPECT_TRUE(changes(Endpoint::PresetPut));
  EXPECT_TRUE(changes(Endpoint::Live)) << "a WebSocket may set";
  EXPECT_FALSE(changes(Endpoint::Rooms));
  EXPECT_FALSE(changes(Endpoint::PresetGet));
}

}  // namespace
}  // namespace kavel::venue
