// `kavel run`: a script of commands over one connection, and the same
// commands against several processors in turn.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "kavel_process.h"
#include "protocol/handshake.h"
#include "sim_process.h"

namespace kavel::e2e {
namespace {

// The wire value the simulator holds for the parameter `name`.
int held(const sim::Store& store, std::string_view name) {
  // Finds the parameter by a linear search of sim::params(). An unknown name records a failure and
  // returns -1, so the expectation that uses it fails too.
  for (const sim::ParamInfo& p : sim::params())
    if (p.name == name) return store[p.id];
  ADD_FAILURE() << "no parameter " << name;
  return -1;
}

class KavelRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Every call overwrites the same script.txt, so the cases in a loop all run one path.
  QString writeScript(const char* text) {
    const QString path = dir_.filePath("script.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) > 0);
    return path;
  }
  // A simulator on the link `name`, saving into NAME.json.
  std::unique_ptr<SimProcess> startSim(const QString& name, QStringList args = {}) {
    auto sim = std::make_unique<SimProcess>(dir_.filePath(name), dir_.filePath(name + ".json"), args);
    EXPECT_FALSE(sim->device().empty()) << "kavel-sim did not start";
    return sim;
  }
  sim::Store current(const QString& name) {
    // Waits up to 3 s for the simulator's state file. If it never comes, value_or falls back to a
    // default SimState, and the expectations then fail on its store.
    EXPECT_TRUE(waitFor([&] { return savedState(dir_.filePath(name + ".json")).has_value(); }, 3000));
    return savedState(dir_.filePath(name + ".json")).value_or(sim::SimState{}).current;
  }
  QTemporaryDir dir_;
};

TEST_F(KavelRun, RunsEveryKindOfLineOverOneConnection) {
  auto sim = startSim("unit");
  const QString preset = dir_.filePath("my room.ktv");
  // One script covers a comment line, a blank line, an indented comment, double and single quotes
  // around names with a space, and a comment after a command.
  const QString script = writeScript(
      "# the evening's settings\n"
      "\n"
      "set micVolume=33 reverbType=\"房间 A\"\n"
      "   # indented comment\n"
      "store 4\n"
      "set micVolume=50\n"
      "dump 'my room.ktv'  # read back by the import below\n"
      "recall 4 --json\n"
      "import \"my room.ktv\"\n");
  QProcess kavelRun;
  // The relative 'my room.ktv' lands in the test folder because of this working directory.
  kavelRun.setWorkingDirectory(dir_.path());
  kavelRun.start(program("kavel"), {"--port", dir_.filePath("unit"), "run", script});
  ASSERT_TRUE(kavelRun.waitForFinished(60000));
  const std::string out = kavelRun.readAllStandardOutput().toStdString();
  EXPECT_EQ(kavelRun.exitCode(), 0) << kavelRun.readAllStandardError().toStdString();
  // The store message, the dump message and the start of the recall's JSON must appear in a row.
  // This shows that each line ran once, in order, over the one connection.
  EXPECT_NE(out.find("当前数据已保存到模式4\n参数已保存完成\n{"), std::string::npos) << out;
  EXPECT_NE(out.find("\"micVolume\": {\n"), std::string::npos);
  EXPECT_TRUE(out.ends_with("导入成功\n")) << out;
  EXPECT_TRUE(QFile::exists(preset));
  // The recall brought back 33; the import then put back the dumped 50.
  const sim::Store now = current("unit");
  EXPECT_EQ(held(now, "micVolume"), 50);
  EXPECT_EQ(held(now, "reverbType"), 2);  // 关 0, 小房间 1, 房间 A 2
}

struct Refused {
  const char* script;
  int status;
  std::string says;  // standard error, whole
};

TEST_F(KavelRun, AScriptWithAFaultyLineSendsNothing) {
  const std::string longLine = "store 4\nset micVolume=40 " + std::string(8192, ' ') + "\n";
  std::string tooLarge;
  while (tooLarge.size() <= 1024 * 1024) tooLarge += "# " + std::string(100, '-') + "\n";
  tooLarge += "store 4\n";
  const Refused cases[] = {
      {"set micVolume=40\n# fine so far\nset micVolumes=40\n", 2,
       "kavel: SCRIPT:3: unknown parameter \"micVolumes\" (see kavel --help)\n"},
      {"store 11\n", 2,
       "kavel: SCRIPT:1: store: MODE is a memory mode from 1 to 10, not \"11\" (see kavel --help)\n"},
      {"set micVolume=40\nports\n", 2,
       "kavel: SCRIPT:2: \"ports\" cannot be run in a script; use set, store, recall, import, "
       "dump, eq-import, backup or restore (see kavel --help)\n"},
      {"set micVolume=99\n", 2,
       "kavel: SCRIPT:1: micVolume: 99 is out of range 0..80 (see kavel --help)\n"},
      {"# nothing\n\n", 2, "kavel: SCRIPT holds no command (see kavel --help)\n"},
      {"import missing.ktv\n", 3, "kavel: SCRIPT:1: missing.ktv: cannot open missing.ktv: No such file or directory\n"},
      // Words are split as a shell splits them, and a line a shell would not end is refused.
      {"store 4\nimport \"room 4.ktv\n", 2,
       "kavel: SCRIPT:2: a double quote (\") is not closed (see kavel --help)\n"},
      {"import 'room 4.ktv\n", 2, "kavel: SCRIPT:1: a single quote (') is not closed (see kavel --help)\n"},
      {"store 4\nstore 5\nset micVolume=40 \\\n", 2,
       "kavel: SCRIPT:3: a backslash ends the line; a script line cannot go on to the next (see kavel --help)\n"},
      {longLine.c_str(), 2, "kavel: SCRIPT:2: the line is too long (more than 8192 bytes) (see kavel --help)\n"},
      {tooLarge.c_str(), 3, "kavel: SCRIPT: the script is too large (more than 1048576 bytes)\n"},
  };
  // One simulator serves every case, so the check after the loop covers all eleven runs.
  auto sim = startSim("unit");
  for (const Refused& c : cases) {
    const QString script = writeScript(c.script);
    const Finished r = kavel({"--port", dir_.filePath("unit"), "run", script});
    EXPECT_EQ(r.status, c.status) << c.script;
    std::string want = c.says;
    // Puts the script's real path in place of "SCRIPT"; each expected message holds it once.
    want.replace(want.find("SCRIPT"), 6, script.toStdString());
    EXPECT_EQ(r.err, want);
  }
  // Not even the probe: the simulator never wrote a state.
  EXPECT_FALSE(QFile::exists(dir_.filePath("unit.json")));
}

TEST_F(KavelRun, StopsAtTheFirstCommandThatFailsAndNamesIt) {
  auto sim = startSim("unit");
  // The echo sliders are disabled once the echo is off: line 3 fails on the
  // connected processor, after line 2 has landed; line 4 is never run.
  const QString script = writeScript(
      "set micVolume=21\nset echoMode=关\nset echoDelay=30\nset micVolume=22\n");
  const Finished r = kavel({"--port", dir_.filePath("unit"), "run", script});
  // The run's status is the failing line's own exit status, and the message names that line's
  // number and text.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("kavel: stopped at " + script.toStdString() +
                       ":3: set echoDelay=30 (exit status 2)\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(held(current("unit"), "micVolume"), 21);
}

TEST_F(KavelRun, ReadsTheScriptFromStandardInput) {
  auto sim = startSim("unit");
  QProcess p;
  p.start(program("kavel"), {"--port", dir_.filePath("unit"), "run", "-"});
  p.write("set micVolume=12\n");
  // Closing the write channel gives kavel the end of input, which ends the script.
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(held(current("unit"), "micVolume"), 12);
}

// A pipe that never ends (yes | kavel run -) is read no further than a
// script may be long.
TEST_F(KavelRun, StandardInputIsBoundedAsAFileIs) {
  // No simulator is started here. The test expects only the size message, so the limit is met
  // while reading the script, before any port is used.
  QProcess p;
  p.start(program("kavel"), {"--port", dir_.filePath("unit"), "run", "-"});
  ASSERT_TRUE(p.waitForStarted(5000));
  // Here 2 MiB of 'y' with no line break is twice the limit.
  p.write(QByteArray(2 * 1024 * 1024, 'y'));
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 3);
  EXPECT_EQ(p.readAllStandardError().toStdString(),
            "kavel: standard input: the script is too large (more than 1048576 bytes)\n");
}

TEST_F(KavelRun, SeveralPortsEachGetTheCommandsAndASummaryLine) {
  auto room1 = startSim("room1");
  auto silent = startSim("silent", {"--silent"});
  auto room3 = startSim("room3");
  const QString script = writeScript("set micVolume=44\nstore 2\n");
  const QString ports[] = {dir_.filePath("room1"), dir_.filePath("silent"), dir_.filePath("room3")};
  const Finished r = kavel({"--port", ports[0], "--port", ports[1], "--port", ports[2], "run", script});
  // The overall status is the silent port's 1, yet the ports before and after it still ran the
  // script.
  EXPECT_EQ(r.status, 1);
  const std::string summary = "kavel: " + ports[0].toStdString() + ": ok\n" + "kavel: " +
                              ports[1].toStdString() + ": failed, exit status 1\n" + "kavel: " +
                              ports[2].toStdString() + ": ok\n";
  EXPECT_TRUE(r.err.ends_with(summary)) << r.err;
  EXPECT_NE(r.err.find(Handshake::kConnectFailed), std::string::npos);
  // There is one store message for each processor that answered, and none for the silent one.
  EXPECT_EQ(r.out, "当前数据已保存到模式2\n当前数据已保存到模式2\n");
  EXPECT_EQ(held(current("room1"), "micVolume"), 44);
  EXPECT_EQ(held(current("room3"), "micVolume"), 44);
}

}  // namespace
}  // namespace kavel::e2e
