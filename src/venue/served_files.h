#pragma once
// Which of the files the program carries a path names: the OpenAPI
// document, and the web app (its page at "/", its scripts and styles
// beside it), with the type each is served as.
#include <optional>
#include <string>
#include <string_view>

namespace kavel::venue {

struct ServedFile {
  std::string name;         // within the program's files: "app/index.html"
  std::string contentType;  // "text/html; charset=utf-8"
};

// Nullopt for a path no file could be served at: one that climbs out of the
// app's folder, hides a name (a dot first) or has a type not served.
std::optional<ServedFile> servedFile(std::string_view path);

}  // namespace kavel::venue
