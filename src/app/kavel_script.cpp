#include "app/kavel_script.h"

#include <QFile>
#include <QString>
#include <unistd.h>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "cli/script_words.h"
#include "presets/regular_file.h"
#include "qt/file_name_text.h"

namespace kavel {

namespace {

// Up to `limit` bytes, up to the end: a pipe hands them over a piece at a
// time. One byte more than the script's limit tells a script at the limit
// from a larger one, and an endless pipe is never read to its end.
QByteArray readAtMost(QFile& file, std::size_t limit) {
  QByteArray bytes;
  while (std::size_t(bytes.size()) < limit) {
    const QByteArray more = file.read(qint64(limit - std::size_t(bytes.size())));
    if (more.isEmpty()) break;
    bytes += more;
  }
  return bytes;
}

// Opens the script: standard input as it comes, a file only when it is a
// regular file (a pipe no one writes into is refused rather than waited on).
bool openScript(QFile& file, const std::string& path, std::string& why) {
  if (path == "-") {
    if (file.open(stdin, QIODevice::ReadOnly)) return true;
    why = file.errorString().toStdString();
    return false;
  }
  Said refused;
  const int fd = openRegularFile(path, refused);
  if (fd < 0) {
    why = refused.en;
    return false;
  }
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  why = file.errorString().toStdString();
  return false;
}

// The script's bytes, at most one more than kMaxScriptBytes; nullopt after
// saying why it cannot be read.
std::optional<QByteArray> scriptBytes(const std::string& path, const std::string& name) {
  QFile file;
  std::string why;
  if (openScript(file, path, why)) {
    QByteArray bytes = readAtMost(file, kMaxScriptBytes + 1);
    if (file.error() == QFileDevice::NoError) return bytes;
    why = file.errorString().toStdString();
  }
  std::fprintf(stderr, "kavel: %s: %s\n", printable(name).c_str(), printable(why).c_str());
  return std::nullopt;
}

// Words decoded as the command line's are: a file name keeps its bytes.
QStringList qtWords(const std::vector<std::string>& words) {
  QStringList out;
  for (const std::string& w : words) out << fileNameText(w);
  return out;
}

}  // namespace

Script readScript(const std::string& path) {
  const std::string name = path == "-" ? "standard input" : path;
  const std::optional<QByteArray> bytes = scriptBytes(path, name);
  if (!bytes) return {{}, cli::kFileError};
  if (std::size_t(bytes->size()) > kMaxScriptBytes) {
    std::fprintf(stderr, "kavel: %s: the script is too large (more than %zu bytes)\n",
                 printable(name).c_str(), kMaxScriptBytes);
    return {{}, cli::kFileError};
  }
  Script script;
  QStringList written;  // files dumped by earlier lines: an import may read them
  const QList<QByteArray> lines = bytes->split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const std::string where = name + ":" + std::to_string(i + 1) + ":";
    if (std::size_t(lines[i].size()) > kMaxScriptLineBytes)
      return {{}, usageError("the line is too long (more than " + std::to_string(kMaxScriptLineBytes) +
                                 " bytes)",
                             where)};
    // Split as bytes, so that a name that is not UTF-8 keeps its bytes.
    const cli::ScriptWords split = cli::splitScriptWords(lines[i].trimmed().toStdString());
    if (!split.error.empty()) return {{}, usageError(split.error, where)};
    if (split.words.empty()) continue;  // a blank line or a comment
    const QStringList words = qtWords(split.words);
    if (!isTaskVerb(words.first()))
      return {{}, usageError("\"" + words.first().toStdString() +
                                 "\" cannot be run in a script; use set, store, recall, "
                                 "import, dump, eq-import, backup or restore",
                             where)};
    ReadTask read = readTask(words, where, written);
    if (!read.task) return {{}, read.status};
    if (const QString file = writtenFile(*read.task); !file.isEmpty()) written << file;
    script.lines.push_back({i + 1, std::move(*read.task)});
  }
  if (script.lines.empty()) return {{}, usageError(name + " holds no command")};
  return script;
}

}  // namespace kavel
