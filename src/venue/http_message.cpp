/*
 * Parses requests from a growing byte buffer and writes responses. `scanHead` finds the blank line
 * ending the head while checking that CR and LF pair up. `readHead` then reads the request line,
 * the fields and the framing, each step returning the first `Refusal` it meets.
 * `HttpRequestReader` keeps the unread bytes, applies the body limit for the method and path once
 * the head is read, and reports Ready only when all Content-Length bytes are in. `next()` must be
 * called before the following pipelined request is parsed; `peekHead` reads a head the same way
 * without a reader or a limit.
 */
#include "venue/http_message.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "venue/api_routes.h"

namespace kavel::venue {

namespace {

using Status = HttpRequestReader::Status;
using Refusal = HttpRequestReader::Refusal;

constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kMaxHeaders = 100;
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

const Refusal kHeadTooLarge = {431, "request header too large (at most 16 KiB)"};
const Refusal kTooManyHeaders = {431, "request header too large (at most 100 fields)"};
const Refusal kBareLineEnd = {400, "malformed request: lines end in CR LF"};
const Refusal kBadRequestLine = {400, "malformed request line: expected METHOD /PATH HTTP/1.1"};
const Refusal kBadVersion = {505, "only HTTP/1.0 and HTTP/1.1 are spoken here"};
const Refusal kBadField = {400, "malformed header field: expected Name: value on one line"};
const Refusal kNoHost = {400, "an HTTP/1.1 request needs one Host header"};
const Refusal kChunked = {501, "chunked bodies are not taken; send Content-Length"};
const Refusal kBadLength = {400, "Content-Length must be a number of bytes, given once"};

// ASCII only, whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// An all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The parts of `text` between `separator`s; one empty part for an empty text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  // "a,,b" gives "a", "", "b"; "a," gives "a" and "", since the last part ends at the text's end.
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    parts.push_back(text.substr(at, end - at));
    if (end == text.size()) return parts;
    at = end + 1;
  }
}

// Whether a comma-separated list ("keep-alive, Upgrade") holds `token`, in any case.
bool listHolds(std::string_view list, std::string_view token) {
  return std::ranges::any_of(split(list, ','), [&](std::string_view item) {
    return sameNoCase(trimmed(item), token);
  });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The token characters HTTP allows in field names and methods.
bool isTokenChar(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, isTokenChar);
}

// Tab is allowed inside values; bytes above 0x7F are not treated as controls.
bool isControl(char c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7F; }

// How the head ends in `bytes`: its length once whole. `scanned` is where
// the previous call stopped looking, so bytes fed one at a time are each
// looked at once.
RequestHead scanHead(std::string_view bytes, std::size_t& scanned) {
  RequestHead head;
  // Only the first 16 KiB are searched for the head's end.
  const std::size_t end = std::min(bytes.size(), kMaxHeadBytes);
  for (; scanned < end; ++scanned) {
    const std::size_t i = scanned;
    const bool afterCr = i > 0 && bytes[i - 1] == '\r';
    // A byte must be LF exactly when the byte before is CR. In "a\rb" the 'b' follows CR but is
    // not LF; in "a\nb" the LF has no CR: both are refused. A CR that is the last byte fed waits
    // for the next byte.
    if ((bytes[i] == '\n') != afterCr) {
      head.status = Status::Refused;
      head.refusal = kBareLineEnd;
      return head;
    }
    // The four bytes ending here are CR LF CR LF; the head's length counts through the final LF.
    if (i >= 3 && bytes.substr(i - 3, kHeadEnd.size()) == kHeadEnd) {
      head.status = Status::Ready;
      head.length = i + 1;
      return head;
    }
  }
  // With fewer bytes than the limit and no end found, the status stays NeedMore.
  if (bytes.size() >= kMaxHeadBytes) {
    head.status = Status::Refused;
    head.refusal = kHeadTooLarge;
  }
  return head;
}

