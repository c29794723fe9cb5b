// Saving over what is at a file's name: only a regular file the user may
// write is replaced, and it keeps its permissions, owner and group; links
// are written through; long names fit their temporary names.
#include "presets/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "presets/file_fixture.h"

namespace kavel {
namespace {

namespace fs = std::filesystem;
using testing::FileDir;
using testing::inChild;
using testing::kNobody;
using testing::readAll;
using testing::writeAll;

constexpr const char* kNew = "ZV-ORNsy\r\nthe new preset\r\n";
constexpr const char* kOld = "ZV-ORNsy\r\nthe old preset\r\n";

mode_t typeAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

bool makeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

// --- What is at the name -----------------------------------------------------

struct SpecialTarget {
  const char* name;
  // Makes the thing at `path`; false when this machine cannot.
  std::function<bool(const FileDir&, const std::string& path)> make;
  const char* why;
};

const SpecialTarget kSpecialTargets[] = {
    {"Fifo", [](const FileDir&, const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; },
     "不是普通文件,而是管道(FIFO)"},
    {"Folder", [](const FileDir&, const std::string& p) { return mkdir(p.c_str(), 0755) == 0; },
     "这是一个文件夹"},
    {"Socket", [](const FileDir&, const std::string& p) { return makeSocket(p); },
     "不是普通文件,而是套接字"},
    // A node of the null device of its own, so that a save that went wrong
    // could not touch the system's.
    {"Device",
     [](const FileDir&, const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     "不是普通文件,而是设备"},
    {"LinkToFifo",
     [](const FileDir& d, const std::string& p) {
       return mkfifo(d.file("pipe").c_str(), 0644) == 0 && symlink("pipe", p.c_str()) == 0;
     },
     "不是普通文件,而是管道(FIFO)"},
};

class SaveOverSpecialFile : public ::testing::TestWithParam<SpecialTarget> {};

TEST_P(SaveOverSpecialFile, IsRefusedAndLeavesItAsItWas) {
  FileDir dir;
  const std::string path = dir.file("target.ktv");
  if (!GetParam().make(dir, path)) GTEST_SKIP() << "this machine cannot make a " << GetParam().name;
  const mode_t type = typeAt(path);
  const std::string names = dir.names();

  const FileFailure failure = replaceFile(path, kNew);
  EXPECT_TRUE(failure);
  EXPECT_EQ(failure.step, "check");
  EXPECT_EQ(saveFailureText(failure), GetParam().why);
  EXPECT_EQ(typeAt(path), type);
  EXPECT_EQ(dir.names(), names) << "a temporary file was left, or the target replaced";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveOverSpecialFile, ::testing::ValuesIn(kSpecialTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Permissions ---------------------------------------------------------------

// A file no one may write is read-only for root as well: the folder's
// permission would let the rename replace it.
TEST(SavePermissions, AFileWithoutWriteBitsIsRefusedEvenForRoot) {
  FileDir dir;
  const std::string path = dir.file("locked.ktv");
  writeAll(path, kOld);
  fs::permissions(path, fs::perms(0444));
  const FileFailure failure = replaceFile(path, kNew);
  EXPECT_EQ(saveFailureText(failure), "没有写入权限");
  EXPECT_EQ(readAll(path), kOld);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
  EXPECT_EQ(dir.names(), "locked.ktv ");
}

// Another user's file that its mode keeps from this user, in a folder
// anyone may write: the user's own class decides, not the folder.
TEST(SavePermissions, AnotherUsersFileIsRefusedWhenItsModeSaysSo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  FileDir dir;
  const std::string path = dir.file("theirs.ktv");
  writeAll(path, kOld);
  fs::permissions(path, fs::perms(0644));
  fs::permissions(dir.path, fs::perms(0777));
  const int status = inChild([&] {
    if (!testing::becomeNobody()) return 2;
    const FileFailure failure = replaceFile(path, kNew);
    return saveFailureText(failure) == "没有写入权限" ? 0 : 3;
  });
  ASSERT_NE(status, 2) << "cannot become nobody";
  EXPECT_EQ(status, 0) << "3: the save was not refused for want of permission";
  EXPECT_EQ(readAll(path), kOld);
  EXPECT_EQ(dir.names(), "theirs.ktv ");
}

struct KeptFile {
  const char* name;
  bool needsRoot;
  uid_t owner;
  gid_t group;
  mode_t mode;
  bool asNobody;   // the save runs as nobody
  uid_t newOwner;  // who owns the saved file
};

// The current user where no root is needed.
const uid_t kMe = geteuid();
const gid_t kMyGroup = getegid();

const KeptFile kKeptFiles[] = {
    {"OddModeOfTheUsersOwnFile", false, kMe, kMyGroup, 0604, false, kMe},
    {"RootKeepsAnotherUsersOwnerAndGroup", true, kNobody, kNobody, 0640, false, kNobody},
    // nobody may not give the file to root, but keeps its group, one of nobody's own.
    {"AUserKeepsTheGroupOfAGroupWritableFile", true, 0, kNobody, 0664, true, kNobody},
};

class SaveKeeps : public ::testing::TestWithParam<KeptFile> {};

TEST_P(SaveKeeps, TheModeAndWhereItMayTheOwnerAndGroup) {
  const KeptFile& c = GetParam();
  if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root";
  FileDir dir;
  const std::string path = dir.file("kept.ktv");
  writeAll(path, kOld);
  ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
  ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
  fs::permissions(dir.path, fs::perms(0777));
  const int status = inChild([&] {
    if (c.asNobody && !testing::becomeNobody()) return 2;
    umask(077);  // the new file must not take the mask's permissions
    return replaceFile(path, kNew) ? 3 : 0;
  });
  ASSERT_EQ(status, 0) << "2: cannot become nobody; 3: the save failed";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(readAll(path), kNew);
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(st.st_uid, c.newOwner);
  EXPECT_EQ(st.st_gid, c.group);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKeeps, ::testing::ValuesIn(kKeptFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Links -----------------------------------------------------------------------

// Folders a/ and b/; the save goes to a/link.ktv, whose links lead into b/.
struct LinkCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;  // in a/: name -> target
  bool realExists;                                          // b/real.ktv is there before
  const char* why;                                          // empty when the save succeeds
};

const LinkCase kLinkCases[] = {
    {"IntoAnotherFolder", {{"link.ktv", "../b/real.ktv"}}, true, ""},
    {"AChainOfLinks", {{"link.ktv", "second"}, {"second", "../b/real.ktv"}}, true, ""},
    {"DanglingCreatesTheFileItNames", {{"link.ktv", "../b/real.ktv"}}, false, ""},
    {"ALoop", {{"link.ktv", "second"}, {"second", "link.ktv"}}, false, "符号链接过多(可能指向自身)"},
};

class SaveThroughLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughLink, WritesTheFileTheLinkNamesBesideIt) {
  const LinkCase& c = GetParam();
  FileDir dir;
  fs::create_directory(dir.path / "a");
  fs::create_directory(dir.path / "b");
  for (const auto& [name, target] : c.links) fs::create_symlink(target, dir.path / "a" / name);
  const std::string real = dir.file("b/real.ktv");
  if (c.realExists) writeAll(real, kOld);

  const FileFailure failure = replaceFile(dir.file("a/link.ktv"), kNew);
  EXPECT_EQ(failure ? saveFailureText(failure) : "", c.why);
  for (const auto& [name, target] : c.links)
    EXPECT_EQ(fs::read_symlink(dir.path / "a" / name), target) << name << " is no longer the link";
  EXPECT_EQ(fs::exists(real) ? readAll(real) : "(none)", *c.why ? (c.realExists ? kOld : "(none)") : kNew);
  // Nothing else appears in either folder: the temporary file is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "a"), fs::directory_iterator()),
            std::ptrdiff_t(c.links.size()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "b"), fs::directory_iterator()),
            std::ptrdiff_t(fs::exists(real) ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveThroughLink, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Names -----------------------------------------------------------------------

// Names up to the system's limit of 255 bytes save, new or over an old
// file; the temporary name does not grow with the name.
TEST(SaveNames, LongNamesSave) {
  FileDir dir;
  for (const std::size_t length : {250u, 255u}) {
    const std::string path = dir.file(std::string(length - 4, 'n') + ".ktv");
    for (const char* bytes : {kOld, kNew}) {
      EXPECT_FALSE(replaceFile(path, bytes)) << length << " bytes";
      EXPECT_EQ(readAll(path), bytes) << length << " bytes";
    }
    fs::remove(path);
  }
  EXPECT_EQ(dir.names(), "");
}

}  // namespace
}  // namespace kavel
