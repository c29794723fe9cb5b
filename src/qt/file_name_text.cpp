/*
 * Converts between file-name bytes and QString without losing any byte. Decoding reads well-formed
 * UTF-8 into code points and turns each byte that starts no valid sequence into U+DC00 plus that
 * byte. Encoding turns surrogate pairs back into UTF-8, turns U+DC80..U+DCFF back into their
 * single byte, and writes U+FFFD for any other lone surrogate.
 */
#include "qt/file_name_text.h"

namespace kavel {

namespace {

constexpr char16_t kByteSurrogate = 0xDC00;  // + the byte, 0x80 to 0xFF

// The length of the UTF-8 sequence at the start of `s` and its code point;
// 0 when it is not one (a stray byte, an overlong form, a surrogate, beyond
// U+10FFFF).
int utf8Sequence(std::string_view s, char32_t& code) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return code = lead, 1;
  // A continuation byte (0x80..0xBF) cannot lead a sequence. A lead byte of 0xF8 or more is read
  // as four bytes, and the range check below rejects it.
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || s.size() < std::size_t(length)) return 0;
  // Keeps only the lead byte's payload bits: 0x7F >> 2 = 0x1F for a two-byte sequence.
  code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((at(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (at(i) & 0x3F);
  }
  // Rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it counts as two stray
  // bytes.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < kLeast[length] || code > 0x10FFFF || surrogate ? 0 : length;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
    return;
  }
  const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out += char(kLead[length] | (c >> (6 * (length - 1))));
  for (int i = length - 2; i >= 0; --i) out += char(0x80 | ((c >> (6 * i)) & 0x3F));
}

}  // namespace

QString fileNameText(std::string_view bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  while (!bytes.empty()) {
    char32_t code = 0;
    int length = utf8Sequence(bytes, code);
    if (length == 0) {
      // Only bytes 0x80..0xFF can fail, since ASCII always decodes, so 0xE9 becomes U+DCE9.
      code = kByteSurrogate + static_cast<unsigned char>(bytes.front());
      length = 1;
    }
    if (QChar::requiresSurrogates(code)) {
      text += QChar(QChar::highSurrogate(code));
      text += QChar(QChar::lowSurrogate(code));
    } else {
      text += QChar(char16_t(code));
    }
    bytes.remove_prefix(std::size_t(length));
  }
  return text;
}

std::string fileNameBytes(const QString& text) {
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      appendUtf8(out, QChar::surrogateToUcs4(unit, text[++i].unicode()));
    } else if (unit >= kByteSurrogate + 0x80 && unit <= kByteSurrogate + 0xFF) {
      out += char(unit - kByteSurrogate);
    } else {
      appendUtf8(out, QChar::isSurrogate(unit) ? U'\uFFFD' : char32_t(unit));
    }
  }
  return out;
}

QStringList fileNameArguments(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << fileNameText(argv[i]);
  return list;
}

}  // namespace kavel