std::optional<Refusal> readRequestLine(std::string_view line, HttpRequest& out) {
  // The first and last spaces split the line into three parts, and one space alone makes them
  // equal. Extra spaces end up inside the target, where the printable check rejects them.
  const std::size_t space1 = line.find(' '), space2 = line.rfind(' ');
  if (space1 == std::string_view::npos || space1 == space2) return kBadRequestLine;
  out.method = line.substr(0, space1);
  out.target = line.substr(space1 + 1, space2 - space1 - 1);
  out.version = line.substr(space2 + 1);
  const bool methodOk = !out.method.empty() && std::ranges::all_of(out.method, [](char c) {
    return c >= 'A' && c <= 'Z';
  });
  const bool targetOk = out.target.starts_with('/') && std::ranges::all_of(out.target, [](char c) {
    return c > 0x20 && c < 0x7F;
  });
  if (!methodOk || !targetOk) return kBadRequestLine;
  const std::string& v = out.version;
  // Only the shape "HTTP/d.d" counts here, so "HTTP/2.0" gets 505 while "HTTP/1.10" gets 400.
  const bool versionShaped = v.size() == 8 && v.starts_with("HTTP/") && v[6] == '.' &&
                             isDigit(v[5]) && isDigit(v[7]);
  if (!versionShaped) return kBadRequestLine;
  if (v != "HTTP/1.1" && v != "HTTP/1.0") return kBadVersion;
  // Without '?' the whole target is the path and the query stays empty.
  const std::size_t question = out.target.find('?');
  out.path = out.target.substr(0, question);
  if (question != std::string::npos) out.query = out.target.substr(question + 1);
  return std::nullopt;
}

std::optional<Refusal> readField(std::string_view line, HttpRequest& out) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return kBadField;
  // The name is not trimmed, so a blank before the colon, or a folded line beginning with a blank,
  // fails the token check.
  const std::string_view name = line.substr(0, colon), value = trimmed(line.substr(colon + 1));
  if (!isToken(name) || std::ranges::any_of(value, isControl)) return kBadField;
  // Names are stored in lower case so that `readFraming` can count them by exact match.
  std::string lowered(name);
  std::ranges::transform(lowered, lowered.begin(), lower);
  out.headers.emplace_back(std::move(lowered), value);
  return std::nullopt;
}

// Content-Length's value, all digits, each of a repeated one the same.
std::optional<std::string_view> oneLength(std::string_view lengths) {
  std::optional<std::string_view> length;
  for (std::string_view one : split(lengths, ',')) {
    one = trimmed(one);
    if (one.empty() || !std::ranges::all_of(one, isDigit) || (length && *length != one))
      return std::nullopt;
    length = one;
  }
  return length;
}

// Digits as a number, at most the largest uint64_t rather than wrapping.
std::uint64_t saturated(std::string_view digits) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t n = 0;
  for (char c : digits) {
    const unsigned digit = c - '0';
    // `n` above (kMax - digit) / 10 means n * 10 + digit would pass kMax. A 25-digit length
    // therefore stays at kMax and fails any body limit.
    n = n > (kMax - digit) / 10 ? kMax : n * 10 + digit;
  }
  return n;
}

// How the body is framed; its length goes to `head`.
std::optional<Refusal> readFraming(RequestHead& head) {
  const HttpRequest& request = head.request;
  const auto count = [&](std::string_view name) {
    return std::ranges::count(request.headers, name, &std::pair<std::string, std::string>::first);
  };
  // Transfer-Encoding is refused before the Host rules are checked.
  if (count("transfer-encoding") > 0) return kChunked;
  if (count("host") > 1 || (request.version == "HTTP/1.1" && count("host") == 0)) return kNoHost;
  // No Content-Length leaves `bodyLength` at 0: no body.
  if (count("content-length") == 0) return std::nullopt;
  const std::string lengths = request.header("content-length");
  const std::optional<std::string_view> length = oneLength(lengths);
  if (!length) return kBadLength;
  head.bodyLength = saturated(*length);
  return std::nullopt;
}

