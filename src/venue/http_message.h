#pragma once
// HTTP/1.1 as the server speaks it: requests read from a connection's bytes,
// strictly and within limits, and responses written. The server frames HTTP
// itself so that a body over its limit is refused before it is buffered and a
// WebSocket upgrade can be refused or handed on untouched.
//
// What is refused, with the status answered before the connection closes:
// - a head (request line, header fields, blank line) over 16 KiB: 431;
//   more than 100 header fields: 431;
// - a line ending in LF alone or a CR not before LF: 400 (lines end in CR LF);
// - a request line other than `METHOD SP /TARGET SP HTTP/x.y` (the method
//   in capital letters, the target printable ASCII), a field other than
//   `token: value`, a control character, a folded line, an HTTP/1.1 request
//   without exactly one Host, or more than one Host: 400;
// - a version other than HTTP/1.0 and HTTP/1.1: 505;
// - Transfer-Encoding in any form: 501;
// - a Content-Length not all digits, or given twice differently: 400;
// - a Content-Length over the body limit of the method and path: 413, as soon
//   as the head is read.
// A request without Content-Length has no body, whatever its method.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavel::venue {

struct HttpRequest {
  std::string method;   // "GET"
  std::string target;   // as sent: "/api/audit?room=101"
  std::string path;     // the target before '?', still percent-encoded
  std::string query;    // after '?', without it; "" when none
  std::string version;  // "HTTP/1.1" or "HTTP/1.0"
  // Names in lower case, values without the blanks around them, in order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The value of header `name` (any case); "" when absent. A repeated
  // header's values are joined with ", ".
  std::string header(std::string_view name) const;
  // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "Connection: keep-alive".
  bool keepAlive() const;
  // An HTTP/1.1 GET with "Upgrade: websocket" and "upgrade" among the
  // Connection header's tokens (both in any case).
  bool webSocketUpgrade() const;

  bool operator==(const HttpRequest&) const = default;
};

// The value of `name` in a query string "room=101&x=2", percent-decoded with
// '+' as a blank; nullopt when absent or malformed. The first of a name given
// twice counts.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

// ASCII letters in any case alike, as HTTP compares names and tokens.
bool sameNoCase(std::string_view a, std::string_view b);
// Whether an Accept-Encoding header's list takes `coding` ("deflate"): named,
// and not with q=0.
bool acceptsEncoding(std::string_view header, std::string_view coding);

// Reads one request after another from the bytes of a connection.
class HttpRequestReader {
 public:
  // The largest body a request of this method and path may carry.
  using BodyLimit = std::function<std::size_t(std::string_view method, std::string_view path)>;
  explicit HttpRequestReader(BodyLimit limit);

  enum class Status { NeedMore, Ready, Refused };
  struct Refusal {
    int status = 0;
    std::string reason;  // a short sentence for the user
  };

  // Takes the next bytes from the connection. Ready: request() holds a whole
  // request until next(); bytes fed meanwhile are kept for the request after
  // it (pipelining), so a server reads no more until then to bound them.
  // Refused: refusal() says why, and stays; the connection is to be answered
  // and closed.
  Status feed(std::string_view bytes);
  // Forgets the request and reads on in the bytes kept, as feed("") would.
  Status next();

  const HttpRequest& request() const { return request_; }
  const Refusal& refusal() const { return refusal_; }

 private:
  Status advance();
  Status refuse(Refusal refusal);

  BodyLimit limit_;
  std::string buffer_;          // bytes not yet read into a request
  std::size_t scanned_ = 0;     // how much of buffer_ is known to hold no head's end
  std::size_t bodyLength_ = 0;  // once the head is read
  bool inBody_ = false;
  Status status_ = Status::NeedMore;
  HttpRequest request_;
  Refusal refusal_;
};

// A head read from the start of a connection's bytes.
struct RequestHead {
  HttpRequestReader::Status status = HttpRequestReader::Status::NeedMore;
  HttpRequest request;           // Ready: the head's parts, its body empty
  std::size_t length = 0;        // Ready: the head's bytes, the blank line included
  std::uint64_t bodyLength = 0;  // Ready: its Content-Length (at most 2^64 - 1)
  HttpRequestReader::Refusal refusal;  // Refused: as feed would refuse it
};
// The head at the start of bytes peeked from a socket, none of them consumed:
// NeedMore until it is whole. A WebSocket upgrade is recognised this way and
// the socket handed on untouched. The body limit is not applied here.
RequestHead peekHead(std::string_view bytes);

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;
  // Extra: Set-Cookie, Content-Disposition, Retry-After ...
  std::vector<std::pair<std::string, std::string>> headers;
};

// The bytes of a response: the status line with its standard reason phrase,
// Content-Type and Content-Length (neither, nor a body, for 1xx and 204),
// "Cache-Control: no-store", "X-Content-Type-Options: nosniff", the extra
// headers, and "Connection: keep-alive" or "close" unless the extra headers
// name a Connection (a 101's "Upgrade"). Control characters are dropped from
// every name and value, so text from a request cannot split the response.
std::string httpResponseBytes(const HttpResponse& response, bool keepAlive);

}  // namespace kavel::venue
