// A backup's backup.json as any text: a document is refused with a reason
// in both languages or taken in whole, and what was taken in writes out as
// a document that reads back the same.
#include "fuzz_input.h"
#include "presets/backup_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using fuzz::check;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Said error;
  const std::optional<BackupDocument> doc = backupFromJson(text, error);
  if (!doc) {
    check(!error.en.empty() && !error.zh.empty());
    return 0;
  }
  check(layoutOfModel(doc->model).has_value());
  const std::optional<BackupDocument> back = backupFromJson(backupToJson(*doc), error);
  check(back.has_value() && *back == *doc);
  return 0;
}
