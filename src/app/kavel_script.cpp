#include "app/kavel_script.h"

#include <QFile>
#include <QString>
#include <cstdio>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "cli/script_words.h"

namespace kavel {

namespace {

bool openScript(QFile& file, const std::string& path) {
  if (path == "-") return file.open(stdin, QIODevice::ReadOnly | QIODevice::Text);
  file.setFileName(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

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

QStringList qtWords(const std::vector<std::string>& words) {
  QStringList out;
  for (const std::string& w : words) out << QString::fromStdString(w);
  return out;
}

}  // namespace

Script readScript(const std::string& path) {
  const std::string name = path == "-" ? "standard input" : path;
  QFile file;
  if (!openScript(file, path)) {
    std::fprintf(stderr, "kavel: %s: %s\n", printable(name).c_str(),
                 printable(file.errorString().toStdString()).c_str());
    return {{}, cli::kFileError};
  }
  const QByteArray bytes = readAtMost(file, kMaxScriptBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    std::fprintf(stderr, "kavel: %s: %s\n", printable(name).c_str(),
                 printable(file.errorString().toStdString()).c_str());
    return {{}, cli::kFileError};
  }
  if (std::size_t(bytes.size()) > kMaxScriptBytes) {
    std::fprintf(stderr, "kavel: %s: the script is too large (more than %zu bytes)\n",
                 printable(name).c_str(), kMaxScriptBytes);
    return {{}, cli::kFileError};
  }
  Script script;
  QStringList written;  // files dumped by earlier lines: an import may read them
  const QList<QByteArray> lines = bytes.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const std::string where = name + ":" + std::to_string(i + 1) + ":";
    if (std::size_t(lines[i].size()) > kMaxScriptLineBytes)
      return {{}, usageError("the line is too long (more than " + std::to_string(kMaxScriptLineBytes) +
                                 " bytes)",
                             where)};
    const QString line = QString::fromUtf8(lines[i]).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const cli::ScriptWords split = cli::splitScriptWords(line.toStdString());
    if (!split.error.empty()) return {{}, usageError(split.error, where)};
    const QStringList words = qtWords(split.words);
    if (!words.isEmpty() && !isTaskVerb(words.first()))
      return {{}, usageError("\"" + words.first().toStdString() +
                                 "\" cannot be run in a script; use set, store, recall, "
                                 "import, dump or eq-import",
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
