/*
 * Answers each HTTP request to the venue server. handle first checks the Host name, then serves
 * non-API GETs from the program's resources. Otherwise it matches method and path to an endpoint
 * and runs refusal: the Origin of a changing request, then the token or session, then that the
 * named room exists. Only then does dispatch read the body its endpoint takes and call the venue's
 * operation, which answers either at once or later through a Reply. upgradeRefusal runs the same
 * Host and refusal checks for a WebSocket upgrade. Bearer tokens and login share one throttle, and
 * both it and the sessions are timed by steadyMs_.
 */
#include "venue/api_handler.h"

#include <algorithm>
#include <cctype>

#include "venue/control_catalogue.h"
#include "venue/room_requests.h"
#include "venue/venue_wide.h"

namespace kavel::venue {

namespace {

// bodyLimit picks the first limit for a preset file or a venue import and the second for every
// other body.
constexpr std::size_t kPresetBodyBytes = 1024 * 1024;
constexpr std::size_t kJsonBodyBytes = 64 * 1024;

// The fourth member is the extra headers, empty here; callers push Set-Cookie, Retry-After or
// WWW-Authenticate onto it afterwards.
HttpResponse jsonResponse(int status, const Json& body) { return {status, "application/json; charset=utf-8", jsonText(body), {}}; }
HttpResponse jsonResponse(const ApiAnswer& a) { return jsonResponse(a.status, a.body); }
HttpResponse refused(int status, const std::string& error) { return jsonResponse(failure(status, error)); }

// The request's body as a JSON object; nullopt when it is not one.
std::optional<Json> bodyObject(const HttpRequest& request) {
  // With no callback and exceptions off, malformed text yields a discarded value instead of
  // throwing, so a bad body becomes a 400 and never an exception.
  Json body = Json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

// Member `name` of the body's object as T; nullopt when missing or of another type.
template <typename T>
std::optional<T> member(const HttpRequest& request, const char* name) {
  // The body is parsed again on every call, so an endpoint reading one member parses it once per
  // member it reads.
  const std::optional<Json> body = bodyObject(request);
  if (!body || !body->contains(name)) return std::nullopt;
  const Json& m = (*body)[name];
  // Only the JSON type is checked here: 40 passes as an int, but 40.5 or "40" does not. For any T
  // other than int and string, the member must be an array whose elements are all strings, so
  // get<T> cannot throw for the types this file asks for.
  if constexpr (std::is_same_v<T, int>) {
    if (!m.is_number_integer()) return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!m.is_string()) return std::nullopt;
  } else {
    if (!m.is_array()) return std::nullopt;
    for (const Json& e : m)
      if (!e.is_string()) return std::nullopt;
  }
  return m.get<T>();
}

HttpResponse badBody(const char* shape) { return refused(400, std::string("the body must be ") + shape); }

// Every value of `name` in the query: "room=101&room=102".
std::vector<std::string> queryValues(std::string_view query, std::string_view name) {
  std::vector<std::string> out;
  // Using <= visits the piece after the last '&'. When find gives npos, min turns it into the
  // query's size, and start then passes the size and the loop stops. For example,
  // "room=101&x=1&room=102" gives the pieces room=101, x=1 and room=102, and the result is {"101",
  // "102"}.
  for (std::size_t start = 0; start <= query.size();) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    // Each piece between '&' signs goes to queryValue alone, so it sees one name=value pair at a
    // time.
    if (std::optional<std::string> v = queryValue(query.substr(start, end - start), name))
      out.push_back(std::move(*v));
    start = end + 1;
  }
  return out;
}

// The file as a download named after the room: an ASCII name for every
// browser, and the room's own name in UTF-8 for those that read it.
HttpResponse presetResponse(Venue& venue, std::size_t room) {
  PresetDownload file = roomPreset(venue, room);
  // A room that cannot give its preset answers with its JSON error instead of a file.
  if (file.failed.status != 200) return jsonResponse(file.failed);
  const std::string name = venue.at(room).config.name + ".ktv";
  std::string ascii, encoded;
  for (unsigned char c : name) {
    // Only ASCII letters, digits, '.', '-' and '_' pass unchanged. The unsigned char keeps isalnum
    // defined for bytes of 0x80 and up, which the c < 0x80 test also excludes.
    const bool plain = std::isalnum(c) || c == '.' || c == '-' || c == '_';
    ascii += plain && c < 0x80 ? char(c) : '_';
    static const char* hex = "0123456789ABCDEF";
    // Every other byte becomes %XY from its high and low nibble. For example, a room named "Hall
    // 1" gives ascii "Hall_1.ktv" and encoded "Hall%201.ktv".
    encoded += plain && c < 0x80 ? std::string(1, char(c)) : std::string{'%', hex[c >> 4], hex[c & 15]};
  }
  // The quoted ascii name can hold no quote or backslash, since only the characters above pass
  // into it.
  return {200, "application/octet-stream", std::move(file.bytes),
          {{"Content-Disposition", "attachment; filename=\"" + ascii + "\"; filename*=UTF-8''" + encoded}}};
}

// A path such as "/apis" is not the API and is served as a file.
bool isApi(std::string_view path) { return path == "/api" || path.starts_with("/api/"); }

}  // namespace

