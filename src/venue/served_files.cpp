/*
 * Maps a request path to one of the program's files and its content type. Two fixed paths come
 * first; after them, a plain path outside /api whose suffix has a known type is looked up under
 * the app folder.
 */
#include "venue/served_files.h"

namespace kavel::venue {

namespace {

struct Type {
  std::string_view extension;
  const char* contentType;
};
constexpr Type kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".webmanifest", "application/manifest+json"},
};

std::optional<const char*> typeOf(std::string_view path) {
  // The first suffix that ends the path wins; matching is case-sensitive, so "/logo.PNG" has no
  // type.
  for (const Type& t : kTypes)
    if (path.ends_with(t.extension)) return t.contentType;
  return std::nullopt;
}

// Every segment a plain name: no "..", no hidden file, no empty segment.
bool plainPath(std::string_view path) {
  if (!path.starts_with('/')) return false;
  // Each pass reads the segment after the slash at `at`: "/js/app.js" yields "js" and then
  // "app.js", while "/a//b", "/a/", "/../x" and any path with a backslash fail.
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t end = std::min(path.find('/', at + 1), path.size());
    const std::string_view segment = path.substr(at + 1, end - at - 1);
    if (segment.empty() || segment.front() == '.' || segment.find('\\') != std::string_view::npos) return false;
    at = end;
  }
  return true;
}

}  // namespace

std::optional<ServedFile> servedFile(std::string_view path) {
  if (path == "/api/openapi.json") return ServedFile{"openapi.json", typeOf(path).value()};
  if (path == "/" || path == "/index.html") return ServedFile{"app/index.html", typeOf(".html").value()};
  // Apart from the fixed OpenAPI path, no path beginning with "/api" is ever served as a file.
  if (path.starts_with("/api") || !plainPath(path)) return std::nullopt;
  const std::optional<const char*> type = typeOf(path);
  if (!type) return std::nullopt;
  return ServedFile{"app" + std::string(path), *type};
}

}  // namespace kavel::venue
