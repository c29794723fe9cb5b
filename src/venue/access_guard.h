#pragma once
// Who may use the server: the token and how a request carries it (a Bearer
// header, or the cookie of a browser session a correct token opened), the
// Host and Origin a browser must send, and failed logins slowed down.
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavel::venue {

// Compares without an early exit, so the time taken does not tell how much
// of a guess was right (only its length against the expected one's).
bool sameToken(std::string_view given, std::string_view expected);

// 32 bytes from /dev/urandom as 43 characters of base64url, unpadded.
// Throws std::runtime_error when /dev/urandom cannot be read.
std::string newToken();

// "Bearer abc" -> "abc", the scheme in any case; nullopt for another scheme
// or no token.
std::optional<std::string> bearerToken(std::string_view authorization);

// The value of cookie `name` in a Cookie header "a=1; kavel_session=xyz",
// without the quotes it may be wrapped in; nullopt when absent.
std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name);

inline constexpr std::string_view kSessionCookie = "kavel_session";
// The Set-Cookie value for a session: "kavel_session=ID; Path=/; HttpOnly; SameSite=Strict".
std::string sessionCookie(std::string_view id);

// Against DNS rebinding: a Host is allowed when its port (80 when left out)
// is `listenPort` and its name is an IP literal (a dotted quad, or an IPv6
// address in brackets), "localhost", or one of `names`, in any case. A name
// an attacker controls can be made to resolve to this server's address; an
// IP literal and localhost cannot.
bool hostAllowed(std::string_view host, int listenPort, const std::vector<std::string>& names);

// Against cross-site requests: an Origin matches when it is "http://" and the
// Host exactly, in any case; "null" or an empty one does not.
bool originMatchesHost(std::string_view origin, std::string_view host);

// Failed logins from one address are slowed down: the first 3 failures cost
// nothing; from the 4th on, the address must wait 1 s, then 2 s, 4 s ... at
// most 30 s after its latest failure before a token from it is looked at
// again. A success forgets the address, and so do 15 minutes without a
// failure. At most 4096 addresses are remembered, the one longest silent
// leaving first, so a flood of addresses cannot grow memory. Times are
// milliseconds on any steady clock.
class LoginThrottle {
 public:
  // How long `address` must still wait at `nowMs`; 0 when a token from it may be checked.
  long long waitMs(const std::string& address, long long nowMs) const;
  void failed(const std::string& address, long long nowMs);
  void succeeded(const std::string& address);

 private:
  struct Failures {
    int count = 0;
    long long latestMs = 0;
    std::list<std::string>::iterator silence;  // the address's place in silence_
  };
  void forgetSilent(long long nowMs);

  std::unordered_map<std::string, Failures> addresses_;
  std::list<std::string> silence_;  // longest silent first
};

// The browser sessions a correct token opened: the IDs their cookies carry.
// A session lasts while it is used, until 30 days pass unused or the server
// stops; of at most 1024, the one longest unused leaves first.
class Sessions {
 public:
  // A new session's ID, a newToken().
  std::string open(long long nowMs);
  // Whether `id` names a live session, compared with each one in constant
  // time; a valid one counts as used at `nowMs`.
  bool valid(std::string_view id, long long nowMs);

 private:
  struct Session {
    std::string id;
    long long usedMs = 0;
  };
  void forgetUnused(long long nowMs);

  std::vector<Session> sessions_;
};

}  // namespace kavel::venue
