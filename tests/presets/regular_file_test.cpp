// Every reader of the user's files (presets, filter files, backups) refuses
// what is not a regular file, at once and saying so, instead of waiting for
// ever on a pipe that no one writes into.
#include "presets/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "presets/backup_files.h"
#include "presets/file_fixture.h"
#include "presets/filter_file.h"
#include "presets/preset_reader.h"

namespace kavel {
namespace {

using testing::FileDir;
using testing::inChild;

struct Reader {
  const char* name;
  // Reads what is at `path` (in a folder of its own); the reason it gives.
  std::function<std::string(const FileDir&, const std::string& path)> read;
  const char* at;  // the file it reads, in the folder
};

const Reader kReaders[] = {
    {"Preset", [](const FileDir&, const std::string& p) { return readPresetFile(p).error; }, "x.ktv"},
    {"FilterFile", [](const FileDir&, const std::string& p) { return eqimport::readFilterFile(p).error.en; },
     "x.txt"},
    {"Backup",
     [](const FileDir& d, const std::string&) {
       Said why;
       return readBackup(d.path.string(), why) ? "" : why.en;
     },
     "backup.json"},
};

struct Kind {
  const char* name;
  std::function<bool(const std::string& path)> make;
  const char* said;
};

const Kind kKinds[] = {
    {"Fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, "not a regular file but a pipe (FIFO)"},
    {"Folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }, "not a regular file but a folder"},
    {"Device", [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     "not a regular file but a device"},
};

class ReadingSpecialFile : public ::testing::TestWithParam<std::tuple<Reader, Kind>> {};

TEST_P(ReadingSpecialFile, IsRefusedAtOnceWithTheReason) {
  // Not a structured binding: clang 14 lets no lambda capture one.
  const Reader& reader = std::get<0>(GetParam());
  const Kind& kind = std::get<1>(GetParam());
  FileDir dir;
  const std::string path = dir.file(reader.at);
  if (!kind.make(path)) GTEST_SKIP() << "this machine cannot make a " << kind.name;
  // In a child killed after a few seconds: a reader that waits hangs no test run.
  const int status = inChild(
      [&] {
        const std::string said = reader.read(dir, path);
        return said.find(path) != std::string::npos && said.find(kind.said) != std::string::npos ? 0 : 3;
      },
      5);
  EXPECT_EQ(status, 0) << "3: the reason does not name the file and its kind; 142: it waited";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingSpecialFile, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kKinds)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace kavel
