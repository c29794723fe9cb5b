// Who holds a device, found in a /proc laid out by hand: each process a
// folder with its command name and a link per open file.
#include "link/port_holders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace kavel {
namespace {

namespace fs = std::filesystem;

struct FakeProc {
  FakeProc() {
    std::string pattern = (fs::temp_directory_path() / "kavel-proc-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "dev");
    std::ofstream(device()) << "";
    std::ofstream(other()) << "";
    fs::create_symlink(device(), byId());
  }
  ~FakeProc() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string device() const { return (root / "dev" / "ttyUSB0").string(); }
  std::string other() const { return (root / "dev" / "ttyUSB1").string(); }
  std::string byId() const { return (root / "dev" / "usb-FTDI-port0").string(); }
  std::string proc() const { return (root / "proc").string(); }

  // A process folder named `entry` with command name `comm` and an open file per target.
  void process(const std::string& entry, const char* comm, const std::vector<std::string>& open) {
    const fs::path folder = root / "proc" / entry;
    fs::create_directories(folder / "fd");
    if (comm) std::ofstream(folder / "comm") << comm;
    for (std::size_t fd = 0; fd < open.size(); ++fd)
      fs::create_symlink(open[fd], folder / "fd" / std::to_string(fd));
  }
  fs::path root;
};

TEST(PortHolders, FindsEveryProcessWithTheDeviceOpenByAnyName) {
  FakeProc p;
  p.process("123", "minicom\n", {"/dev/null", p.other(), p.device()});
  p.process("45", "screen\n", {p.byId()});  // opened through a link to it
  p.process("99", "bash\n", {"/dev/null", p.other()});
  p.process("7", nullptr, {p.device()});     // gone before its name was read
  p.process("self", "kavel\n", {p.device()});  // not a process folder
  p.process("12x", "x\n", {p.device()});
  fs::create_directories(p.root / "proc" / "88");  // no fd folder: another user's

  for (const std::string& asked : {p.device(), p.byId()}) {
    const std::vector<PortHolder> holders = portHolders(asked, p.proc());
    ASSERT_EQ(holders.size(), 3u) << asked;
    EXPECT_EQ(describeHolders(holders), "?（进程 7）、screen（进程 45）、minicom（进程 123）");
  }
  EXPECT_TRUE(portHolders((p.root / "dev" / "absent").string(), p.proc()).empty());
  EXPECT_TRUE(portHolders(p.device(), (p.root / "no-proc").string()).empty());
}

TEST(PortHolders, ANameWithControlBytesCannotSteerTheTerminal) {
  EXPECT_EQ(describeHolders({{31, "evil\x1B]0;x\x07\n"}}), "evil\\x1B]0;x\\x07\\x0A（进程 31）");
  EXPECT_EQ(describeHolders({}), "");
}

}  // namespace
}  // namespace kavel
