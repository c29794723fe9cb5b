// HTTP/1.1 as the server reads and writes it: a request however its bytes
// arrive, pipelined requests, every refusal with its status, the body limit
// applied before the body comes, and responses that text from a request
// cannot split.
#include "venue/http_message.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

using Status = HttpRequestReader::Status;

// Bodies of up to 100 bytes, none for a GET.
std::size_t smallBodies(std::string_view method, std::string_view) {
  // A GET may carry no body at all; any other method up to 100 bytes.
  return method == "GET" ? 0 : 100;
}

// The X-Note value has a tab and spaces around it and two spaces inside; the body is exactly the
// 11 bytes Content-Length gives.
const std::string kSet =
    "POST /api/rooms/101/set?dry=1 HTTP/1.1\r\n"
    "Host: 127.0.0.1:8080\r\n"
    "Content-Type: application/json\r\n"
    "X-Note: \t spaced  value \r\n"
    "Content-Length: 11\r\n"
    "\r\n"
    "{\"gain\":-3}";

// What the reader makes of kSet: names lowercased, values trimmed at both ends with the inner
// double space kept, field order kept, and the target split at '?' into path and query.
HttpRequest setRequest() {
  HttpRequest r;
  r.method = "POST";
  r.target = "/api/rooms/101/set?dry=1";
  r.path = "/api/rooms/101/set";
  r.query = "dry=1";
  r.version = "HTTP/1.1";
  r.headers = {{"host", "127.0.0.1:8080"},
               {"content-type", "application/json"},
               {"x-note", "spaced  value"},
               {"content-length", "11"}};
  r.body = "{\"gain\":-3}";
  return r;
}

// Fed at once or one byte at a time the request is the same; each byte short of the last gives
// NeedMore.
TEST(HttpRequestReader, ByteByByteReadsAsWhole) {
  HttpRequestReader whole(smallBodies);
  ASSERT_EQ(whole.feed(kSet), Status::Ready);
  EXPECT_EQ(whole.request(), setRequest());

  HttpRequestReader bytes(smallBodies);
  for (std::size_t i = 0; i + 1 < kSet.size(); ++i)
    ASSERT_EQ(bytes.feed(kSet.substr(i, 1)), Status::NeedMore) << "at byte " << i;
  ASSERT_EQ(bytes.feed(kSet.substr(kSet.size() - 1)), Status::Ready);
  EXPECT_EQ(bytes.request(), setRequest());
}

// One feed may hold more than one request; the reader hands out the first and keeps the rest for
// next().
TEST(HttpRequestReader, PipelinedRequestsOneAfterAnother) {
  const std::string get = "GET /api/rooms HTTP/1.1\r\nHost: h\r\n\r\n";
  const std::string third = "GET /api/audit HTTP/1.1\r\nHost: h\r\n\r\n";
  HttpRequestReader reader(smallBodies);
  ASSERT_EQ(reader.feed(get + kSet.substr(0, 30)), Status::Ready);
  EXPECT_EQ(reader.request().path, "/api/rooms");
  // Bytes fed while a request is held wait for the next.
  ASSERT_EQ(reader.feed(kSet.substr(30) + third.substr(0, 10)), Status::Ready);
  EXPECT_EQ(reader.request().path, "/api/rooms");

  // next() drops the held request and reads on from the kept bytes; the third is still partial, so
  // the following next() gives NeedMore until the rest is fed.
  ASSERT_EQ(reader.next(), Status::Ready);
  EXPECT_EQ(reader.request(), setRequest());
  EXPECT_EQ(reader.next(), Status::NeedMore);
  ASSERT_EQ(reader.feed(third.substr(10)), Status::Ready);
  EXPECT_EQ(reader.request().path, "/api/audit");
  // A GET without Content-Length has an empty body.
  EXPECT_EQ(reader.request().body, "");
}

