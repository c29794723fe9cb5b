/*
 * Converts between engineering values and the bytes and codes sent on the link, and formats
 * numbers as text. Conversions to the wire round half to even. They return nullopt when the value
 * is not finite or falls outside the byte or word range; put and putNumber then append nothing and
 * report false.
 */
#include "device/codecs.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kavel {

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
double roundHalfEven(double x) {
  const double down = std::floor(x);
  const double diff = x - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

namespace {

std::optional<long long> roundedIn(double x, long long hi) {
  if (!std::isfinite(x)) return std::nullopt;
  const double r = roundHalfEven(x);
  if (r < 0 || r > double(hi)) return std::nullopt;
  return static_cast<long long>(r);
}

}  // namespace

std::optional<Byte> toWireByte(double x) {
  const auto r = roundedIn(x, 255);
  if (!r) return std::nullopt;
  return Byte(*r);
}

std::optional<std::uint16_t> toWireWord(double x) {
  const auto r = roundedIn(x, 65535);
  if (!r) return std::nullopt;
  return std::uint16_t(*r);
}

// Uses a piecewise scale with steps of 1, 2, 3, 4 and 10 Hz, which codeToFreq inverts at each step
// point. For example, 200 Hz gives 100+55 = 155, and code 155 gives (155-130)*2+150 = 200. Above
// 150 Hz the division truncates, so 201 Hz also gives 155.
std::optional<FreqCode> freqToCode(double f) {
  if (!std::isfinite(f) || f > 20000) return std::nullopt;
  double code;
  if (f <= 150) {
    code = roundHalfEven(f - 20);
    if (code < 0) return std::nullopt;
  } else if (f <= 500) {
    code = std::trunc(f / 2) + 55;
  } else if (f <= 1400) {
    code = std::trunc(f / 3) + 139;
  } else if (f <= 4000) {
    code = std::trunc(f / 4) + 255;
  } else {
    code = std::trunc(f / 10) + 855;
  }
  return FreqCode(code);
}

int codeToFreq(int c) {
  if (c < 130) return c + 20;
  if (c < 305) return (c - 130) * 2 + 150;
  if (c < 605) return (c - 305) * 3 + 500;
  if (c < 1255) return (c - 605) * 4 + 1400;
  return (c - 1255) * 10 + 4000;
}

// Gain is stored in tenths offset by 12 dB: -12 dB is 0, 0 dB is 120 and +12 dB is 240. Q is
// stored in tenths, so 1.4 is 14.
std::optional<Byte> gainToByte(double db) { return toWireByte((db + 12) * 10); }
double byteToGain(int b) { return (b - 120) / 10.0; }
std::optional<Byte> qToByte(double q) { return toWireByte(q * 10); }
double byteToQ(int b) { return b / 10.0; }

double leadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.push_back(text[i++]);
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(c);
  }
  if (!digit) return 0;
  return std::strtod(number.c_str(), nullptr);
}

std::string formatNumber(double x) {
  if (x == 0) return "0";  // also for -0
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", x);
  return buf;
}

std::string formatScaled(long long value, int decimals) {
  long long divisor = 1;
  for (int i = 0; i < decimals; ++i) divisor *= 10;
  const bool negative = value < 0;
  // The magnitude is taken in unsigned arithmetic so that even the most negative value fits. For
  // example, -1250 with 2 decimals gives "12" and "50", which trims to "-12.5".
  const unsigned long long mag = negative ? 0ULL - value : value;
  std::string out = std::to_string(mag / divisor);
  std::string frac;
  for (long long d = divisor / 10, rest = mag % divisor; d > 0; d /= 10) {
    frac.push_back(char('0' + rest / d));
    rest %= d;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  if (negative && out != "0") out.insert(0, "-");
  return out;
}

bool put(Bytes& out, std::optional<Byte> b) {
  if (!b) return false;
  out.push_back(*b);
  return true;
}

bool putNumber(Bytes& out, double x, int width) {
  if (width == 1) return put(out, toWireByte(x));
  const auto word = toWireWord(x);
  if (!word) return false;
  const auto [hi, lo] = splitWord(*word);
  out.push_back(hi);
  out.push_back(lo);
  return true;
}

}  // namespace kavel
