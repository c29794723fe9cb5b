// Who may use the server: tokens compared and made, how a request carries
// one, the Host and Origin against rebinding and cross-site requests, failed
// logins slowed down on a clock of numbers, and browser sessions.
#include "venue/access_guard.h"

#include <gtest/gtest.h>

#include <set>

namespace kavel::venue {
namespace {

// sameToken holds only for identical strings. A single character differing in case or value, a
// string one shorter or one longer, and an empty string on either side all yield false.
TEST(AccessGuard, TokensCompared) {
  const struct {
    const char* given;
    const char* expected;
    bool same;
  } cases[] = {
      {"0123456789abcdef", "0123456789abcdef", true},
      {"0123456789abcdeF", "0123456789abcdef", false},
      {"x123456789abcdef", "0123456789abcdef", false},
      {"0123456789abcde", "0123456789abcdef", false},
      {"0123456789abcdef0", "0123456789abcdef", false},
      {"", "0123456789abcdef", false},
      {"0123456789abcdef", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sameToken(c.given, c.expected), c.same) << c.given << " " << c.expected;
}

// Sixteen tokens drawn in a row must all have the length and alphabet of unpadded base64url, and
// no two may be alike.
TEST(AccessGuard, NewTokensAreBase64urlAndDiffer) {
  const char* kBase64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::set<std::string> seen;
  for (int i = 0; i < 16; ++i) {
    const std::string token = newToken();
    // 43 characters of 6 bits hold 258 bits, enough for 32 random bytes (256 bits). The last
    // character therefore carries 4 data bits and 2 zero bits, so its index in the alphabet is a
    // multiple of 4.
    ASSERT_EQ(token.size(), 43u) << token;
    EXPECT_EQ(token.find_first_not_of(kBase64url), std::string::npos) << token;
    // 32 bytes end in a character of 4 bits and 2 zero bits.
    EXPECT_NE(std::string_view("AEIMQUYcgkosw048").find(token.back()), std::string_view::npos)
        << token;
    seen.insert(token);
  }
  // The set collapses repeats, so 16 entries means every draw differed.
  EXPECT_EQ(seen.size(), 16u);
}

// The scheme word is matched in any case and the token is trimmed of spaces around it. A bare
// scheme, a scheme with no token after the space, a token glued to the scheme, another scheme, or
// an empty header gives nullopt.
TEST(AccessGuard, BearerAndCookieRead) {
  const struct {
    const char* authorization;
    std::optional<std::string> token;
  } bearers[] = {
      {"Bearer abc", "abc"},
      {"bearer abc", "abc"},
      {"BEARER   abc ", "abc"},
      {"Bearer", std::nullopt},
      {"Bearer ", std::nullopt},
      {"Bearerabc", std::nullopt},
      {"Basic YWxhZGRpbjpvcGVuc2VzYW1l", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& b : bearers) EXPECT_EQ(bearerToken(b.authorization), b.token) << b.authorization;

  // Pairs may be split by ";" with or without a space, and a quoted value is returned unquoted. An
  // empty value is an empty string, not nullopt, and the first of two same-named cookies wins. The
  // name must match whole and in the same case.
  const struct {
    const char* header;
    std::optional<std::string> value;
  } cookies[] = {
      {"kavel_session=xyz", "xyz"},
      {"a=1; kavel_session=xyz", "xyz"},
      {"a=1;kavel_session=xyz;b=2", "xyz"},
      {"kavel_session=\"xyz\"", "xyz"},
      {"kavel_session=", ""},
      {"kavel_session=one; kavel_session=two", "one"},
      {"a=1; b=2", std::nullopt},
      {"xkavel_session=xyz; kavel_sessionx=xyz", std::nullopt},
      {"Kavel_Session=xyz", std::nullopt},
      {"kavel_session", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cookies)
    EXPECT_EQ(cookieValue(c.header, kSessionCookie), c.value) << c.header;

  // Path=/ sends the cookie to every path, HttpOnly keeps it from page scripts, and
  // SameSite=Strict keeps it off cross-site requests.
  EXPECT_EQ(sessionCookie("abc"), "kavel_session=abc; Path=/; HttpOnly; SameSite=Strict");
}

// Accepted are the shown IPv4 and bracketed IPv6 literals, localhost and the configured names, all
// matched in any case. The port must equal the server's and may be left out only when the server
// is on 80. Names that merely begin with an accepted one, a trailing dot, bracketed IPv4, zone
// ids, bad octets and loose ports are refused.
TEST(AccessGuard, HostsAllowed) {
  const std::vector<std::string> names = {"ktv.local", "Front-Desk"};
  const struct {
    const char* host;
    int port;
    bool allowed;
  } cases[] = {
      {"127.0.0.1:8080", 8080, true},
      {"192.168.1.20:8080", 8080, true},
      {"localhost:8080", 8080, true},
      {"LocalHost:8080", 8080, true},
      {"[::1]:8080", 8080, true},
      {"[fe80::1:2]:8080", 8080, true},
      {"[::ffff:10.0.0.1]:8080", 8080, true},
      {"ktv.local:8080", 8080, true},
      {"KTV.LOCAL:8080", 8080, true},
      {"front-desk:8080", 8080, true},
      {"192.168.1.20", 80, true},
      {"ktv.local", 80, true},
      {"[::1]", 80, true},
      // Rebinding: a name of the attacker's that resolves to this server.
      {"attacker.example:8080", 8080, false},
      {"localhost.attacker.example:8080", 8080, false},
      {"127.0.0.1.nip.io:8080", 8080, false},
      {"ktv.local.attacker.example:8080", 8080, false},
      {"localhost.:8080", 8080, false},
      // The wrong port, or none when the server is not on 80.
      {"127.0.0.1:8081", 8080, false},
      {"127.0.0.1", 8080, false},
      {"ktv.local:80", 8080, false},
      {"[::1]:8081", 8080, false},
      // Malformed.
      {"", 80, false},
      {"127.0.0.1:", 80, false},
      {"127.0.0.1:80:80", 80, false},
      {"127.0.0.1:+80", 80, false},
      {"127.0.0.1:8080x", 8080, false},
      {"256.0.0.1:8080", 8080, false},
      {"127.0.1:8080", 8080, false},
      {"::1:8080", 8080, false},
      {"[::1:8080", 8080, false},
      {"[nonsense]:8080", 8080, false},
      {"[127.0.0.1]:8080", 8080, false},
      {"[::1%25eth0]:8080", 8080, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hostAllowed(c.host, c.port, names), c.allowed) << c.host << " on " << c.port;
}

// The origin must be plain http with the same name, in any case, and exactly the same port text as
// the Host. An origin with no port matches only a host with none. A path, a longer name, "null" or
// an empty origin never match.
TEST(AccessGuard, OriginsMatched) {
  const struct {
    const char* origin;
    const char* host;
    bool matches;
  } cases[] = {
      {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
      {"HTTP://KTV.local:8080", "ktv.LOCAL:8080", true},
      {"http://[::1]:8080", "[::1]:8080", true},
      {"http://ktv.local", "ktv.local", true},
      {"https://ktv.local:8080", "ktv.local:8080", false},
      {"http://ktv.local:8081", "ktv.local:8080", false},
      {"http://ktv.local", "ktv.local:8080", false},
      {"http://attacker.example", "ktv.local", false},
      {"http://ktv.local:8080/", "ktv.local:8080", false},
      {"http://ktv.local:8080.attacker.example", "ktv.local:8080", false},
      {"null", "ktv.local", false},
      {"", "ktv.local", false},
      {"http://", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(originMatchesHost(c.origin, c.host), c.matches) << c.origin << " / " << c.host;
}

// Three failures cost nothing, and the fourth at 30 gives 1000 ms. Each later failure comes just
// as the wait ends and doubles it: 2000, 4000, 8000, 16000. The next doubling would be 32000,
// which is capped at 30000.
TEST(LoginThrottle, WaitsDoubleFromTheFourthFailure) {
  LoginThrottle t;
  const std::string a = "10.0.0.7";
  // {time of a failure, the wait just after it}
  const struct {
    long long at;
    long long wait;
  } failures[] = {
      {0, 0},         {10, 0},        {20, 0},        {30, 1000},     {1030, 2000},
      {3030, 4000},   {7030, 8000},   {15030, 16000}, {31030, 30000}, {61030, 30000},
      {91030, 30000},
  };
  for (const auto& f : failures) {
    t.failed(a, f.at);
    EXPECT_EQ(t.waitMs(a, f.at), f.wait) << "after the failure at " << f.at;
  }
  // The wait runs from the last failure: 30000 − 12000 = 18000 ms remain.
  EXPECT_EQ(t.waitMs(a, 91030 + 12000), 18000);
  EXPECT_EQ(t.waitMs(a, 91030 + 30000), 0);
  // Counts are kept per address.
  EXPECT_EQ(t.waitMs("10.0.0.8", 91030), 0) << "another address waits for nothing";
}

// Four failures each for "a" and "b" put both at the 1000 ms wait of a fourth failure.
TEST(LoginThrottle, ForgottenOnSuccessOrAfterFifteenQuietMinutes) {
  const long long kQuarterHour = 15 * 60 * 1000;
  LoginThrottle t;
  for (long long at : {0, 1, 2, 3}) t.failed("a", at);
  for (long long at : {0, 1, 2, 3}) t.failed("b", at);
  ASSERT_EQ(t.waitMs("a", 3), 1000);

  // A success clears the count, so the next failure is a first one again.
  t.succeeded("a");
  EXPECT_EQ(t.waitMs("a", 3), 0);
  t.failed("a", 4);
  EXPECT_EQ(t.waitMs("a", 4), 0) << "the count begins again";

  // Exactly fifteen minutes after its last failure at 3, "b" is forgotten and waits nothing.
  EXPECT_EQ(t.waitMs("b", 3 + kQuarterHour), 0);
  t.failed("b", 3 + kQuarterHour);
  EXPECT_EQ(t.waitMs("b", 3 + kQuarterHour), 0) << "a first failure again";
}

// "first", "second" and 4094 flood addresses fill the 4096 entries. The fourth failure of "first"
// at 0 leaves 998 ms at time 2.
TEST(LoginThrottle, RemembersAtMost4096Addresses) {
  LoginThrottle t;
  for (long long at : {0, 0, 0, 0}) t.failed("first", at);
  for (long long at : {1, 1, 1, 1}) t.failed("second", at);
  for (int i = 0; i < 4094; ++i) t.failed("flood-" + std::to_string(i), 2);
  EXPECT_EQ(t.waitMs("first", 2), 998) << "4096 are kept";
  // A 4097th address drops the entry whose last failure is oldest, which is "first" at 0.
  // "second", last failing at 1, keeps 999 ms.
  t.failed("one-more", 2);
  EXPECT_EQ(t.waitMs("first", 2), 0) << "the longest silent left";
  EXPECT_EQ(t.waitMs("second", 2), 999);
}

// valid renews the session's last use. Checks at 29 and 58 days each restart the thirty days, so
// 88 days, thirty after 58, has expired.
TEST(Sessions, OpenedValidUntilUnusedForThirtyDays) {
  const long long kDay = 24LL * 60 * 60 * 1000;
  Sessions s;
  const std::string id = s.open(0);
  EXPECT_EQ(id.size(), 43u);
  EXPECT_TRUE(s.valid(id, 1));
  // Empty, one character short, one extra, and the first character changed are all refused.
  for (const std::string& wrong : {std::string(), id.substr(0, 42), id + "A", "x" + id.substr(1)})
    EXPECT_FALSE(s.valid(wrong, 1)) << wrong;

  EXPECT_TRUE(s.valid(id, 29 * kDay)) << "use keeps it";
  EXPECT_TRUE(s.valid(id, 58 * kDay));
  EXPECT_FALSE(s.valid(id, 88 * kDay)) << "30 days unused";
  EXPECT_NE(s.open(88 * kDay), id);
}

// "used", "unused" and 1022 others fill 1024 slots. The check at 3 renews "used", so the 1025th
// open drops "unused", last used at 1.
TEST(Sessions, AtMost1024TheLongestUnusedLeaving) {
  Sessions s;
  const std::string used = s.open(0);
  const std::string unused = s.open(1);
  std::vector<std::string> others;
  for (int i = 0; i < 1022; ++i) others.push_back(s.open(2));
  ASSERT_TRUE(s.valid(used, 3));
  s.open(4);
  EXPECT_FALSE(s.valid(unused, 4));
  EXPECT_TRUE(s.valid(used, 4));
  for (const std::string& id : others) EXPECT_TRUE(s.valid(id, 4));
}

}  // namespace
}  // namespace kavel::venue

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "venue/token_file.h"

namespace kavel::venue {
namespace {

// The directory is removed first, so keptToken must create "state" itself. The file is readable
// and writable by its owner alone, and a second call returns the stored token with made false.
TEST(TokenFile, MadeOnceForItsOwnerOnlyThenKept) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "venue-token";
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "state" / "venue.token").string();
  const KeptToken first = keptToken(path);
  ASSERT_TRUE(first.token) << first.error;
  EXPECT_TRUE(first.made);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const KeptToken again = keptToken(path);
  EXPECT_EQ(again.token, first.token);
  EXPECT_FALSE(again.made);
  // A stored token too short is refused with an error, not replaced.
  std::ofstream(path, std::ios::trunc) << "short\n";
  const KeptToken bad = keptToken(path);
  EXPECT_FALSE(bad.token);
  EXPECT_NE(bad.error.find("16 printable"), std::string::npos) << bad.error;
}

}  // namespace
}  // namespace kavel::venue
