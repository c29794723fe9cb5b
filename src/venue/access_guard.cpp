/*
 * Supplies the pieces the server's access checks are built from: random tokens and their compare,
 * Bearer and Cookie header parsing, Host and Origin checks, and two bounded stores. LoginThrottle
 * keeps each address's failures in a hash map beside a list ordered by latest failure. Each map
 * entry holds its list iterator, so a new failure moves the address to the list's end in constant
 * time. The list's front is therefore both the first address to expire and the one evicted when
 * full. Sessions is a vector scanned in full, pruned of long-unused entries on every open and
 * check.
 */
#include "venue/access_guard.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "venue/http_message.h"

namespace kavel::venue {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr int kDefaultPort = 80;

constexpr int kFreeFailures = 3;
constexpr int kCountedFailures = 16;  // well past the count whose wait reaches the longest
constexpr long long kFirstWaitMs = 1000;
constexpr long long kLongestWaitMs = 30 * 1000;
constexpr long long kForgetFailuresMs = 15 * 60 * 1000;
constexpr std::size_t kMaxAddresses = 4096;

constexpr long long kSessionUnusedMs = 30LL * 24 * 60 * 60 * 1000;
constexpr std::size_t kMaxSessions = 1024;

std::string base64url(const unsigned char* bytes, std::size_t size) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  for (std::size_t i = 0; i < size; i += 3) {
    const std::size_t taken = std::min<std::size_t>(3, size - i);
    std::uint32_t group = 0;
    // Missing bytes of a last short group are taken as zero.
    for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < taken ? bytes[i + k] : 0);
    // A group of `taken` bytes gives taken+1 digits, with no padding. For 32 bytes that is ten
    // full groups (40 digits) plus 2 bytes (3 digits), 43 in all.
    for (std::size_t k = 0; k <= taken; ++k) out.push_back(kDigits[group >> (18 - 6 * k) & 63]);
  }
  return out;
}

std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Text of blanks only gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isAddress(int family, std::string_view text) {
  std::array<unsigned char, 16> address;
  // inet_pton returns 1 only for a complete literal of that family; 16 bytes hold either family.
  return inet_pton(family, std::string(text).c_str(), address.data()) == 1;
}

// ":8080" as 8080; "" as the default port; -1 for anything else.
int portOf(std::string_view text) {
  if (text.empty()) return kDefaultPort;
  // A lone ":" is too short. At most five digits are read, so the int cannot overflow; a port
  // above 65535 just never matches.
  if (text.size() < 2 || text.size() > 6 || text[0] != ':') return -1;
  int port = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return -1;
    port = port * 10 + (c - '0');
  }
  return port;
}

}  // namespace

bool sameToken(std::string_view given, std::string_view expected) {
  // A length difference seeds `differ`, so lengths that differ fail even when one is a prefix of
  // the other. A shorter given is padded with 0 to expected's length.
  std::size_t differ = given.size() ^ expected.size();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const unsigned char g = i < given.size() ? given[i] : 0;
    differ |= g ^ static_cast<unsigned char>(expected[i]);
  }
  return differ == 0;
}

