#pragma once
// The API's requests answered: who may ask (the Host a browser must use,
// the Origin of anything that changes something, the token or the session
// it opened), the request's body read as its endpoint takes it, and the
// venue asked. Everything here runs in the API's context and never waits:
// an answer that needs a room goes out when the room has answered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "venue/access_guard.h"
#include "venue/api_routes.h"
#include "venue/http_message.h"
#include "venue/venue.h"

namespace kavel::venue {

struct ApiAccess {
  std::optional<std::string> token;  // none: anyone who reaches the server may use it
  int listenPort = 8080;
  std::vector<std::string> hosts;  // names a browser may use besides IP addresses and localhost
};

// A file the program carries (the OpenAPI document, the web app).
struct Resource {
  std::string contentType;
  std::string bytes;
};
using Resources = std::function<std::optional<Resource>(std::string_view path)>;

using Respond = std::function<void(HttpResponse)>;

// A preset travels as its file (up to 1 MB); anything else as JSON (64 KB).
std::size_t bodyLimit(std::string_view method, std::string_view path);

// JSON as the API writes it: text that is not UTF-8 (a name the request
// sent) turned into U+FFFD rather than refused.
std::string jsonText(const Json& json);

class ApiHandler {
 public:
  // `steadyMs`: milliseconds on a clock that does not jump, for the login throttle and sessions.
  ApiHandler(Venue& venue, ApiAccess access, Resources resources, std::function<long long()> steadyMs);

  void handle(const HttpRequest& request, const std::string& client, Respond respond);
  // Why a WebSocket upgrade of `request` may not go on; nullopt when it may.
  std::optional<HttpResponse> upgradeRefusal(const HttpRequest& request, const std::string& client);

 private:
  std::optional<HttpResponse> refusal(const HttpRequest& request, const std::string& client,
                                      const Route& route);
  std::optional<HttpResponse> unauthorized(const HttpRequest& request, const std::string& client);
  // Nullopt when `given` is the token; 429 while `client` must wait, 401 when wrong.
  std::optional<HttpResponse> wrongToken(const std::string& given, const std::string& client);
  HttpResponse login(const HttpRequest& request, const std::string& client);
  HttpResponse resource(std::string_view path) const;
  void dispatch(const Route& route, const HttpRequest& request, const std::string& client,
                Respond respond);

  Venue& venue_;
  ApiAccess access_;
  Resources resources_;
  std::function<long long()> steadyMs_;
  LoginThrottle throttle_;
  Sessions sessions_;
};

}  // namespace kavel::venue