std::size_t bodyLimit(std::string_view method, std::string_view path) {
  // This is decided from method and path alone, before any route is matched, so any room part
  // counts and the room need not exist.
  const bool preset = (method == "PUT" && path.starts_with("/api/rooms/") && path.ends_with("/preset")) ||
                      (method == "POST" && path == "/api/venue/import");
  return preset ? kPresetBodyBytes : kJsonBodyBytes;
}

std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

ApiHandler::ApiHandler(Venue& venue, ApiAccess access, Resources resources,
                       std::function<long long()> steadyMs)
    : venue_(venue), access_(std::move(access)), resources_(std::move(resources)), steadyMs_(std::move(steadyMs)) {}

void ApiHandler::handle(const HttpRequest& request, const std::string& client, Respond respond) {
  // Host is checked before anything else, for the app's files as much as for the API.
  if (!hostAllowed(request.header("host"), access_.listenPort, access_.hosts))
    return respond(refused(403, "this server is not reached by that name (Host)"));
  if (!isApi(request.path)) {
    if (request.method != "GET") return respond(refused(405, "only GET reaches the app's files"));
    return respond(resource(request.path));
  }
  const RouteMatch match = matchRoute(request.method, request.path);
  // otherMethod means some pattern fits the path under another method, so the answer is 405
  // instead of 404.
  if (!match.route) return respond(refused(match.otherMethod ? 405 : 404, match.otherMethod ? "not with this method" : "no such endpoint"));
  // dispatch runs only after refusal has passed and relies on the named room existing.
  if (std::optional<HttpResponse> no = refusal(request, client, *match.route)) return respond(std::move(*no));
  dispatch(*match.route, request, client, std::move(respond));
}

std::optional<HttpResponse> ApiHandler::upgradeRefusal(const HttpRequest& request, const std::string& client) {
  if (!hostAllowed(request.header("host"), access_.listenPort, access_.hosts))
    return refused(403, "this server is not reached by that name (Host)");
  const RouteMatch match = matchRoute(request.method, request.path);
  // Only /api/live may be upgraded. A method other than GET there finds no route and also gets
  // 404.
  if (!match.route || match.route->endpoint != Endpoint::Live) return refused(404, "no such endpoint");
  return refusal(request, client, *match.route);
}

// The Origin of a browser's request that changes something must be this
// server's own; a request without one comes from a script, not a page.
std::optional<HttpResponse> ApiHandler::refusal(const HttpRequest& request, const std::string& client,
                                                const Route& route) {
  // header() cannot tell a missing Origin from an empty one, so hasOrigin looks for the lower-case
  // key itself. A present but empty Origin must still match the Host.
  const std::string origin = request.header("origin");
  const bool hasOrigin = std::any_of(request.headers.begin(), request.headers.end(),
                                     [](const auto& h) { return h.first == "origin"; });
  // Login and Live count as changes, so a page from another site can neither log in nor open the
  // live socket.
  if (changes(route.endpoint) && hasOrigin && !originMatchesHost(origin, request.header("host")))
    return refused(403, "a request from another site's page (Origin) is refused");
  // These two need no token, but they are reached only after the Origin check above.
  if (route.endpoint == Endpoint::Login || route.endpoint == Endpoint::OpenApi) return std::nullopt;
  if (std::optional<HttpResponse> no = unauthorized(request, client)) return no;
  // Authorization comes before the room lookup, so a caller without a token cannot learn which
  // rooms exist from 404s.
  if (!route.room.empty() && !venue_.find(route.room))
    return refused(404, "no room is named \"" + route.room + "\"");
  return std::nullopt;
}

std::optional<HttpResponse> ApiHandler::unauthorized(const HttpRequest& request, const std::string& client) {
  // With no token configured, every request that got this far is let through.
  if (!access_.token) return std::nullopt;
  // A session cookie that has expired or is unknown falls through to the Authorization header,
  // then to 401.
  if (const std::optional<std::string> session = cookieValue(request.header("cookie"), kSessionCookie))
    if (sessions_.valid(*session, steadyMs_())) return std::nullopt;
  if (const std::optional<std::string> bearer = bearerToken(request.header("authorization")))
    return wrongToken(*bearer, client);
  HttpResponse r = refused(401, "a token is needed: log in, or send Authorization: Bearer TOKEN");
  r.headers.push_back({"WWW-Authenticate", "Bearer"});
  return r;
}

std::optional<HttpResponse> ApiHandler::wrongToken(const std::string& given, const std::string& client) {
  const long long now = steadyMs_();
  // The wait is checked before the comparison, so while it lasts even the right token gets 429.
  // Retry-After rounds up to whole seconds: 1500 ms gives 2, and 1000 ms gives 1.
  if (const long long wait = throttle_.waitMs(client, now)) {
    HttpResponse r = refused(429, "too many wrong tokens from this address: wait and try again");
    r.headers.push_back({"Retry-After", std::to_string((wait + 999) / 1000)});
    return r;
  }
  if (sameToken(given, *access_.token)) {
    throttle_.succeeded(client);
    return std::nullopt;
  }
  // Only a wrong token adds to the client's count, keyed by the client address as given.
  throttle_.failed(client, now);
  HttpResponse r = refused(401, "the token is wrong");
  r.headers.push_back({"WWW-Authenticate", "Bearer"});
  return r;
}

