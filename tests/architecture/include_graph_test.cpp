// The rules of the house for src/: which folder may include which, as
// ARCHITECTURE.md draws them. Every #include "folder/file.h" of every
// source is an arrow; an arrow the rules do not allow fails here, naming
// the file and the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders each folder may include, besides itself. The line from the
// controls up to the venue's rooms is straight; above it, the binder's two
// folders (the panels and the window) may include each other.
const std::set<std::string> kBinder = {"panels", "window"};

std::set<std::string> below(const std::string& folder) {
  static const std::map<std::string, std::set<std::string>> kLine = {
      {"controls", {}},
      {"device", {"controls"}},
      {"graph", {"controls", "device"}},
      {"link", {"controls", "device", "graph"}},
      {"protocol", {"controls", "device", "graph", "link"}},
      {"readback", {"controls", "device", "graph", "link", "protocol"}},
      {"presets", {"controls", "device", "graph", "link", "protocol", "readback"}},
      {"unit", {"controls", "device", "graph", "link", "protocol", "readback", "presets"}},
      {"cli", {"controls", "device", "graph", "link", "protocol", "readback", "presets", "unit"}},
      {"venue",
       {"controls", "device", "graph", "link", "protocol", "readback", "presets", "unit", "cli"}},
      {"sim", {"controls"}},
  };
  if (const auto it = kLine.find(folder); it != kLine.end()) return it->second;
  std::set<std::string> out = {"controls", "device",  "graph", "link", "protocol",
                               "readback", "presets", "unit",  "cli",  "venue"};
  if (kBinder.count(folder)) {
    out.insert(kBinder.begin(), kBinder.end());
  } else if (folder == "qt") {
    out.insert(kBinder.begin(), kBinder.end());
  } else if (folder == "server") {
    out.insert("qt");  // its clock and ports; never the window
  } else if (folder == "app") {
    out.insert(kBinder.begin(), kBinder.end());
    out.insert({"qt", "sim", "server"});
  }
  return out;
}

// Who may include the window itself.
const std::set<std::string> kWindowReaders = {"window", "panels", "qt", "app"};

struct Arrow {
  std::string file;
  int line;
  std::string to;      // the included folder
  std::string header;  // folder/file.h
};

std::vector<Arrow> arrowsOf(const fs::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s+"([A-Za-z_]+)/([^"]+)")re");
  std::vector<Arrow> out;
  std::ifstream in(file);
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::smatch m;
    if (std::regex_search(text, m, kInclude))
      out.push_back({file.string(), n, m[1], m[1].str() + "/" + m[2].str()});
  }
  return out;
}

// Every arrow under `root` (a tree laid out as src/) that the rules do not
// allow, as "file:line: what".
std::vector<std::string> violations(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const std::string from = folder.path().filename();
    const std::set<std::string> allowed = below(from);
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      for (const Arrow& a : arrowsOf(entry.path())) {
        const std::string at = a.file + ":" + std::to_string(a.line) + ": ";
        if (a.to != from && !allowed.count(a.to))
          out.push_back(at + from + " may not include " + a.header);
        if (a.header == "window/form1.h" && !kWindowReaders.count(from))
          out.push_back(at + from + " may not include the window");
      }
    }
  }
  return out;
}

TEST(IncludeGraph, EveryArrowOfTheSourcesIsAllowed) {
  const fs::path source = KAVEL_SOURCE_DIR "/src";
  ASSERT_TRUE(fs::is_directory(source / "protocol")) << source;
  for (const std::string& v : violations(source)) ADD_FAILURE() << v;
}

// A small tree with one arrow each way: only the one up the line is refused.
TEST(IncludeGraph, AnArrowUpTheLineIsRefused) {
  const fs::path root = fs::temp_directory_path() / ("kavel-include-graph-" + std::to_string(::getpid()));
  fs::create_directories(root / "link");
  fs::create_directories(root / "protocol");
  std::ofstream(root / "protocol" / "a.cpp") << "#include \"link/clock.h\"\n";
  std::ofstream(root / "link" / "b.h") << "// the clock\n#include <string>\n #include \"protocol/a.h\"\n";
  const std::vector<std::string> found = violations(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("b.h:3: link may not include protocol/a.h"), std::string::npos) << found[0];
}

}  // namespace
