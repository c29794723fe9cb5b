#pragma once
// A backup of a whole processor in one folder: the current set as
// current.ktv, each memory mode as mode-01.ktv .. mode-10.ktv (preset files
// of the processor's layout), and backup.json with the model, the date, the
// program's version and what the preset files cannot hold: the parameters a
// file of the layout leaves out that a memory mode keeps (the key shift),
// for the current set and for each mode, and the unit's own settings
// (blocks 0x26 and 0x27), each by name with its wire value, display text
// and the setting of its control.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "device/unit_values.h"
#include "presets/filter_said.h"
#include "presets/preset_snapshot.h"

namespace kavel {

struct LinkState;
struct Param;

inline constexpr int kBackupModes = 10;
inline constexpr const char* kBackupDocumentName = "backup.json";
inline constexpr const char* kBackupCurrentName = "current.ktv";
// "mode-01.ktv" .. "mode-10.ktv".
std::string backupModeName(int mode);
// Every file of a backup, backup.json last.
std::vector<std::string> backupFileNames();

struct SavedParameter {
  std::string name;
  int value = 0;     // the number the processor holds
  std::string text;  // what the panel shows
  int control = 0;   // the control's setting: a slider's position, 0 or 1 for
                     // a two-way button, the key shift, an entry's index
  bool operator==(const SavedParameter&) const = default;
};
using SavedSet = std::vector<SavedParameter>;

struct BackupDocument {
  std::string model;  // "1", "2", "3", "3b"
  std::string date;
  std::string version;
  SavedSet current;
  std::array<SavedSet, kBackupModes> modes;
  SavedSet unit;
  bool operator==(const BackupDocument&) const = default;
};

// The parameters a processor of the model fills that a memory mode keeps
// but a preset file of its layout leaves out, in table order.
std::vector<const Param*> modeExtraRows(const LinkState& state);
// The unit's own settings a processor of the model fills, in the order a
// restore sets them: the volumes a maximum caps before that maximum.
std::vector<const Param*> unitRows(const LinkState& state);
// Those of `rows` whose controls the connected model's editor shows: the
// ones it can read and set.
std::vector<const Param*> shownRows(const LinkState& state, std::vector<const Param*> rows);
// The maxima among them: a restore first opens them fully, so that the
// volumes they cap can take any value before the maxima take theirs.
bool capsOthers(const Param& row);
SavedSet takeParameters(const UnitValues& values, const std::vector<const Param*>& rows);

std::string backupToJson(const BackupDocument& document);
// Reads a document; on failure `error` says which member is wrong. A set
// may hold any of the parameters the model fills; which of them the
// connected processor needs is checked against it.
std::optional<BackupDocument> backupFromJson(const std::string& text, Said& error);

// The preset layout a model's files have; nullopt for no model.
std::optional<PresetLayout> layoutOfModel(const std::string& model);

struct Backup {
  BackupDocument document;
  PresetSnapshot current;
  std::array<PresetSnapshot, kBackupModes> modes;
};
// Reads the whole folder and checks it before anything is sent: every file
// there, each preset whole and of the layout of the document's model,
// every saved parameter one that model's processor has.
std::optional<Backup> readBackup(const std::string& folder, Said& error);

}  // namespace kavel
