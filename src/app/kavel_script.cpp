#include "app/kavel_script.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "presets/regular_file.h"
#include "qt/file_name_text.h"

namespace kavel {

namespace {

// The script's bytes; nullopt after saying why it cannot be read. A file
// that is not a regular file (a pipe no one writes into) is refused rather
// than waited on; standard input is read as it comes.
std::optional<QByteArray> scriptBytes(const std::string& path, const std::string& name) {
  QFile file;
  std::string why;
  if (path == "-") {
    if (file.open(stdin, QIODevice::ReadOnly)) return file.readAll();
    why = file.errorString().toStdString();
  } else {
    Said refused;
    const int fd = openRegularFile(path, refused);
    if (fd < 0) {
      why = refused.en;
    } else {
      if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return file.readAll();
      ::close(fd);
      why = file.errorString().toStdString();
    }
  }
  std::fprintf(stderr, "kavel: %s: %s\n", printable(name).c_str(), printable(why).c_str());
  return std::nullopt;
}

}  // namespace

Script readScript(const std::string& path) {
  const std::string name = path == "-" ? "standard input" : path;
  const std::optional<QByteArray> bytes = scriptBytes(path, name);
  if (!bytes) return {{}, cli::kFileError};
  Script script;
  QStringList written;  // files dumped by earlier lines: an import may read them
  // Decoded as the command line is: a file name keeps its bytes.
  const QStringList lines = fileNameText(bytes->toStdString()).split('\n');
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
