#pragma once
// File names as the system holds them are bytes, not always UTF-8 (a stick
// written on another computer, a name typed in another encoding). Qt's own
// decoding turns each byte that is not UTF-8 into U+FFFD, so that a name
// passed through a QString would name another file. Here such a byte is
// held as a lone surrogate, U+DC80 to U+DCFF, which no UTF-8 text gives,
// and turned back into the same byte on the way to the file system.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace kavel {

// `bytes` as text: UTF-8 decoded, every other byte kept as its surrogate.
QString fileNameText(std::string_view bytes);

// The bytes `text` stands for: fileNameBytes(fileNameText(b)) == b for any b.
std::string fileNameBytes(const QString& text);

// A program's arguments, decoded as fileNameText does.
QStringList fileNameArguments(int argc, char** argv);

}  // namespace kavel
