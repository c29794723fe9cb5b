// File names through a QString: any bytes come back as they went in, and a
// name in UTF-8 reads as its text.
#include "qt/file_name_text.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

TEST(FileNameText, AnyBytesComeBackUnchanged) {
  const std::string kNames[] = {
      "stage.ktv",
      "\xe6\x88\xbf\xe9\x97\xb4 4.ktv",       // 房间 4.ktv
      "\xf0\x9f\x8e\xa4.ktv",                 // a character beyond U+FFFF
      "\xff\xfe.ktv",                         // bytes no UTF-8 holds
      "\xb7\xbf\xbc\xe4.ktv",                 // 房间 in GBK
      "\xc0\xae\xc0\xae/x",                   // an overlong "..": not a way up
      "\xed\xa0\x80\xed\xb3\xbf",             // surrogates written as UTF-8
      "\xe6\x88",                             // a character cut short
      "\xf4\x90\x80\x80",                     // beyond U+10FFFF
      std::string("\x80\x00\xdc", 3),
  };
  for (const std::string& name : kNames) EXPECT_EQ(fileNameBytes(fileNameText(name)), name);
}

TEST(FileNameText, UTF8NamesReadAsTheirText) {
  for (const char* name : {"stage.ktv", "\xe6\x88\xbf\xe9\x97\xb4 4.ktv", "\xf0\x9f\x8e\xa4.ktv"})
    EXPECT_EQ(fileNameText(name), QString::fromUtf8(name));
  // A byte that is not UTF-8 is held apart from every character: two names
  // that differ only there stay two names.
  EXPECT_NE(fileNameText("\xff.ktv"), fileNameText("\xfe.ktv"));
  EXPECT_NE(fileNameText("\xff.ktv"), QString::fromUtf8("\xef\xbf\xbd.ktv"));
}

}  // namespace
}  // namespace kavel