// The fields after the request line, each ending in CR LF.
std::optional<Refusal> readFields(std::string_view fields, HttpRequest& out) {
  while (!fields.empty()) {
    // Checked before each field, so the 101st field is refused.
    if (out.headers.size() == kMaxHeaders) return kTooManyHeaders;
    // Each remaining line still ends in CR LF, because `readHead` cut off only the blank line, so
    // `end` is always found.
    const std::size_t end = fields.find(kCrLf);
    if (std::optional<Refusal> r = readField(fields.substr(0, end), out)) return r;
    fields.remove_prefix(end + kCrLf.size());
  }
  return std::nullopt;
}

// The head at the start of `bytes`, scanning on from `scanned`.
RequestHead readHead(std::string_view bytes, std::size_t& scanned) {
  RequestHead head = scanHead(bytes, scanned);
  if (head.status != Status::Ready) return head;
  // Without the blank line: the request line, then each field with its CR LF.
  const std::string_view text = bytes.substr(0, head.length - kCrLf.size());
  // Always found: the text keeps at least the request line's CR LF.
  const std::size_t lineEnd = text.find(kCrLf);
  std::optional<Refusal> refusal = readRequestLine(text.substr(0, lineEnd), head.request);
  if (!refusal) refusal = readFields(text.substr(lineEnd + kCrLf.size()), head.request);
  if (!refusal) refusal = readFraming(head);
  if (refusal) {
    head.status = Status::Refused;
    head.refusal = std::move(*refusal);
  }
  return head;
}

