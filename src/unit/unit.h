#pragma once
// A processor with no window: the link session on a port and a clock, the
// unit's values as data, the read-back decoded into them and the bands'
// handling run on every band written. It is a Front, so the runs the
// editor makes (stores, recalls, settings, preset files, backups) run on it
// alike: a setting is made through the unit's rules (edits.h), a preset is
// put on the values (preset_apply.h) and imported. A program that drives
// processors without the editor's window holds one per processor.
#include "controls/signal.h"
#include "device/unit_store.h"
#include "link/serial_port.h"
#include "protocol/link_session.h"
#include "readback/out_of_range.h"
#include "unit/front.h"

namespace kavel {

class Unit final : public Front {
 public:
  Unit(SerialPort& port, Clock& clock);
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // Opens port `n` with the link's settings; what the port said when it
  // could not be opened.
  PortError open(int n);

  LinkSession& session() override { return session_; }
  const LinkSession& session() const { return session_; }
  WritableValues& values() override { return values_; }
  const UnitStore& store() const { return values_; }
  void recall(int mode) override;
  std::optional<std::string> savePreset(const std::string& path) override;
  std::optional<LoadRefusal> loadPreset(const std::string& path) override;
  void importPreset(const PresetSnapshot& preset) override;
  std::vector<Action> actions(const Setting& setting) override;

  // A field of a block just read held a value its parameter cannot (a
  // damaged block): the values hold the nearest they can.
  Signal<const OutOfRange&> outOfRange;

 private:
  UnitStore values_;
  LinkSession session_;
};

}  // namespace kavel
