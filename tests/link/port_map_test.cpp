#include "link/port_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "link/port_errors.h"
#include "link/tcp_address.h"

namespace kavel {
namespace {

// By default COM1-4 map to ttyS0-3, COM5-10 to ttyUSB0-5 and COM11-14 to ttyACM0-3, while COM15
// and COM16 are unmapped. The nullptr at index 0 is never read, and ports 0 and 17 give an empty
// device.
TEST(PortMap, DefaultMappingFollowsTheDeviceFamilies) {
  const PortMap map;
  const char* expected[] = {
      nullptr,        "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS3",
      "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyUSB4",
      "/dev/ttyUSB5", "/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyACM2", "/dev/ttyACM3",
      "",             ""};
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(map.device(n), expected[n]) << "COM" << n;
  EXPECT_EQ(map.device(0), "");
  EXPECT_EQ(map.device(17), "");
}

// The prefix is matched without regard to case, and a leading zero is accepted, so "COM09" reaches
// port 9.
TEST(PortMap, WellFormedOverridesReplaceOneEntry) {
  struct Case {
    const char* text;
    int port;
    const char* device;
  };
  const Case cases[] = {
      {"COM15=/dev/pts/7", 15, "/dev/pts/7"},
      {"com5=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", 5,
       "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
      {"Com1=/dev/ttyUSB3", 1, "/dev/ttyUSB3"},
      {"COM16=ttyUSB0", 16, "/dev/ttyUSB0"},  // a bare name lives in /dev
      {"COM09=./pty=link", 9, "./pty=link"},  // only the first '=' splits
  };
  // A fresh map per case keeps one override from leaking into the next. Every other port is
  // compared against a default map to prove only one entry changed.
  for (const Case& c : cases) {
    PortMap map;
    EXPECT_EQ(map.applyOverride(c.text), "") << c.text;
    EXPECT_EQ(map.device(c.port), c.device) << c.text;
    for (int n = 1; n <= 16; ++n) {
      if (n == c.port) continue;
      EXPECT_EQ(map.device(n), PortMap().device(n)) << c.text;
    }
  }
}

// The reasons cover a missing '=', a number that is not 1 to 16 (including empty, negative,
// trailing letters, another prefix or a leading blank) and an empty device.
TEST(PortMap, MalformedOverridesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"COM5", "缺少等号"},
      {"/dev/ttyUSB0", "缺少等号"},
      {"COM0=/dev/ttyUSB0", "COM1 到 COM16"},
      {"COM17=/dev/ttyUSB0", "COM1 到 COM16"},
      {"COM=/dev/ttyUSB0", "COM1 到 COM16"},
      {"COM5x=/dev/ttyUSB0", "COM1 到 COM16"},
      {"COM-1=/dev/ttyUSB0", "COM1 到 COM16"},
      {"TTY5=/dev/ttyUSB0", "COM1 到 COM16"},
      {" COM5=/dev/ttyUSB0", "COM1 到 COM16"},
      {"COM5=", "缺少设备路径"},
  };
  for (const Case& c : cases) {
    PortMap map;
    const std::string error = map.applyOverride(c.text);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    EXPECT_NE(error.find(c.text), std::string::npos) << "names the text: " << error;
    EXPECT_NE(error.find("COM5=/dev/ttyUSB0"), std::string::npos) << "shows an example";
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(map.device(n), PortMap().device(n)) << c.text;
  }
}

// /dev/null exists on any Linux host, so it can stand for a present device.
TEST(PortMap, ListingShowsEveryPortItsDeviceAndWhetherItIsThere) {
  PortMap map;
  map.setDevice(1, "/dev/null");               // there
  map.setDevice(2, "/nonexistent/ttyKAVEL");   // not there
  map.setDevice(3, "");                        // unmapped
  const auto entries = map.entries();
  ASSERT_EQ(entries.size(), 16u);
  EXPECT_EQ(entries[0].port, 1);
  EXPECT_TRUE(entries[0].exists);
  EXPECT_FALSE(entries[1].exists);
  EXPECT_EQ(entries[15].port, 16);

  // The longest device, "/nonexistent/ttyKAVEL", has 21 characters, so the column is 24 wide and
  // "/dev/null" gets 15 blanks. The port column is 7 wide, so COM16 is followed by two blanks.
  // Unmapped rows end after their marker, with no presence column.
  const std::string text = formatPortList(entries);
  // The device column is as wide as the longest device plus three blanks.
  EXPECT_NE(text.find("COM1   /dev/null               存在\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COM2   /nonexistent/ttyKAVEL   不存在\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COM3   （未映射）\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COM16  （未映射）\n"), std::string::npos) << text;
}

// tcpAddress and applyOverride must agree on every case. IPv6 hosts lose their brackets, and
// 4294967297 (2^32 + 1) must stay refused instead of wrapping to port 1.
TEST(PortMap, ANetworkDeviceNeedsAHostAndAPortFrom1To65535) {
  struct Case {
    const char* device;
    const char* host;  // nullptr when refused
    int port;
    const char* reason;
  };
  const Case cases[] = {
      {"tcp://192.168.1.20:4001", "192.168.1.20", 4001, ""},
      {"tcp://ser2net.local:65535", "ser2net.local", 65535, ""},
      {"tcp://[::1]:3000", "::1", 3000, ""},
      {"tcp://127.0.0.1:1", "127.0.0.1", 1, ""},
      {"tcp://127.0.0.1:99999", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:65536", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:0", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:-1", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:40x1", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1:4294967297", nullptr, 0, "1 到 65535"},
      {"tcp://127.0.0.1", nullptr, 0, "缺少端口号"},
      {"tcp://[::1]", nullptr, 0, "缺少端口号"},
      {"tcp://", nullptr, 0, "缺少端口号"},
      {"tcp://:4001", nullptr, 0, "缺少主机名"},
      {"tcp://[]:4001", nullptr, 0, "缺少主机名"},
  };
  for (const Case& c : cases) {
    const std::optional<TcpAddress> address = tcpAddress(c.device);
    const std::string mapping = std::string("COM5=") + c.device;
    PortMap map;
    const std::string error = map.applyOverride(mapping);
    if (c.host) {
      ASSERT_TRUE(address) << c.device;
      EXPECT_EQ(address->host, c.host);
      EXPECT_EQ(address->port, c.port);
      EXPECT_EQ(error, "") << c.device;
      EXPECT_EQ(map.device(5), c.device);
      continue;
    }
    EXPECT_FALSE(address) << c.device;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.device << ": " << error;
    EXPECT_NE(error.find(mapping), std::string::npos) << "names the text: " << error;
    EXPECT_NE(error.find("tcp://192.168.1.20:4001"), std::string::npos) << "shows an example";
    // COM5 keeps its default ttyUSB0, which proves the refused override wrote nothing.
    EXPECT_EQ(map.device(5), "/dev/ttyUSB0") << "a refused mapping changes nothing";
    EXPECT_EQ(PortMap::deviceProblem(c.device), tcpAddressProblem(c.device) +
                                                    "，应写成 tcp://主机:端口，例如 tcp://192.168.1.20:4001");
  }
  EXPECT_EQ(PortMap::deviceProblem("/dev/ttyUSB0"), "") << "only network devices have an address";
}

// The escape byte and the newline are written out as \x1B and \x0A. This keeps the listing at
// exactly 16 lines, so the embedded text cannot pass for a COM9 row.
TEST(PortMap, ListingWritesOutTheControlBytesOfADevice) {
  PortMap map;
  // A device given on the command line that would clear the screen and forge a line.
  map.setDevice(4, "/dev/x\x1B[2J\nCOM9   /dev/evil   存在");
  const std::string text = formatPortList(map.entries());
  EXPECT_NE(text.find("COM4   /dev/x\\x1B[2J\\x0ACOM9   /dev/evil   存在   不存在\n"), std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

// ENOENT and ENODEV both read as a missing device, EACCES names the dialout group, and EBUSY reads
// as busy. Any other errno falls through to the C library's message, here "Input/output error" for
// EIO.
TEST(PortErrors, SystemErrorsBecomeTheOperatorsMessages) {
  struct Case {
    int err;
    PortError::Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {ENOENT, PortError::Kind::NotFound, "找不到串口设备 COM5（/dev/ttyUSB0）"},
      {ENODEV, PortError::Kind::NotFound, "找不到串口设备 COM5（/dev/ttyUSB0）"},
      {EACCES, PortError::Kind::PermissionDenied,
       "权限不足：请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER）后重新登录。"
       "设备：COM5（/dev/ttyUSB0）"},
      {EBUSY, PortError::Kind::Busy, "串口设备 COM5（/dev/ttyUSB0）正被其他程序占用，请关闭占用它的程序后再试"},
      {EIO, PortError::Kind::Other, "无法打开串口设备 COM5（/dev/ttyUSB0）：Input/output error"},
  };
  for (const Case& c : cases) {
    const PortError error = portErrorFromErrno(c.err, 5, "/dev/ttyUSB0");
    EXPECT_EQ(error.kind, c.kind) << c.err;
    EXPECT_EQ(error.message, c.message) << c.err;
  }
}

// When the holders are known, their description is placed inside the busy message.
TEST(PortErrors, ABusyPortNamesTheProgramsThatHoldIt) {
  EXPECT_EQ(portError(PortError::Kind::Busy, 5, "/dev/ttyUSB0", "minicom（进程 123）").message,
            "串口设备 COM5（/dev/ttyUSB0）正被其他程序占用：minicom（进程 123），请先关闭它再试");
}

// An unmapped port counts as not found, and the message gives the --port syntax for that same port
// number.
TEST(PortErrors, AnUnmappedPortSaysHowToMapIt) {
  const PortError error = unmappedPortError(16);
  EXPECT_EQ(error.kind, PortError::Kind::NotFound);
  EXPECT_EQ(error.message, "COM16 没有对应的串口设备（可用 --port COM16=设备路径 指定）");
}

}  // namespace
}  // namespace kavel
