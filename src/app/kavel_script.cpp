#include "app/kavel_script.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>

#include "app/command_line.h"
#include "cli/exit_status.h"

namespace kavel {

namespace {

bool openScript(QFile& file, const std::string& path) {
  if (path == "-") return file.open(stdin, QIODevice::ReadOnly | QIODevice::Text);
  file.setFileName(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly | QIODevice::Text);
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
  Script script;
  QStringList written;  // files dumped by earlier lines: an import may read them
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const std::string where = name + ":" + std::to_string(i + 1) + ":";
    const QStringList words = QProcess::splitCommand(line);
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
