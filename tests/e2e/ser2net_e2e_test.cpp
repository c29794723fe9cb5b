// kavel through a serial server on the network: Debian's ser2net, started by
// the test on a loopback port in front of kavel-sim's pseudo-terminal, as a
// venue's serial servers stand in front of its processors.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include "kavel_process.h"
#include "sim_process.h"

namespace kavel::e2e {
namespace {

// A loopback port nobody listens on right now.
quint16 freePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// ser2net serving `device` (38400 8N1) on 127.0.0.1:`port` until destroyed.
class Ser2net {
 public:
  Ser2net(const QString& config, const QString& device, quint16 port) {
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QString("connection: &room\n"
                    "  accepter: tcp,127.0.0.1,%1\n"
                    "  connector: serialdev,%2,38400n81,local\n"
                    "  options:\n"
                    "    kickolduser: true\n")
                .arg(port)
                .arg(device)
                .toUtf8());
    f.close();
    process_.start(QStandardPaths::findExecutable("ser2net"), {"-n", "-c", config});
    // Ready once it takes connections.
    waitFor([port] {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, port);
      return s.waitForConnected(100);
    }, 5000);
  }
  ~Ser2net() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
  }
  bool running() const { return process_.state() == QProcess::Running; }

 private:
  QProcess process_;
};

TEST(Ser2net, KavelConnectsSetsAndDumpsThroughASerialServer) {
  ASSERT_FALSE(QStandardPaths::findExecutable("ser2net").isEmpty())
      << "ser2net is not installed (scripts/setup.sh installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = dir.filePath("saved.json");
  SimProcess sim(dir.filePath("sim"), saved, {"--model=2"});
  ASSERT_FALSE(sim.device().empty());
  const quint16 port = freePort();
  Ser2net server(dir.filePath("ser2net.yaml"), QString::fromStdString(sim.device()), port);
  ASSERT_TRUE(server.running());
  const QString url = QString("tcp://127.0.0.1:%1").arg(port);

  const Finished set = kavel({"--port", url, "set", "micVolume=27", "micEqBand.5=1000,3.5,1.4"});
  ASSERT_EQ(set.status, 0) << set.err;
  ASSERT_TRUE(waitFor([&] { return savedState(saved).has_value(); }, 3000));
  const sim::Store now = savedState(saved)->current;
  int micVolume = -1;
  for (const sim::ParamInfo& p : sim::params())
    if (p.name == "micVolume") micVolume = now[p.id];
  EXPECT_EQ(micVolume, 27);

  // The same through a COM number mapped to the server, as the editor takes it.
  const Finished dump = kavel({"--port", "COM5=" + url, "dump", "--json"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"model\": \"2\""), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("\"micVolume\": {\n      \"value\": 27"), std::string::npos) << dump.out;

  const QString preset = dir.filePath("room.ktv");
  const Finished file = kavel({"--port", url, "dump", preset});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_TRUE(QFileInfo(preset).size() > 0);
}

TEST(Ser2net, NoServerIsALinkFailureThatNamesTheAddress) {
  const QString url = QString("tcp://127.0.0.1:%1").arg(freePort());
  const Finished r = kavel({"--port", url, "dump"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(url.toStdString()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kavel::e2e