// An unlisted status gets an empty phrase, leaving the status line as "HTTP/1.1 NNN " followed by
// CR LF.
std::string_view reasonPhrase(int status) {
  static constexpr std::pair<int, std::string_view> kPhrases[] = {
      {101, "Switching Protocols"},
      {200, "OK"},
      {201, "Created"},
      {204, "No Content"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {413, "Payload Too Large"},
      {415, "Unsupported Media Type"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
  };
  const auto* it = std::ranges::find(kPhrases, status, &std::pair<int, std::string_view>::first);
  return it == std::end(kPhrases) ? std::string_view() : it->second;
}

// Control characters are dropped, not escaped.
std::string withoutControls(std::string_view text) {
  std::string out;
  std::ranges::copy_if(text, std::back_inserter(out), [](char c) { return !isControl(c); });
  return out;
}

}  // namespace

// Texts of different lengths are never equal.
bool sameNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

std::string HttpRequest::header(std::string_view name) const {
  std::string out;
  for (const auto& [key, value] : headers) {
    if (!sameNoCase(key, name)) continue;
    if (!out.empty()) out += ", ";
    out += value;
  }
  return out;
}

// "close" wins even when "keep-alive" is listed too.
bool HttpRequest::keepAlive() const {
  const std::string connection = header("connection");
  if (listHolds(connection, "close")) return false;
  return version == "HTTP/1.1" || listHolds(connection, "keep-alive");
}

bool HttpRequest::webSocketUpgrade() const {
  return method == "GET" && version == "HTTP/1.1" && listHolds(header("upgrade"), "websocket") &&
         listHolds(header("connection"), "upgrade");
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  for (std::string_view part : split(query, '&')) {
    std::string pair(part);
    // '+' becomes a blank before decoding, so an encoded "%2B" stays a plus.
    std::ranges::replace(pair, '+', ' ');
    // A part without '=' ("flag") compares as the name "flag" and yields an empty value.
    const std::size_t eq = std::min(pair.find('='), pair.size());
    if (percentDecoded(pair.substr(0, eq)) != name) continue;
    return percentDecoded(pair.substr(std::min(eq + 1, pair.size())));
  }
  return std::nullopt;
}

HttpRequestReader::HttpRequestReader(BodyLimit limit) : limit_(std::move(limit)) {}

// Once refused, bytes are ignored. While a request is Ready, bytes are only kept, not parsed.
HttpRequestReader::Status HttpRequestReader::feed(std::string_view bytes) {
  if (status_ == Status::Refused) return status_;
  buffer_.append(bytes);
  return status_ == Status::Ready ? status_ : advance();
}

HttpRequestReader::Status HttpRequestReader::next() {
  if (status_ != Status::Ready) return status_;
  request_ = {};
  status_ = Status::NeedMore;
  return advance();
}

HttpRequestReader::Status HttpRequestReader::advance() {
  // The head is read only once. `inBody_` keeps a partly arrived body from being taken for a new
  // head.
  if (!inBody_) {
    RequestHead head = readHead(buffer_, scanned_);
    if (head.status == Status::Refused) return refuse(std::move(head.refusal));
    if (head.status == Status::NeedMore) return status_;
    // Checked before any body byte is awaited: a limit of 1024 and a Content-Length of 5000 are
    // refused with 413 at once.
    const std::size_t limit = limit_(head.request.method, head.request.path);
    if (head.bodyLength > limit) {
      const std::string most = std::to_string(limit);
      return refuse({413, "the body is too large: at most " + most + " bytes here"});
    }
    request_ = std::move(head.request);
    buffer_.erase(0, head.length);
    // The buffer now starts at the body, so earlier scan progress no longer applies.
    scanned_ = 0;
    bodyLength_ = std::size_t(head.bodyLength);
    inBody_ = true;
  }
  // `status_` is still NeedMore here; the bytes after the body stay for the next request.
  if (buffer_.size() < bodyLength_) return status_;
  request_.body = buffer_.substr(0, bodyLength_);
  buffer_.erase(0, bodyLength_);
  inBody_ = false;
  return status_ = Status::Ready;
}

// The kept bytes are discarded, since nothing more will be read.
HttpRequestReader::Status HttpRequestReader::refuse(Refusal refusal) {
  refusal_ = std::move(refusal);
  buffer_.clear();
  return status_ = Status::Refused;
}

RequestHead peekHead(std::string_view bytes) {
  // A fresh `scanned` each call, so the whole peek is rescanned each time.
  std::size_t scanned = 0;
  return readHead(bytes, scanned);
}

bool acceptsEncoding(std::string_view header, std::string_view coding) {
  for (const std::string_view item : split(header, ',')) {
    // Parameters after ';' are set apart from the coding name. Only the first item naming the
    // coding decides, and a "*" item is not matched.
    const std::size_t semicolon = std::min(item.find(';'), item.size());
    if (!sameNoCase(trimmed(item.substr(0, semicolon)), coding)) continue;
    const std::string_view q = trimmed(item.substr(std::min(semicolon + 1, item.size())));
    // "q=0", "q=0.0", "q=0.000": refused.
    return !(q.starts_with("q=0") && q.find_first_not_of("q=0.") == std::string_view::npos);
  }
  return false;
}

std::string httpResponseBytes(const HttpResponse& response, bool keepAlive) {
  // 1xx and 204 responses carry no Content-Type, Content-Length or body.
  const bool bodiless = response.status < 200 || response.status == 204;
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " ";
  out.append(reasonPhrase(response.status)).append(kCrLf);
  const auto line = [&](std::string_view name, std::string_view value) {
    out.append(withoutControls(name)).append(": ").append(withoutControls(value)).append(kCrLf);
  };
  if (!bodiless) {
    line("Content-Type", response.contentType);
    line("Content-Length", std::to_string(response.body.size()));
  }
  const auto named = [&](std::string_view header) {
    return std::any_of(response.headers.begin(), response.headers.end(),
                       [&](const auto& h) { return sameNoCase(h.first, header); });
  };
  // An answer is never kept unless it says how it may be.
  if (!named("cache-control")) line("Cache-Control", "no-store");
  line("X-Content-Type-Options", "nosniff");
  for (const auto& [name, value] : response.headers) line(name, value);
  // The extra headers come before Connection, so a 101 can send its own.
  if (!named("connection")) line("Connection", keepAlive ? "keep-alive" : "close");
  out.append(kCrLf);
  if (!bodiless) out += response.body;
  return out;
}

}  // namespace kavel::venue
