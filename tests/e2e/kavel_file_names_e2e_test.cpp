// kavel's file arguments as the file system has them: a name that is not
// UTF-8 is written and read under exactly its bytes, a long name saves, and
// what is not a regular file (here a pipe no one writes into) is refused at
// once, for saving and for reading, with exit status 3.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "kavel_process.h"

namespace kavel::e2e {
namespace {

// Runs a shell line in `dir` with $KAVEL set to the program: the shell
// passes a name's bytes as they are, as a user's shell does.
Finished shell(const QString& dir, const QString& line) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start("bash", {"-c", "KAVEL=\"$0\"; " + line, program("kavel")});
  Finished r;
  if (!p.waitForStarted(5000) || !p.waitForFinished(60000)) return r;
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  EXPECT_FALSE(reportsFault(r.err)) << r.err;
  return r;
}

// The names in `dir`, as bytes.
std::vector<std::string> names(const QString& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.toStdString()))
    out.push_back(e.path().filename().native());
  return out;
}

TEST(KavelFileNames, ANameThatIsNotUTF8IsWrittenAndReadAsGiven) {
  QTemporaryDir dir;
  const Finished dumped = shell(dir.path(), "\"$KAVEL\" --simulate dump $'\\xff\\xfe.ktv'");
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"\xff\xfe.ktv"});
  const Finished shown = shell(dir.path(), "\"$KAVEL\" show $'\\xff\\xfe.ktv'");
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out.rfind("layout ZV-ORNsyPASS", 0), 0u) << shown.out;
  // A script names it the same way.
  const Finished run = shell(dir.path(), "printf 'import \\377\\376.ktv\\n' > s.txt && \"$KAVEL\" --simulate run s.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "导入成功\n");
  // QTemporaryDir cannot remove a name it cannot decode.
  std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) / "\xff\xfe.ktv");
}

TEST(KavelFileNames, ALongNameSaves) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString(246, 'n') + ".ktv");
  const Finished r = kavel({"--simulate", "dump", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names(dir.path()).size(), 1u);
  EXPECT_TRUE(QFile::exists(path));
}

TEST(KavelFileNames, APipeIsNeitherReplacedNorWaitedOn) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.ktv");
  ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
  const std::string name = pipe.toStdString(), kind = "not a regular file but a pipe (FIFO)";
  struct Case {
    QStringList args;
    std::string said;  // on standard error
  };
  const Case kCases[] = {
      {{"--simulate", "dump", pipe}, "参数未能保存到 " + name + ":不是普通文件,而是管道(FIFO)。原有文件保持不变。\n"},
      {{"show", pipe}, "kavel: " + name + ": cannot open " + name + ": " + kind + "\n"},
      {{"diff", pipe, pipe}, "kavel: " + name + ": cannot open " + name + ": " + kind + "\n"},
      {{"--simulate", "import", pipe}, "kavel: " + name + ": cannot open " + name + ": " + kind + "\n"},
      {{"--simulate", "eq-import", "micEqBand", pipe}, "kavel: cannot open " + name + ": " + kind + "\n"},
      {{"--simulate", "run", pipe}, "kavel: " + name + ": " + kind + "\n"},
  };
  for (const Case& c : kCases) {
    const Finished r = kavel(c.args);
    EXPECT_EQ(r.status, 3) << c.args.join(' ').toStdString() << "\n" << r.err;
    EXPECT_EQ(r.err, c.said) << c.args.join(' ').toStdString();
  }
  struct stat st {};
  ASSERT_EQ(stat(pipe.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(names(dir.path()).size(), 1u) << "a temporary file was left";
}

}  // namespace
}  // namespace kavel::e2e
