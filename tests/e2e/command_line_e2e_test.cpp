// The three programs' command lines where they go wrong: an option without
// its value, a model left empty, a state file kavel-sim could never write,
// and control bytes typed into anything a message quotes back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "kavel_process.h"

namespace kavel {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

// `program` from the build's bin folder with `args`, run to its end.
Ran run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProgram(e2e::program(program.toUtf8().constData()));
  p.setArguments(args);
  p.start();
  Ran r;
  if (!p.waitForStarted(5000) || !p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished(1000);
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

bool built(const QString& program) {
  return QFileInfo(e2e::program(program.toUtf8().constData())).isExecutable();
}

struct Refusal {
  const char* program;
  QStringList args;
  int status;
  std::string says;  // a part of standard error
  std::string never = "kavel: port ";  // no part of it: no port was tried
};

TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhy) {
  const QString esc = QString(QChar(0x1B));
  const Refusal cases[] = {
      {"kavel", {"--port"}, 2, "kavel: --port needs a value"},
      {"kavel", {"--port=", "dump"}, 2, "kavel: --port needs a value"},
      {"kavel", {"--simulate=", "dump"}, 2, "--simulate=MODEL needs a model"},
      {"kavel", {"dump" + esc + "[2J"}, 2, "unknown command \"dump\\x1B[2J\""},
      {"kavel", {"set", "mic" + esc + "Volume=40"}, 2, "mic\\x1BVolume"},
      {"kavel", {"show", "stage" + esc + "]0;x.ktv"}, 3, "stage\\x1B]0;x.ktv"},
      // The system's own message quotes the file name it could not save.
      {"kavel", {"--simulate", "dump", "no" + esc + "[2J/x.ktv"}, 3, "no\\x1B[2J/x.ktv"},
      {"kavel", {"run", "night" + esc + "[2J.txt"}, 3, "night\\x1B[2J.txt"},
      {"kavel-sim", {"--model"}, 2, "kavel-sim: --model needs a value"},
      {"kavel-sim", {"--save="}, 2, "kavel-sim: --save needs a value"},
      {"kavel-sim", {"x" + esc + "[31m"}, 2, "unknown argument: x\\x1B[31m"},
      // A network address is checked whole before any port opens, the last one given too.
      {"kavel", {"--port", "tcp://127.0.0.1:99999", "dump"}, 2, "端口号只能是 1 到 65535"},
      {"kavel", {"--port", "/dev/null", "--port", "COM5=tcp://127.0.0.1", "dump"}, 2, "缺少端口号"},
      {"kavel", {"--port", "tcp://:4001", "run", "-"}, 2, "缺少主机名"},
      {"kavel", {"--port", "tcp://127.0.0.1:0", "ports"}, 2, "端口号只能是 1 到 65535"},
      {"kavel-editor", {"--port", "COM5=tcp://127.0.0.1:99999", "--list-ports"}, 2, "端口号只能是 1 到 65535"},
      {"kavel-editor", {"--port"}, 2, "--port 需要一个值"},
      {"kavel-editor", {"--simulate="}, 2, "--simulate= 需要型号"},
      {"kavel-editor", {"--" + esc + "[31m"}, 2, "不认识的参数 \"--\\x1B[31m\""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args.join(' ').toStdString());
    if (!built(c.program)) {
      ADD_FAILURE() << c.program << " is not built";
      continue;
    }
    const Ran r = run(c.program, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << "a raw control byte reached the terminal";
    EXPECT_EQ(r.err.find(c.never), std::string::npos) << r.err;
  }
}

// A device name from --port shown in the port list: an escape and a line
// end in it are written out, and the list keeps its sixteen lines.
TEST(CommandLine, PortListsWriteOutTheControlBytesOfADevice) {
  const QString device = "COM5=/dev/x" + QString(QChar(0x1B)) + "[2J\nCOM9   /dev/evil";
  const std::pair<const char*, QStringList> kCases[] = {
      {"kavel", {"--port", device, "ports"}},
      {"kavel-editor", {"--port", device, "--list-ports"}},
  };
  for (const auto& [program, args] : kCases) {
    SCOPED_TRACE(program);
    const Ran r = run(program, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("COM5   /dev/x\\x1B[2J\\x0ACOM9   /dev/evil   不存在\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 16) << r.out;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  }
}

TEST(CommandLine, KavelSimRefusesAStateFileItCouldNeverSave) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString save = dir.filePath("missing/state.json");
  const Ran r = run("kavel-sim", {"--save=" + save});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(save.toStdString() + ": No such file or directory"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace kavel