// Each case is refused: 431 for a head past 16 KiB, even before it ends, or past 100 fields; 505
// for a well-formed version other than 1.0 and 1.1; 501 for any Transfer-Encoding; 413 past the
// body limit; 400 for every other malformation.
TEST(HttpRequestReader, EveryRefusal) {
  const std::string host = "Host: h\r\n";
  std::string manyFields = "GET / HTTP/1.1\r\n" + host;
  // Host and these 100 fields make 101, one past the most taken.
  for (int i = 0; i < 100; ++i) manyFields += "X-A: b\r\n";
  // Content-Length values too big for 64 bits, forty nines or 2^64 + 1, are refused as too large
  // (413), not as malformed; a GET with Content-Length 1 gets 413 because its limit is 0.
  const struct {
    std::string bytes;
    int status;
  } cases[] = {
      {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a'), 431},
      {"GET / HTTP/1.1\r\n" + host + "X: " + std::string(16384, 'a') + "\r\n\r\n", 431},
      {manyFields + "\r\n", 431},
      {"GET / HTTP/1.1\n" + host + "\n", 400},
      {"GET / HTTP/1.1\r\nHost: h\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost: h\rX: y\r\n\r\n", 400},
      {"\r\n\r\n", 400},
      {"get / HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET http://h/ HTTP/1.1\r\n" + host + "\r\n", 400},
      {"OPTIONS * HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET  / HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /a b HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /\x01 HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET / HTTP/1.1 \r\n" + host + "\r\n", 400},
      {"GET /\r\n" + host + "\r\n", 400},
      {"GET / HTTX/1.1\r\n" + host + "\r\n", 400},
      {"GET / HTTP/11\r\n" + host + "\r\n", 400},
      {"GET / HTTP/2.0\r\n" + host + "\r\n", 505},
      {"GET / HTTP/1.2\r\n" + host + "\r\n", 505},
      {"GET / HTTP/0.9\r\n" + host + "\r\n", 505},
      {"GET / HTTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + host + "\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "NoColon\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "Bad Name: x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "X-A : x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + ": x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "X-A: x\r\n folded\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "X-A: a\x01z\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + std::string("X-A: a\0z\r\n\r\n", 13), 400},
      {"POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n", 501},
      {"POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: identity\r\nContent-Length: 1\r\n\r\n",
       501},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: abc\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: -1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: +5\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 0x10\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length:\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 5, 6\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 5,\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 101\r\n\r\n", 413},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: 1\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: " + std::string(40, '9') + "\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 18446744073709551617\r\n\r\n", 413},
  };
  // A new reader per case; a refusal stays, so later feeds and next() keep answering Refused.
  for (const auto& c : cases) {
    HttpRequestReader reader(smallBodies);
    ASSERT_EQ(reader.feed(c.bytes), Status::Refused) << c.bytes;
    EXPECT_EQ(reader.refusal().status, c.status) << c.bytes;
    EXPECT_FALSE(reader.refusal().reason.empty()) << c.bytes;
    // A refusal stands, whatever follows.
    EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\nHost: h\r\n\r\n"), Status::Refused) << c.bytes;
    EXPECT_EQ(reader.next(), Status::Refused) << c.bytes;
  }
}

// The reason says in words what was refused, and for a chunked body what to send instead.
TEST(HttpRequestReader, RefusalsSayWhyInWords) {
  HttpRequestReader reader(smallBodies);
  reader.feed("POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n");
  EXPECT_EQ(reader.refusal().reason, "chunked bodies are not taken; send Content-Length");
  HttpRequestReader large(smallBodies);
  large.feed("GET / HTTP/1.1\r\nX: " + std::string(17000, 'a'));
  EXPECT_TRUE(large.refusal().reason.starts_with("request header too large"));
}

