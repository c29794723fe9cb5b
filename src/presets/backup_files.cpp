/*
 * Reads and writes a backup folder: a JSON document plus one preset file for the current state and
 * one per memory mode. Parameters fall into three kinds: unit settings, rows the model's preset
 * layout carries in the files, and mode extras that the layout does not carry. The JSON's current
 * and modes sets hold the extras, and its unit set holds the unit settings. backupFromJson checks
 * the model first, since it decides which rows each set may hold, and readBackup then demands that
 * every preset file has that model's layout.
 */
#include "presets/backup_files.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "link/link_state.h"
#include "protocol/connected_model.h"
#include "presets/preset_lines.h"
#include "presets/preset_reader.h"
#include "presets/regular_file.h"

namespace kavel {

namespace {

using Json = nlohmann::ordered_json;

// The unit's own settings: what blocks 0x26 and 0x27 carry. A recall leaves
// them as they are. In the order a restore sets them: each volume before
// the maximum that caps it.
constexpr const char* kUnitSettings[] = {
    "micVolume",     "micInitVolume",  "micMaxVolume", "musicVolume",    "musicInitVolume",
    "musicMaxVolume", "musicBalance",  "musicInput",   "initSwitch",     "subSingVolume",
    "subMode",       "subSwitchTime",  "micEqBypass",  "musicEqBypass",  "micFeedbackSuppress",
    "keyLock",
};

// A backup.json is a few kB; anything far larger is no backup.
constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

// A name counts as a unit setting whether or not the connected model fills it.
bool isUnitSetting(std::string_view name) {
  return std::find(std::begin(kUnitSettings), std::end(kUnitSettings), name) !=
         std::end(kUnitSettings);
}

// True when some preset line of this name belongs to a group the layout carries; such a parameter
// travels in the preset files, not in the JSON.
bool carriedBy(PresetLayout layout, std::string_view name) {
  for (const PresetLine& line : presetLines())
    if (line.name() == name && carries(layout, line.group)) return true;
  return false;
}

struct ModelOf {
  const char* name;
  int deviceModel;
  bool altModel3;
};
// The model strings a backup may name; "3b" is model 3 with altModel3 set.
constexpr ModelOf kModels[] = {{"1", 1, false}, {"2", 2, false}, {"3", 3, false}, {"3b", 3, true}};

// Only the two fields that pick rows are set, and the rest of the LinkState keeps its defaults. An
// unknown string gives nullopt.
std::optional<LinkState> stateOfModel(const std::string& model) {
  for (const ModelOf& m : kModels)
    if (model == m.name) {
      LinkState s;
      s.deviceModel = static_cast<Integer>(m.deviceModel);
      s.altModel3 = m.altModel3;
      return s;
    }
  return std::nullopt;
}

Json setToJson(const SavedSet& set) {
  Json out = Json::object();
  for (const SavedParameter& p : set)
    out[p.name] = {{"value", p.value}, {"text", p.text}, {"control", p.control}};
  return out;
}

Said wrong(const std::string& where, const std::string& en, const std::string& zh) {
  // Prefixes both texts with the file and the place in it, e.g. "backup.json: current: not an
  // object".
  return {"backup.json: " + where + ": " + en, "backup.json:" + where + ":" + zh};
}

// The parameters of one set, each one of `rows`.
std::optional<SavedSet> setFromJson(const Json& v, const std::string& where,
                                    const std::vector<const Param*>& rows, Said& error) {
  // The comma expression stores the error and then returns nullopt; the same pattern recurs below.
  if (!v.is_object()) return error = wrong(where, "not an object", "不是对象"), std::nullopt;
  SavedSet out;
  for (const Param* r : rows) {
    const auto it = v.find(r->name);
    // A row absent from the set is skipped, leaving that parameter out rather than failing.
    if (it == v.end()) continue;
    const Json& p = *it;
    const auto control = p.is_object() ? p.find("control") : p.end();
    // control is required and must be a whole number in -1000..100000; a float such as 3.0 fails
    // is_number_integer.
    if (control == p.end() || !control->is_number_integer() ||
        control->get<long long>() < -1000 || control->get<long long>() > 100000)
      return error = wrong(where, std::string(r->name) + " has no whole-number \"control\"",
                           std::string(r->name) + " 没有整数 \"control\""),
             std::nullopt;
    SavedParameter s{r->name, 0, "", int(control->get<long long>())};
    // value and text are optional, and a missing or wrongly typed one keeps 0 or the empty text.
    // value is clamped, so 250000 becomes 100000.
    if (auto value = p.find("value"); value != p.end() && value->is_number_integer())
      s.value = int(std::clamp<long long>(value->get<long long>(), -100000, 100000));
    if (auto text = p.find("text"); text != p.end() && text->is_string()) s.text = *text;
    out.push_back(std::move(s));
  }
  // A second pass rejects any key not among rows, so a unit setting placed in current, or a name
  // this model lacks, fails the whole read.
  for (const auto& item : v.items()) {
    const std::string& name = item.key();
    if (std::none_of(rows.begin(), rows.end(), [&](const Param* r) { return name == r->name; }))
      return error = wrong(where, "\"" + name + "\" does not belong here",
                           "\"" + name + "\" 不属于此处"),
             std::nullopt;
  }
  return out;
}

}  // namespace

std::string backupModeName(int mode) {
  char name[16];
  // Two-digit mode number: 3 gives "mode-03.ktv", well within 16 bytes for modes 1..kBackupModes.
  std::snprintf(name, sizeof name, "mode-%02d.ktv", mode);
  return name;
}

std::vector<std::string> backupFileNames() {
  // The current preset first, then the modes in order, then the JSON document.
  std::vector<std::string> names{kBackupCurrentName};
  for (int m = 1; m <= kBackupModes; ++m) names.push_back(backupModeName(m));
  names.push_back(kBackupDocumentName);
  return names;
}

std::vector<const Param*> modeExtraRows(const LinkState& state) {
  const PresetLayout layout = presetLayoutFor(state.deviceModel, state.altModel3);
  std::vector<const Param*> rows;
  // Extras are the rows the model fills that are neither unit settings nor carried by the model's
  // preset layout.
  for (const Param& r : parameters())
    if (isFilled(r, state) && !isUnitSetting(r.name) && !carriedBy(layout, r.name))
      rows.push_back(&r);
  return rows;
}

std::vector<const Param*> unitRows(const LinkState& state) {
  std::vector<const Param*> rows;
  // Keeps kUnitSettings' order, which is the restore order, and drops names findParam does not
  // know or the model does not fill.
  for (const char* name : kUnitSettings)
    if (const Param* r = findParam(name); r && isFilled(*r, state)) rows.push_back(r);
  return rows;
}

std::vector<const Param*> shownRows(const LinkState& state, std::vector<const Param*> rows) {
  // Takes rows by value and removes those the model does not fill or whose editor it does not
  // show.
  std::erase_if(rows, [&state](const Param* r) {
    return !isFilled(*r, state) || !editorShows(*r, state.deviceModel, state.altModel3);
  });
  return rows;
}

bool capsOthers(const Param& row) {
  const auto rows = parameters();
  // True when some parameter names this row as its ceiling, as a maximum volume does for the
  // volumes it caps.
  return std::any_of(rows.begin(), rows.end(), [&](const Param& r) {
    return r.ceiling == row.id;
  });
}

SavedSet takeParameters(const UnitValues& values, const std::vector<const Param*>& rows) {
  SavedSet out;
  for (const Param* r : rows)
    out.push_back({r->name, wireValue(values, *r), values.text(r->id), values.position(r->id)});
  return out;
}

std::string backupToJson(const BackupDocument& d) {
  Json modes = Json::array();
  for (const SavedSet& m : d.modes) modes.push_back(setToJson(m));
  const Json doc = {{"model", d.model},          {"date", d.date},
                    {"version", d.version},      {"current", setToJson(d.current)},
                    {"modes", std::move(modes)}, {"unit", setToJson(d.unit)}};
  // Two-space indent and a trailing newline; members come out in the order written because the
  // Json is ordered.
  return doc.dump(2) + "\n";
}

std::optional<BackupDocument> backupFromJson(const std::string& text, Said& error) {
  // Parses without exceptions: malformed text gives a discarded value, reported the same way as a
  // non-object.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return error = {"backup.json is not a JSON object", "backup.json 不是 JSON 对象"}, std::nullopt;
  BackupDocument d;
  const auto model = doc.find("model");
  std::optional<LinkState> state;
  if (model != doc.end() && model->is_string()) {
    d.model = model->get<std::string>();
    state = stateOfModel(d.model);
  }
  // The model is checked before any set because it decides which rows each set may hold.
  if (!state)
    return error = wrong("model", "must be \"1\", \"2\", \"3\" or \"3b\"",
                         "必须为 \"1\"、\"2\"、\"3\" 或 \"3b\""),
           std::nullopt;
  // date and version are optional and kept only when they are strings.
  for (auto [member, into] : {std::pair{"date", &d.date}, std::pair{"version", &d.version}})
    if (auto it = doc.find(member); it != doc.end() && it->is_string()) *into = *it;
  const std::vector<const Param*> extras = modeExtraRows(*state);
  auto set = [&](const Json& v, const std::string& where,
                 const std::vector<const Param*>& rows, SavedSet& into) {
    std::optional<SavedSet> read = setFromJson(v, where, rows, error);
    if (read) into = std::move(*read);
    return read.has_value();
  };
  // A missing member reads as null, which setFromJson rejects as not an object, so current and
  // unit are required.
  const Json none;
  const auto member = [&](const char* name) -> const Json& {
    const auto it = doc.find(name);
    return it == doc.end() ? none : *it;
  };
  if (!set(member("current"), "current", extras, d.current)) return std::nullopt;
  if (!set(member("unit"), "unit", unitRows(*state), d.unit)) return std::nullopt;
  const Json& modes = member("modes");
  // Must be an array of exactly kBackupModes sets; messages number them from 1.
  if (!modes.is_array() || modes.size() != kBackupModes)
    return error = wrong("modes", "must be a list of 10 memory modes", "必须为 10 个模式的列表"),
           std::nullopt;
  for (int m = 0; m < kBackupModes; ++m)
    if (!set(modes[std::size_t(m)], "modes[" + std::to_string(m + 1) + "]", extras, d.modes[m]))
      return std::nullopt;
  return d;
}

std::optional<PresetLayout> layoutOfModel(const std::string& model) {
  const std::optional<LinkState> s = stateOfModel(model);
  if (!s) return std::nullopt;
  return presetLayoutFor(s->deviceModel, s->altModel3);
}

std::optional<Backup> readBackup(const std::string& folder, Said& error) {
  const std::string documentPath = folder + "/" + kBackupDocumentName;
  Said why;
  const std::optional<std::string> text = readRegularFile(documentPath, kMaxDocumentBytes, why);
  if (!text)
    return error = {documentPath + ": cannot be read (" + why.en + "); is this a backup folder?",
                    documentPath + " 无法读取(" + why.zh + ");这是备份文件夹吗?"},
           std::nullopt;
  // A text longer than kMaxDocumentBytes is refused here even when it was read.
  if (text->size() > kMaxDocumentBytes)
    return error = {documentPath + ": too large for a backup", documentPath + " 过大,不是备份"},
           std::nullopt;
  Backup b;
  std::optional<BackupDocument> document = backupFromJson(*text, error);
  if (!document) return std::nullopt;
  b.document = std::move(*document);
  // backupFromJson has already accepted this model, so layoutOfModel finds it.
  const PresetLayout layout = *layoutOfModel(b.document.model);
  // Index 0 is the current preset and 1..kBackupModes are the memory modes, filling modes[i - 1].
  // The first unreadable or wrong-layout file stops the read.
  for (int i = 0; i <= kBackupModes; ++i) {
    const std::string name = i == 0 ? kBackupCurrentName : backupModeName(i);
    const std::string path = folder + "/" + name;
    ParsedPreset parsed = readPresetFile(path);
    if (!parsed.snapshot)
      return error = {path + ": " + parsed.error, path + ":" + parsed.message}, std::nullopt;
    // Each preset file must have the layout the JSON's model gives, so a file of another model is
    // refused.
    if (parsed.snapshot->layout != layout)
      return error = {path + ": a \"" + presetMarker(parsed.snapshot->layout) +
                          "\" file, but a backup of model " + b.document.model + " holds \"" +
                          presetMarker(layout) + "\" files",
                      path + ":文件格式为 \"" + presetMarker(parsed.snapshot->layout) +
                          "\",而型号 " + b.document.model + " 的备份应为 \"" +
                          presetMarker(layout) + "\""},
             std::nullopt;
    (i == 0 ? b.current : b.modes[i - 1]) = std::move(*parsed.snapshot);
  }
  return b;
}

}  // namespace kavel
