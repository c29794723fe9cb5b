/*
 * Turns a room's snapshot into the JSON the API and live events carry: a summary whose unknown
 * fields are null rather than absent, the dump object of its values, and a change set that lists
 * changed bands under their equalizer's name and adds that equalizer's curve once.
 */
#include "venue/room_json.h"

#include "cli/dump.h"
#include "protocol/connected_model.h"
#include "venue/eq_curves.h"
#include "venue/iso_time.h"

namespace kavel::venue {

Json roomJson(const RoomConfig& config, const RoomSnapshot& room, std::optional<bool> drift) {
  Json out = {{"name", config.name}, {"port", config.port}, {"state", stateName(room.state)}};
  out["model"] = room.linked() ? Json(modelName(room.link)) : Json(nullptr);
  out["message"] = room.message.empty() ? Json(nullptr) : Json(room.message);
  out["since"] = isoTime(room.sinceMs);
  if (const std::optional<Progress> p = room.progress)
    out["progress"] = {{"step", p->step}, {"of", p->of}};
  else
    out["progress"] = nullptr;
  out["drift"] = drift ? Json(*drift) : Json(nullptr);
  return out;
}

Json valuesJson(const RoomSnapshot& room) { return cli::dumpObject(room.values, room.link); }

Json changesJson(const ValueChanges& changes, const UnitValues& values, const LinkState& state) {
  Json parameters = Json::object();
  // Parameters that the link state does not fill are left out, even when they are listed as
  // changed.
  for (ParamId id : changes.parameters)
    if (const Param& p = param(id); isFilled(p, state)) parameters[p.name] = cli::parameterJson(values, p);
  Json equalizers = Json::object(), curves = Json::object();
  // Two changed bands of one equalizer give two entries in its array but only one curve, built
  // from the current values.
  for (const auto& [eq, band] : changes.bands) {
    const char* name = equalizerSpec(eq).name;
    equalizers[name].push_back(cli::bandJson(values, eq, band));
    if (!curves.contains(name)) curves[name] = curveJson(values, eq);
  }
  return {{"parameters", std::move(parameters)}, {"equalizers", std::move(equalizers)},
          {"curves", std::move(curves)}};
}

}  // namespace kavel::venue
