// The API answering requests as a client sends them, against simulated
// rooms: each endpoint's answer, and who may ask what.
#include "venue/api_handler.h"

#include <gtest/gtest.h>

#include <map>

#include "venue/live_messages.h"
#include "venue/venue_rig.h"

namespace kavel::venue {
namespace {

using testing::VenueRig;

// The token the token tests configure; the login bodies below spell the same text out, so both
// must change together.
constexpr const char* kToken = "correct-horse-battery";

// Holds a simulated venue and the handler over it, with a millisecond clock that only the test
// moves; each test builds its own, so audit entries and throttling carry across requests within
// one test only.
struct Api {
  // With no token every request is let in without credentials. The handler's port 8080 and the
  // name ktv.local decide which Host headers pass, as HostAndOriginKeepOtherSitesOut checks; in
  // the default setup r1 answers normally and r2 gets 409.
  explicit Api(std::optional<std::string> token = std::nullopt, VenueSetup setup = {})
      : rig({sim::Model::M1, std::nullopt}, std::move(setup)),
        handler(*rig.venue, {std::move(token), 8080, {"ktv.local"}},
                [](std::string_view path) -> std::optional<Resource> {
                  // Only the OpenAPI document is served as a resource, so any other path outside
                  // the API, such as /index.html, answers 404.
                  if (path != "/api/openapi.json") return std::nullopt;
                  return Resource{"application/json", "{\"openapi\": \"3.0.3\"}"};
                },
                [this] { return steadyMs; }) {
    rig.startOnline();
  }

  // The request's bytes read as the server reads them, then answered.
  HttpResponse ask(const std::string& method, const std::string& target, const std::string& body = "",
                   std::map<std::string, std::string> headers = {}) {
    headers.emplace("Host", "127.0.0.1:8080");
    std::string bytes = method + " " + target + " HTTP/1.1\r\n";
    for (const auto& [name, value] : headers) bytes += name + ": " + value + "\r\n";
    // Content-Length is always sent, as 0 for an empty body, so even a GET carries
    // "Content-Length: 0", which a zero body limit still takes.
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // The reader gets bodyLimit, the per-method-and-path limit, so an oversized body is refused
    // here before the handler sees it.
    HttpRequestReader reader(bodyLimit);
    // A refused request becomes a response with the refusal's status and its reason as the body,
    // without a content type.
    if (reader.feed(bytes) != HttpRequestReader::Status::Ready) return {reader.refusal().status, "", reader.refusal().reason, {}};
    std::optional<HttpResponse> got;
    // The answer may come later through the callback, once the simulated processor has acted; the
    // client address is fixed, which is why audit entries and throttling see 10.0.0.5.
    handler.handle(reader.request(), "10.0.0.5", [&](HttpResponse r) { got = std::move(r); });
    // Runs the rig's simulated clock up to 120000 ms for the answer; a timeout fails the
    // expectation and names the target.
    EXPECT_TRUE(rig.clock.advanceUntil([&] { return got.has_value(); }, 120000)) << target;
    // Status 0 stands for no answer in that time, which no case expects.
    return got.value_or(HttpResponse{0, "", "", {}});
  }
  static Json json(const HttpResponse& r) { return Json::parse(r.body); }
  static std::string header(const HttpResponse& r, const std::string& name) {
    // The first header with exactly this name, compared case-sensitively; an empty string when
    // there is none.
    for (const auto& [n, v] : r.headers)
      if (n == name) return v;
    return "";
  }

