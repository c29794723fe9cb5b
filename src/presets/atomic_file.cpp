#include "presets/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "presets/regular_file.h"

namespace kavel {
namespace {

// The folder part of `path` with its slash ("a/b/" of "a/b/c.ktv"); empty
// for a name in the current folder.
std::string folderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save writes, in `out`; an errno when the links cannot be
// followed. A symbolic link is followed (a relative one from its own
// folder, through any chain of links) so that the file it names is replaced
// and the link stays; a link to nothing names the file to create.
int finalPath(std::string path, std::string& out) {
  constexpr int kMaxLinks = 40;  // as the system follows them
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = std::move(path);
      return 0;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (std::size_t(n) == target.size()) return ENAMETOOLONG;
    target.resize(std::size_t(n));
    path = target.front() == '/' ? target : folderPrefix(path) + target;
  }
  return ELOOP;
}

// Why the user may not replace the existing file `path`; 0 when they may.
// The folder's permission alone would let the rename replace a file that
// the user may not change. As editors do, a file without any write bit is
// read-only for root too, whom the system's own check lets write anything.
int writeRefusal(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return EACCES;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Why nothing may be written at `path`, which `old` describes when it
// exists (`exists`); 0 when a save may go ahead.
FileFailure checkTarget(const std::string& path, struct stat& old, bool& exists) {
  exists = ::stat(path.c_str(), &old) == 0;
  if (!exists) return {errno == ENOENT ? 0 : errno, "check"};
  if (S_ISDIR(old.st_mode)) return {EISDIR, "check"};
  if (!S_ISREG(old.st_mode)) return {EINVAL, "check", old.st_mode & S_IFMT};
  return {writeRefusal(path, old), "check"};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

// The permissions a new file gets.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The new file takes the old one's owner and group where the user may give
// them (root may; another user keeps at least the group, one of their own),
// then its permissions, which a change of owner may have cut.
void takeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
  (void)::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

FileFailure replaceFile(const std::string& requested, std::string_view bytes) {
  std::string path;
  if (const int error = finalPath(requested, path)) return {error, "check"};
  struct stat old {};
  bool replacing = false;
  if (FileFailure refused = checkTarget(path, old, replacing)) return refused;
  // A short name of its own: the target's name plus a suffix may pass the
  // system's limit on a name's length where the target's own does not.
  std::string temp = folderPrefix(path) + ".kavel-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return {errno, "create"};
  FileFailure failure;
  auto fail = [&](const char* step) {
    if (!failure) failure = {errno ? errno : EIO, step};
  };
  // Some file systems (a FAT stick) keep no owners nor permissions; that is no failure.
  if (replacing)
    takeOwnerAndMode(fd, old);
  else
    (void)::fchmod(fd, newFileMode());
  if (!writeAll(fd, bytes)) fail("write");
  if (!failure && fsync(fd) != 0) fail("flush");
  if (::close(fd) != 0) fail("flush");
  if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) fail("replace");
  if (failure) {
    ::unlink(temp.c_str());
    return failure;
  }
  // The rename itself reaches the disk with the folder.
  const std::string folder = folderPrefix(path);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return {};
}

std::string saveFailureText(const FileFailure& f) {
  if (f.type != 0) return notRegular(f.type)->zh;
  switch (f.error) {
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "文件系统为只读";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EFBIG: return "文件超出允许的大小";
    case ENOENT:
    case ENOTDIR: return "文件夹不存在";
    case EISDIR: return "这是一个文件夹";
    case EIO: return "读写错误(设备可能已拔出)";
    case ENAMETOOLONG: return "文件名过长";
    case ELOOP: return "符号链接过多(可能指向自身)";
    default: break;
  }
  return std::strerror(f.error);
}

}  // namespace kavel