TEST(HttpRequestReader, AcceptedAtTheEdges) {
  std::string hundredFields = "GET / HTTP/1.1\r\nHost: h\r\n";
  // Host and 99 fields make 100, the most taken.
  for (int i = 0; i < 99; ++i) hundredFields += "X-A: b\r\n";
  const std::string prefix = "GET / HTTP/1.1\r\nHost: h\r\nX: ";
  // The head comes to exactly 16384 bytes, prefix, filler and the closing CRLF CRLF together, so
  // the 16 KiB limit itself is taken.
  const std::string headOf16KiB = prefix + std::string(16384 - prefix.size() - 4, 'a') + "\r\n\r\n";
  // HTTP/1.0 needs no Host; a POST without Content-Length has an empty body; repeated or listed
  // Content-Length values pass when equal, in any name case; values may hold UTF-8 bytes and the
  // body bare CR and LF.
  const struct {
    std::string bytes;
    std::string body;
  } cases[] = {
      {hundredFields + "\r\n", ""},
      {headOf16KiB, ""},
      {"GET / HTTP/1.0\r\n\r\n", ""},
      {"POST /api/login HTTP/1.1\r\nHost: h\r\n\r\n", ""},
      {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 3, 3\r\n\r\nabc", "abc"},
      {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\ncontent-length: 3\r\n\r\nabc", "abc"},
      {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x'),
       std::string(100, 'x')},
      {"POST / HTTP/1.1\r\nHost: h\r\nX-Name: \xE5\xA4\xA7\xE5\x8E\x85\r\n\r\n", ""},
      {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n\r\na\nb\rc", "a\nb\rc"},
  };
  // On failure the message shows the start of the case and the refusal's reason.
  for (const auto& c : cases) {
    HttpRequestReader reader(smallBodies);
    ASSERT_EQ(reader.feed(c.bytes), Status::Ready) << c.bytes.substr(0, 80) << " "
                                                   << reader.refusal().reason;
    EXPECT_EQ(reader.request().body, c.body);
  }
}

// The limit callback is asked once, with method and path without the query, as soon as the head is
// read, so an oversized body is refused before any of it arrives.
TEST(HttpRequestReader, BodyLimitAppliedBeforeTheBodyComes) {
  std::vector<std::pair<std::string, std::string>> asked;
  const auto limit = [&](std::string_view method, std::string_view path) -> std::size_t {
    asked.emplace_back(method, path);
    return path == "/api/rooms/101/preset" ? 65536 : 1024;
  };
  HttpRequestReader over(limit);
  EXPECT_EQ(over.feed("PUT /api/rooms/101/preset?x=1 HTTP/1.1\r\nHost: h\r\n"
                      "Content-Length: 65537\r\n\r\n"),
            Status::Refused);
  EXPECT_EQ(over.refusal().status, 413);
  // The reason names the limit that applied.
  EXPECT_EQ(over.refusal().reason, "the body is too large: at most 65536 bytes here");
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{
                       {"PUT", "/api/rooms/101/preset"}}));

  // Exactly 65536 bytes is taken; the request turns Ready only on the last byte.
  HttpRequestReader within(limit);
  EXPECT_EQ(within.feed("PUT /api/rooms/101/preset HTTP/1.1\r\nHost: h\r\n"
                        "Content-Length: 65536\r\n\r\n"),
            Status::NeedMore);
  EXPECT_EQ(within.feed(std::string(65535, 'p')), Status::NeedMore);
  EXPECT_EQ(within.feed("p"), Status::Ready);
  EXPECT_EQ(within.request().body.size(), 65536u);
}

// header() matches names case-insensitively and joins repeated fields with ", ", giving "" when
// absent.
TEST(HttpRequest, HeadersConnectionAndUpgrade) {
  HttpRequest r;
  r.headers = {{"accept", "a"}, {"x-b", "1"}, {"accept", "b"}};
  EXPECT_EQ(r.header("accept"), "a, b");
  EXPECT_EQ(r.header("Accept"), "a, b");
  EXPECT_EQ(r.header("cookie"), "");

  // HTTP/1.1 keeps alive unless Connection lists close, HTTP/1.0 only if it lists keep-alive, with
  // close winning; an upgrade needs GET, HTTP/1.1, the whole token upgrade in Connection and
  // websocket in Upgrade, all compared case-insensitively.
  const struct {
    const char* method;
    const char* version;
    const char* connection;  // "" for none
    const char* upgrade;
    bool keepAlive;
    bool webSocket;
  } cases[] = {
      {"GET", "HTTP/1.1", "", "", true, false},
      {"GET", "HTTP/1.1", "close", "", false, false},
      {"GET", "HTTP/1.1", "Keep-Alive, CLOSE", "", false, false},
      {"GET", "HTTP/1.0", "", "", false, false},
      {"GET", "HTTP/1.0", "keep-alive", "", true, false},
      {"GET", "HTTP/1.1", "Upgrade", "websocket", true, true},
      {"GET", "HTTP/1.1", "keep-alive, Upgrade", "WebSocket", true, true},
      {"GET", "HTTP/1.1", "keep-alive", "websocket", true, false},
      {"GET", "HTTP/1.1", "upgraded", "websocket", true, false},
      {"GET", "HTTP/1.1", "upgrade", "h2c", true, false},
      {"POST", "HTTP/1.1", "upgrade", "websocket", true, false},
      {"GET", "HTTP/1.0", "upgrade", "websocket", false, false},
  };
  for (const auto& c : cases) {
    HttpRequest q;
    q.method = c.method;
    q.version = c.version;
    // An empty string in the table leaves that header out altogether.
    if (*c.connection) q.headers.emplace_back("connection", c.connection);
    if (*c.upgrade) q.headers.emplace_back("upgrade", c.upgrade);
    EXPECT_EQ(q.keepAlive(), c.keepAlive) << c.version << " " << c.connection;
    EXPECT_EQ(q.webSocketUpgrade(), c.webSocket)
        << c.method << " " << c.connection << " " << c.upgrade;
  }
}

// queryValue decodes %XX and + in names and values; an absent name gives nullopt, a name without =
// gives "", the first of repeated names wins, and the value runs from the first '='; a bad escape
// spoils only its own pair.
TEST(HttpRequest, QueryValues) {
  const struct {
    const char* query;
    const char* name;
    std::optional<std::string> value;
  } cases[] = {
      {"room=101&limit=20", "room", "101"},
      {"room=101&limit=20", "limit", "20"},
      {"room=101&limit=20", "rooms", std::nullopt},
      {"", "room", std::nullopt},
      {"room=%E5%A4%A7%E5%8E%85", "room", "大厅"},
      {"room=VIP+2%2B", "room", "VIP 2+"},
      {"my+room=1", "my room", "1"},
      {"room=", "room", ""},
      {"room", "room", ""},
      {"room=%zz", "room", std::nullopt},
      {"x=%zz&room=1", "room", "1"},
      {"room=1&room=2", "room", "1"},
      {"a=b=c", "a", "b=c"},
  };
  for (const auto& c : cases) EXPECT_EQ(queryValue(c.query, c.name), c.value) << c.query;
}

// peekHead reads the head alone: length counts its bytes through the blank line, leaving what
// follows, such as a WebSocket frame; a body is not read, only its length reported, and refusals
// match the reader's.
TEST(PeekHead, ReadsTheHeadOnly) {
  const std::string upgrade =
      "GET /api/live HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";
  // One byte short of the blank line: NeedMore.
  EXPECT_EQ(peekHead(upgrade.substr(0, upgrade.size() - 1)).status, Status::NeedMore);

  const RequestHead head = peekHead(upgrade + "\x81\x85 a frame");
  ASSERT_EQ(head.status, Status::Ready);
  EXPECT_EQ(head.length, upgrade.size());
  EXPECT_TRUE(head.request.webSocketUpgrade());
  EXPECT_EQ(head.request.path, "/api/live");

  // kSet cut before its body: the head is Ready with bodyLength 11 and an empty body.
  const RequestHead post = peekHead(kSet.substr(0, kSet.find("{")));
  ASSERT_EQ(post.status, Status::Ready);
  EXPECT_EQ(post.bodyLength, 11u);
  EXPECT_EQ(post.request.body, "");

  const RequestHead bad = peekHead("GET / HTTP/2.0\r\n\r\n");
  ASSERT_EQ(bad.status, Status::Refused);
  EXPECT_EQ(bad.refusal.status, 505);
}

// Headers go out in a fixed order: Content-Type, Content-Length, Cache-Control: no-store, nosniff,
// the response's own headers, then Connection from the keep-alive flag.
TEST(HttpResponse, BytesOfAResponse) {
  const HttpResponse ok{200, "application/json; charset=utf-8", "{}",
                        {{"Set-Cookie", "kavel_session=abc; Path=/"}}};
  EXPECT_EQ(httpResponseBytes(ok, true),
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: application/json; charset=utf-8\r\n"
            "Content-Length: 2\r\n"
            "Cache-Control: no-store\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Set-Cookie: kavel_session=abc; Path=/\r\n"
            "Connection: keep-alive\r\n"
            "\r\n"
            "{}");

  // A 101 with an empty content type gets neither Content-Type nor Content-Length, and no
  // Connection line is added beside the one it carries.
  const HttpResponse switching{101, "", "", {{"Upgrade", "websocket"}, {"Connection", "Upgrade"}}};
  EXPECT_EQ(httpResponseBytes(switching, true),
            "HTTP/1.1 101 Switching Protocols\r\n"
            "Cache-Control: no-store\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Upgrade: websocket\r\n"
            "Connection: Upgrade\r\n"
            "\r\n");

  // Each status has its reason phrase; the Connection line follows the flag whatever the status.
  const struct {
    int status;
    bool keepAlive;
    const char* start;
  } lines[] = {
      {400, false, "HTTP/1.1 400 Bad Request\r\n"},
      {401, true, "HTTP/1.1 401 Unauthorized\r\n"},
      {403, true, "HTTP/1.1 403 Forbidden\r\n"},
      {404, true, "HTTP/1.1 404 Not Found\r\n"},
      {405, true, "HTTP/1.1 405 Method Not Allowed\r\n"},
      {409, true, "HTTP/1.1 409 Conflict\r\n"},
      {413, false, "HTTP/1.1 413 Payload Too Large\r\n"},
      {429, true, "HTTP/1.1 429 Too Many Requests\r\n"},
      {431, false, "HTTP/1.1 431 Request Header Fields Too Large\r\n"},
      {500, true, "HTTP/1.1 500 Internal Server Error\r\n"},
      {501, false, "HTTP/1.1 501 Not Implemented\r\n"},
      {502, true, "HTTP/1.1 502 Bad Gateway\r\n"},
      {503, true, "HTTP/1.1 503 Service Unavailable\r\n"},
      {505, false, "HTTP/1.1 505 HTTP Version Not Supported\r\n"},
  };
  for (const auto& l : lines) {
    const std::string bytes = httpResponseBytes({l.status, "text/plain", "x", {}}, l.keepAlive);
    EXPECT_TRUE(bytes.starts_with(l.start)) << bytes;
    EXPECT_TRUE(bytes.ends_with(l.keepAlive ? "Connection: keep-alive\r\n\r\nx"
                                            : "Connection: close\r\n\r\nx"))
        << bytes;
  }
}

// CR, LF and NUL are removed from the content type, header names and values while the rest of the
// text stays, so injected text remains inside its own header line.
TEST(HttpResponse, ControlCharactersCannotSplitIt) {
  const HttpResponse r{
      200,
      "text/plain\r\nX-Evil: 1",
      "",
      {{"Content-Disposition", "attachment; filename=\"a\r\nSet-Cookie: x=1\n.ktv\""},
       {"X-\rName", std::string("v\0w", 3)}}};
  const std::string bytes = httpResponseBytes(r, false);
  EXPECT_EQ(bytes,
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/plainX-Evil: 1\r\n"
            "Content-Length: 0\r\n"
            "Cache-Control: no-store\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Content-Disposition: attachment; filename=\"aSet-Cookie: x=1.ktv\"\r\n"
            "X-Name: vw\r\n"
            "Connection: close\r\n"
            "\r\n");
}

// acceptsEncoding looks for the exact token in any case; a q of zero, however many zeros it is
// written with, counts as a refusal, and an empty header accepts nothing.
TEST(AcceptsEncoding, ReadsTheListAndItsWeights) {
  const std::pair<const char*, bool> cases[] = {
      {"gzip, deflate, br", true},
      {"DEFLATE", true},
      {"gzip;q=1.0, deflate;q=0.5", true},
      {"deflate;q=0", false},
      {"deflate; q=0.000", false},
      {"gzip, br", false},
      {"", false},
      {"x-deflate", false},
  };
  for (const auto& [header, accepted] : cases) EXPECT_EQ(acceptsEncoding(header, "deflate"), accepted) << header;
}

}  // namespace
}  // namespace kavel::venue
