#pragma once
// A folder of its own for a test of files, and running part of a test as
// another process: as another user, or where it might hang.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace kavel::testing {

struct FileDir {
  FileDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavel-files-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~FileDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  // The names in the folder, in order.
  std::string names() const {
    std::string out;
    std::set<std::string> sorted;
    for (const auto& e : std::filesystem::directory_iterator(path)) sorted.insert(e.path().filename().string());
    for (const std::string& n : sorted) out += n + " ";
    return out;
  }
  std::filesystem::path path;
};

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `body` in a child process, killed after `seconds`, and returns its
// exit status (128 + the signal when it was killed).
inline int inChild(const std::function<int()>& body, unsigned seconds = 10) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The unprivileged user the tests run parts as when they run as root.
inline constexpr uid_t kNobody = 65534;

inline bool becomeNobody() { return setgid(kNobody) == 0 && setuid(kNobody) == 0; }

}  // namespace kavel::testing
