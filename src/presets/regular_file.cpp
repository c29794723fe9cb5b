#include "presets/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kavel {

namespace {

struct Kind {
  mode_t type;
  const char *en, *zh;
};

constexpr Kind kKinds[] = {
    {S_IFDIR, "a folder", "文件夹"},       {S_IFCHR, "a device", "设备"},
    {S_IFBLK, "a device", "设备"},         {S_IFIFO, "a pipe (FIFO)", "管道(FIFO)"},
    {S_IFSOCK, "a socket", "套接字"},
};

Said systemReason(int error) {
  const std::string why = std::strerror(error);
  return {why, why};
}

}  // namespace

std::optional<Said> notRegular(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  for (const Kind& k : kKinds)
    if ((mode & S_IFMT) == k.type)
      return Said{std::string("not a regular file but ") + k.en, std::string("不是普通文件,而是") + k.zh};
  return Said{"not a regular file", "不是普通文件"};
}

int openRegularFile(const std::string& path, Said& why) {
  // Looked at before it is opened, so that a device is never opened; the
  // open itself does not wait for a pipe's writer, should one have taken
  // the name in between, and the open file is looked at again.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return why = systemReason(errno), -1;
  if (auto no = notRegular(st.st_mode)) return why = *no, -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return why = systemReason(errno), -1;
  const std::optional<Said> no = ::fstat(fd, &st) != 0 ? systemReason(errno) : notRegular(st.st_mode);
  if (!no) return fd;
  why = *no;
  ::close(fd);
  return -1;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit, Said& why) {
  const int fd = openRegularFile(path, why);
  if (fd < 0) return std::nullopt;
  std::string bytes(limit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = systemReason(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace kavel
