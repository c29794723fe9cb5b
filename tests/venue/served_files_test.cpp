// Which carried file a path names, and that no path reaches beyond the app.
#include "venue/served_files.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

TEST(ServedFiles, NameTheAppsFilesAndNothingElse) {
  struct Case {
    const char* path;
    const char* name;  // "" for none
    const char* type;
  };
  // Only the names under app/ and the single API document are served; the refused paths climb a
  // directory, start with a dot, hold an empty segment or a backslash, name an unlisted file under
  // /api/ or a source file, or end at a directory.
  const Case cases[] = {
      {"/", "app/index.html", "text/html; charset=utf-8"},
      {"/js/room_page.js", "app/js/room_page.js", "text/javascript; charset=utf-8"},
      {"/app.css", "app/app.css", "text/css; charset=utf-8"},
      {"/api/openapi.json", "openapi.json", "application/json; charset=utf-8"},
      {"/../openapi.json", "", ""},
      {"/js/../../x.js", "", ""},
      {"/.hidden.js", "", ""},
      {"//x.js", "", ""},
      {"/js\\..\\x.js", "", ""},
      {"/api/rooms.js", "", ""},
      {"/venue.cpp", "", ""},
      {"/js/", "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<ServedFile> f = servedFile(c.path);
    // A missing result is compared as empty strings, which the "" entries stand for.
    EXPECT_EQ(f ? f->name : "", c.name) << c.path;
    EXPECT_EQ(f ? f->contentType : "", c.type) << c.path;
  }
}

}  // namespace
}  // namespace kavel::venue