  // Read through the clock callback given to the handler; tests raise it by hand to end a
  // throttling wait. rig must stay declared before handler, which is built from *rig.venue.
  long long steadyMs = 0;
  VenueRig rig;
  ApiHandler handler;
};

// The cases share one fixture and run in order, so the set, store and recall that succeed leave
// their effects for the checks after the loop.
TEST(ApiHandler, EachEndpointAnswers) {
  Api api;
  struct Case {
    const char* method;
    std::string target;
    std::string body;
    int status;
  };
  // r2 answers 409 while r9 and the escaped-byte name answer 404; a known path under another
  // method gets 405; wrong JSON types, out-of-range values and a backup name with path steps get
  // 400; /api/live without an upgrade gets 400.
  const Case cases[] = {
      {"GET", "/api/rooms", "", 200},
      {"GET", "/api/rooms/r1", "", 200},
      {"GET", "/api/rooms/r2", "", 409},
      {"GET", "/api/rooms/r9", "", 404},
      {"GET", "/api/rooms/%ff%fe", "", 404},
      {"DELETE", "/api/rooms/r1", "", 405},
      {"GET", "/api/nothing", "", 404},
      {"POST", "/api/rooms/r1/set", R"({"settings": ["musicToLr=12"]})", 200},
      {"POST", "/api/rooms/r1/set", R"({"settings": "musicToLr=12"})", 400},
      {"POST", "/api/rooms/r1/set", R"({"settings": ["musicToLr=999"]})", 400},
      {"POST", "/api/rooms/r1/set", "not json", 400},
      {"POST", "/api/rooms/r1/store", R"({"mode": 4})", 200},
      {"POST", "/api/rooms/r1/recall", R"({"mode": "4"})", 400},
      {"POST", "/api/rooms/r1/recall", R"({"mode": 4})", 200},
      {"PUT", "/api/rooms/r1/preset", "not a preset", 400},
      {"POST", "/api/rooms/r1/restore", R"({"backup": "../../etc"})", 400},
      {"GET", "/api/venue/drift", "", 409},
      {"POST", "/api/venue/standard", "", 409},
      {"GET", "/api/controls", "", 200},
      {"GET", "/api/audit?room=r1", "", 200},
      {"GET", "/api/openapi.json", "", 200},
      {"GET", "/api/live", "", 400},
      {"GET", "/index.html", "", 404},
  };
  for (const Case& c : cases) {
    const HttpResponse r = api.ask(c.method, c.target, c.body);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.target << " " << c.body << ": " << r.body;
    // Each refusal sent as JSON carries an error member.
    if (r.contentType.starts_with("application/json") && r.status != 200)
      EXPECT_TRUE(Api::json(r).contains("error")) << r.body;
  }
  // Mode 4 was stored after musicToLr=12 was set, and modes() is indexed from 0, so index 3 holds
  // 12.
  EXPECT_EQ(api.rig.processor(0).modes()[3][sim::musicToLr], 12);
  const Json audit = Api::json(api.ask("GET", "/api/audit?room=r1"));
  // Three entries: the set, store and recall that answered 200; the refused requests add none, and
  // the oldest comes first.
  ASSERT_EQ(audit["entries"].size(), 3u);
  EXPECT_EQ(audit["entries"][0]["what"], "set musicToLr=12");
  EXPECT_EQ(audit["entries"][0]["client"], "10.0.0.5");
}

TEST(ApiHandler, ThePresetDownloadsUnderTheRoomsName) {
  VenueSetup setup;
  // One room, given by its name and the serial device it is reached on; the name is not ASCII and
  // holds a space.
  setup.rooms = {{"大厅 1", "/dev/ttyUSB0"}};
  Api api(std::nullopt, setup);
  // The room's name percent-encoded as UTF-8, the space as %20, as a browser sends it.
  const HttpResponse r = api.ask("GET", "/api/rooms/%E5%A4%A7%E5%8E%85%201/preset");
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.contentType, "application/octet-stream");
  // The body is the preset file itself, which begins with this line.
  EXPECT_TRUE(r.body.starts_with("ZV-ORNsyPASS\r\n"));
  // The plain filename has seven underscores where the name has six non-ASCII bytes and a space,
  // then "1"; filename* carries the exact name percent-encoded.
  EXPECT_EQ(Api::header(r, "Content-Disposition"),
            "attachment; filename=\"_______1.ktv\"; filename*=UTF-8''%E5%A4%A7%E5%8E%85%201.ktv");
  // The file goes back in whole.
  EXPECT_EQ(api.ask("PUT", "/api/rooms/%E5%A4%A7%E5%8E%85%201/preset", r.body).status, 200);
}

// Host is checked on every request and Origin only on a change: a foreign Origin fails a POST but
// not a GET, a missing Origin passes, and the literal "null" fails.
TEST(ApiHandler, HostAndOriginKeepOtherSitesOut) {
  Api api;
  struct Case {
    std::map<std::string, std::string> headers;
    const char* method;
    int status;
  };
  const Case cases[] = {
      {{{"Host", "evil.example:8080"}}, "GET", 403},
      {{{"Host", "127.0.0.1:9090"}}, "GET", 403},
      {{{"Host", "ktv.local:8080"}}, "GET", 200},
      {{{"Host", "192.168.1.20:8080"}}, "GET", 200},
      {{{"Origin", "http://evil.example"}}, "POST", 403},
      {{{"Origin", "null"}}, "POST", 403},
      {{{"Origin", "http://127.0.0.1:8080"}}, "POST", 200},
      {{}, "POST", 200},  // a script sends no Origin
      {{{"Origin", "http://evil.example"}}, "GET", 200},  // reads nothing its page may see
  };
  for (const Case& c : cases) {
    // POSTs go to set with an empty list, a change that alters no value but still meets the Origin
    // check; GETs go to the room list.
    const bool post = std::string(c.method) == "POST";
    const HttpResponse r = api.ask(c.method, post ? "/api/rooms/r1/set" : "/api/rooms",
                                   post ? R"({"settings": []})" : "", c.headers);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.headers.begin()->second << ": " << r.body;
  }
}

TEST(ApiHandler, ATokenOpensTheApiAndWrongOnesAreSlowedDown) {
  Api api(kToken);
  EXPECT_EQ(api.ask("GET", "/api/rooms").status, 401);
  // The OpenAPI document is answered without credentials.
  EXPECT_EQ(api.ask("GET", "/api/openapi.json").status, 200) << "the document is public";
  const std::map<std::string, std::string> bearer{{"Authorization", std::string("Bearer ") + kToken}};
  EXPECT_EQ(api.ask("GET", "/api/rooms", "", bearer).status, 200);
  // A browser logs in once and carries the session's cookie.
  const HttpResponse login = api.ask("POST", "/api/login", R"({"token": "correct-horse-battery"})");
  ASSERT_EQ(login.status, 200);
  const std::string cookie = Api::header(login, "Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  // Keeps only name=value, the part before the first ';', as a browser sends it back.
  const std::string session = cookie.substr(0, cookie.find(';'));
  EXPECT_EQ(api.ask("GET", "/api/rooms", "", {{"Cookie", session}}).status, 200);
  EXPECT_EQ(api.ask("GET", "/api/rooms", "", {{"Cookie", "kavel_session=forged"}}).status, 401);
  // Three wrong tokens cost nothing; the fourth makes the address wait.
  const std::map<std::string, std::string> wrong{{"Authorization", "Bearer nope"}};
  // Each of the four is answered 401; the wait shows only on the request after them.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(api.ask("GET", "/api/rooms", "", wrong).status, 401) << i;
  // While the address waits even the right token is refused with 429, Retry-After giving the wait
  // in seconds.
  const HttpResponse slowed = api.ask("POST", "/api/login", R"({"token": "correct-horse-battery"})");
  EXPECT_EQ(slowed.status, 429) << "even the right token waits";
  EXPECT_EQ(Api::header(slowed, "Retry-After"), "1");
  // ask moves only the rig's clock, so the handler's own clock is moved here by the one second
  // Retry-After gave, which ends the wait.
  api.steadyMs += 1000;
  EXPECT_EQ(api.ask("GET", "/api/rooms", "", bearer).status, 200);
}

// upgradeRefusal decides on a WebSocket upgrade before it happens, applying the token and Origin
// rules of a change; nullopt lets it through, shown here as 101.
TEST(ApiHandler, AWebSocketUpgradeIsCheckedLikeAnyChange) {
  Api api(kToken);
  auto upgrade = [&](std::map<std::string, std::string> headers) {
    // Fields in order: method, target, path, query, version, headers, body; header names are
    // lowercase, as the reader stores them.
    HttpRequest r{"GET", "/api/live", "/api/live", "", "HTTP/1.1", {}, ""};
    headers.emplace("host", "127.0.0.1:8080");
    for (auto& [n, v] : headers) r.headers.push_back({n, v});
    const std::optional<HttpResponse> no = api.handler.upgradeRefusal(r, "10.0.0.5");
    return no ? no->status : 101;
  };
  const std::string bearer = std::string("Bearer ") + kToken;
  EXPECT_EQ(upgrade({{"authorization", bearer}}), 101);
  EXPECT_EQ(upgrade({{"authorization", bearer}, {"origin", "http://127.0.0.1:8080"}}), 101);
  // A foreign Origin is refused even with the right token, since /api/live counts as a change.
  EXPECT_EQ(upgrade({{"authorization", bearer}, {"origin", "http://evil.example"}}), 403);
  // Neither credentials nor Origin: 401.
  EXPECT_EQ(upgrade({}), 401);
}

// liveMessage answers each socket message with the status and body the matching POST would give,
// echoing an id when one is sent.
TEST(LiveMessages, ASetOverTheSocketIsAnsweredAsPostAnswersIt) {
  Api api;
  std::vector<Json> sent;
  auto send = [&](const std::string& text) { sent.push_back(Json::parse(text)); };
  liveMessage(*api.rig.venue, R"({"set": {"room": "r1", "settings": ["musicToLr=9"]}, "id": 7})", "c", send);
  // r9 names no room: 404.
  liveMessage(*api.rig.venue, R"({"set": {"room": "r9", "settings": []}})", "c", send);
  // A message that is not an object: 400.
  liveMessage(*api.rig.venue, R"([1, 2])", "c", send);
  // Answers go out through send, some only later, so the clock runs until all three are in.
  ASSERT_TRUE(api.rig.clock.advanceUntil([&] { return sent.size() == 3; }, 60000));
  // The two refusals come at once, the set once the processor has taken it.
  EXPECT_EQ(sent[0]["status"], 404);
  EXPECT_EQ(sent[1]["status"], 400);
  // The set was sent first but answers last, with its id 7.
  EXPECT_EQ(sent[2]["id"], 7);
  EXPECT_EQ(sent[2]["status"], 200);
  EXPECT_EQ(sent[2]["body"]["values"]["parameters"]["musicToLr"]["value"], 9);
  // liveWelcome describes the whole venue; r2, the room that gets 409 in EachEndpointAnswers, has
  // null values.
  const Json welcome = Json::parse(liveWelcome(*api.rig.venue));
  EXPECT_EQ(welcome["type"], "venue");
  EXPECT_EQ(welcome["rooms"][0]["values"]["parameters"]["musicToLr"]["value"], 9);
  EXPECT_EQ(welcome["rooms"][1]["values"], nullptr);
}

}  // namespace
}  // namespace kavel::venue