std::string newToken() {
  std::array<unsigned char, kTokenBytes> bytes;
  std::ifstream urandom("/dev/urandom", std::ios::binary);
  if (!urandom.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    throw std::runtime_error("cannot read /dev/urandom for a token");
  return base64url(bytes.data(), bytes.size());
}

std::optional<std::string> bearerToken(std::string_view authorization) {
  authorization = withoutBlanks(authorization);
  const std::size_t blank = authorization.find_first_of(" \t");
  if (blank == std::string_view::npos || !sameNoCase(authorization.substr(0, blank), "Bearer"))
    return std::nullopt;
  return std::string(withoutBlanks(authorization.substr(blank)));
}

std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name) {
  while (!cookieHeader.empty()) {
    // The last pair has no ';' and runs to the end; remove_prefix is clamped so it never passes
    // the end.
    const std::size_t end = std::min(cookieHeader.find(';'), cookieHeader.size());
    const std::string_view pair = withoutBlanks(cookieHeader.substr(0, end));
    cookieHeader.remove_prefix(std::min(end + 1, cookieHeader.size()));
    const std::size_t eq = pair.find('=');
    // Names are compared exactly, with case, and the first matching cookie wins.
    if (eq == std::string_view::npos || pair.substr(0, eq) != name) continue;
    std::string_view value = pair.substr(eq + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

std::string sessionCookie(std::string_view id) {
  return std::string(kSessionCookie) + "=" + std::string(id) +
         "; Path=/; HttpOnly; SameSite=Strict";
}

bool hostAllowed(std::string_view host, int listenPort, const std::vector<std::string>& names) {
  const bool bracketed = host.starts_with('[');
  // For "[::1]:8080", nameEnd is 4, the port text is ":8080" and the address is "::1". An
  // unbracketed IPv6 address splits at its first ':' and fails the port check.
  const std::size_t nameEnd = bracketed ? host.find(']') : std::min(host.find(':'), host.size());
  if (nameEnd == std::string_view::npos) return false;
  if (portOf(host.substr(nameEnd + (bracketed ? 1 : 0))) != listenPort) return false;
  if (bracketed) return isAddress(AF_INET6, host.substr(1, nameEnd - 1));
  const std::string_view name = host.substr(0, nameEnd);
  return isAddress(AF_INET, name) || sameNoCase(name, "localhost") ||
         std::ranges::any_of(names, [&](const std::string& n) { return sameNoCase(name, n); });
}

bool originMatchesHost(std::string_view origin, std::string_view host) {
  constexpr std::string_view kScheme = "http://";
  // The origin must be exactly the scheme plus the host, so a trailing slash or path fails.
  return !host.empty() && origin.size() == kScheme.size() + host.size() &&
         sameNoCase(origin.substr(0, kScheme.size()), kScheme) &&
         sameNoCase(origin.substr(kScheme.size()), host);
}

long long LoginThrottle::waitMs(const std::string& address, long long nowMs) const {
  const auto it = addresses_.find(address);
  if (it == addresses_.end()) return 0;
  const Failures& f = it->second;
  if (f.count <= kFreeFailures || nowMs - f.latestMs >= kForgetFailuresMs) return 0;
  // A count of 4 waits 1000 ms and a count of 5 waits 2000 ms. From 8 on, doublings stays at 5 and
  // the 32000 ms result is held to 30000. The wait runs from the latest failure.
  const int doublings = std::min(f.count - kFreeFailures - 1, 5);
  const long long wait = std::min(kFirstWaitMs << doublings, kLongestWaitMs);
  return std::max(0LL, f.latestMs + wait - nowMs);
}

void LoginThrottle::failed(const std::string& address, long long nowMs) {
  // Expired addresses are dropped first, so they do not count toward the limit below.
  forgetSilent(nowMs);
  auto it = addresses_.find(address);
  if (it != addresses_.end()) {
    // A known address's list node is removed here and put back at the end below, keeping the list
    // in latest-failure order.
    silence_.erase(it->second.silence);
  } else {
    // When full, the longest-silent address leaves to make room.
    if (addresses_.size() == kMaxAddresses) {
      addresses_.erase(silence_.front());
      silence_.pop_front();
    }
    it = addresses_.emplace(address, Failures()).first;
  }
  Failures& f = it->second;
  // The count stops at kCountedFailures, which is already past the longest wait.
  f.count = std::min(f.count + 1, kCountedFailures);
  f.latestMs = nowMs;
  f.silence = silence_.insert(silence_.end(), address);
}

void LoginThrottle::succeeded(const std::string& address) {
  const auto it = addresses_.find(address);
  if (it == addresses_.end()) return;
  silence_.erase(it->second.silence);
  addresses_.erase(it);
}

void LoginThrottle::forgetSilent(long long nowMs) {
  while (!silence_.empty() &&
         nowMs - addresses_.at(silence_.front()).latestMs >= kForgetFailuresMs) {
    addresses_.erase(silence_.front());
    silence_.pop_front();
  }
}

std::string Sessions::open(long long nowMs) {
  forgetUnused(nowMs);
  // When full, the session longest unused is dropped.
  if (sessions_.size() == kMaxSessions)
    sessions_.erase(std::ranges::min_element(sessions_, {}, &Session::usedMs));
  sessions_.push_back({newToken(), nowMs});
  return sessions_.back().id;
}

bool Sessions::valid(std::string_view id, long long nowMs) {
  forgetUnused(nowMs);
  Session* found = nullptr;
  for (Session& s : sessions_)
    if (sameToken(id, s.id)) found = &s;  // on through every session, found or not
  if (found) found->usedMs = nowMs;
  return found;
}

void Sessions::forgetUnused(long long nowMs) {
  // A session unused for 30 days or more is removed.
  std::erase_if(sessions_, [&](const Session& s) { return nowMs - s.usedMs >= kSessionUnusedMs; });
}

}  // namespace kavel::venue