HttpResponse ApiHandler::login(const HttpRequest& request, const std::string& client) {
  // The body must carry a string token even when the server has none configured.
  const std::optional<std::string> token = member<std::string>(request, "token");
  if (!token) return badBody("{\"token\": TOKEN}");
  // session false tells the caller that no cookie is needed because no token is set.
  if (!access_.token) return jsonResponse(200, {{"session", false}});
  // Login goes through the same throttled check as a bearer token, so both kinds of attempt count
  // against one client together.
  if (std::optional<HttpResponse> no = wrongToken(*token, client)) return std::move(*no);
  HttpResponse r = jsonResponse(200, {{"session", true}});
  r.headers.push_back({"Set-Cookie", sessionCookie(sessions_.open(steadyMs_()))});
  return r;
}

HttpResponse ApiHandler::resource(std::string_view path) const {
  // An empty resources_ function makes every file a 404.
  std::optional<Resource> r = resources_ ? resources_(path) : std::nullopt;
  if (!r) return refused(404, "nothing here");
  // A new version of the program serves its new app at once; the page
  // talks only to this server.
  return {200, r->contentType, std::move(r->bytes),
          {{"Cache-Control", "no-cache"},
           {"Content-Security-Policy", "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'"}}};
}

void ApiHandler::dispatch(const Route& route, const HttpRequest& request, const std::string& client,
                          Respond respond) {
  // A venue-wide endpoint has no room and gets 0, which its operation ignores.
  const std::size_t room = route.room.empty() ? 0 : *venue_.find(route.room);
  // The lambda holds its own copy of respond, so an operation may answer after dispatch has
  // returned.
  const Reply reply = [respond](ApiAnswer a) { respond(jsonResponse(a)); };
  switch (route.endpoint) {
    case Endpoint::Rooms: return respond(jsonResponse(200, venue_.roomsJson(false)));
    case Endpoint::Room: return respond(jsonResponse(roomWithValues(venue_, room)));
    case Endpoint::Set: {
      const auto settings = member<std::vector<std::string>>(request, "settings");
      if (!settings) return respond(badBody("{\"settings\": [\"NAME=VALUE\", ...]}"));
      return setRoom(venue_, room, client, *settings, reply);
    }
    case Endpoint::Store:
    case Endpoint::Recall: {
      const std::optional<int> mode = member<int>(request, "mode");
      if (!mode) return respond(badBody("{\"mode\": 1 to 10}"));
      // Store and Recall share one body shape. Only the mode's being an integer is checked here.
      return (route.endpoint == Endpoint::Store ? storeRoom : recallRoom)(venue_, room, client, *mode, reply);
    }
    case Endpoint::PresetGet: return respond(presetResponse(venue_, room));
    // A preset arrives as the raw file body, not as JSON.
    case Endpoint::PresetPut: return importRoom(venue_, room, client, request.body, reply);
    case Endpoint::Backup: return backupRoom(venue_, room, client, reply);
    case Endpoint::Backups: return respond(jsonResponse(roomBackups(venue_, room)));
    case Endpoint::Restore: {
      const std::optional<std::string> backup = member<std::string>(request, "backup");
      if (!backup) return respond(badBody("{\"backup\": ID}"));
      return restoreRoom(venue_, room, client, *backup, reply);
    }
    case Endpoint::VenueImport:
      // Every room= value in the query goes along, and there may be none.
      return importVenue(venue_, client, queryValues(request.query, "room"), request.body, reply);
    case Endpoint::VenueStandard:
      return importStandard(venue_, client, queryValues(request.query, "room"), reply);
    case Endpoint::VenueBackup: return backupVenue(venue_, client, reply);
    case Endpoint::Controls: {
      // Built once, on the first request, then shared by every later one, since the catalogue is
      // the same for every room.
      static const Json catalogue = controlCatalogue();
      return respond(jsonResponse(200, catalogue));
    }
    case Endpoint::VenueDrift: return respond(jsonResponse(venueDrift(venue_)));
    case Endpoint::Audit:
      // A missing room= filter becomes "", which the audit log reads as all rooms.
      return respond(jsonResponse(200, venue_.audit().json(queryValue(request.query, "room").value_or(""))));
    // OpenApi is served like a file, so the resources must answer for "/api/openapi.json".
    case Endpoint::OpenApi: return respond(resource(request.path));
    // This is reached only by a plain GET that did not ask for the upgrade.
    case Endpoint::Live: return respond(refused(400, "/api/live is a WebSocket: ask for the upgrade"));
    case Endpoint::Login: return respond(login(request, client));
  }
}

}  // namespace kavel::venue
