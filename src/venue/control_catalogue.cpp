/*
 * Builds the controls catalogue from the parameter and equalizer registries: the panel names, the
 * master volumes, one entry per parameter and one per equalizer. A parameter entry names the
 * models whose editor shows it, tested against four model variants. It also lists every operator
 * value from the lowest, with wire value, text and word in parallel lists. An equalizer entry
 * gives its band count, its ranges and the parameters that switch it.
 */
#include "venue/control_catalogue.h"

#include "device/typed_values.h"
#include "device/unit_store.h"
#include "protocol/connected_model.h"

namespace kavel::venue {

namespace {

using P = ParamId;

// The master volumes the editor's top bar keeps in reach on every panel.
constexpr ParamId kMasters[] = {P::MicVolume, P::MusicVolume, P::EffectVolume};

const char* editName(Edit e) {
  switch (e) {
    case Edit::Slider: return "slider";
    case Edit::Toggle: return "toggle";
    case Edit::Shelf: return "shelf";
    case Edit::Bypass: return "bypass";
    case Edit::CheckBox: return "checkbox";
    case Edit::KeyShift: return "keyshift";
    case Edit::List: return "list";
    case Edit::Cycle: return "cycle";
  }
  return "";
}

// The four variants a processor may be, as the room's values name them.
std::vector<LinkState> modelVariants() {
  std::vector<LinkState> out(4);
  // The first three variants are models 1 to 3, and the fourth is model 3 with altModel3 set.
  for (int model = 1; model <= 3; ++model) out[model - 1].deviceModel = model;
  out[3].deviceModel = 3;
  out[3].altModel3 = true;
  return out;
}

Json nameOrNull(const std::optional<ParamId>& id) { return id ? Json(param(*id).name) : Json(nullptr); }

// Every operator value from the lowest, as parallel lists.
Json choicesOf(const Param& p) {
  const auto [lo, hi] = operatorRange(p);
  Json values = Json::array(), texts = Json::array(), words = Json::array();
  UnitStore store;
  for (int v = lo; v <= hi; ++v) {
    // Each value is first put in a scratch store, so wireValue reads it as it would from a unit.
    // The one store is reused for every value in the loop.
    store.set(p.id, v, valueText(p, v));
    values.push_back(wireValue(store, p));
    texts.push_back(valueText(p, v));
    words.push_back(typedWord(p, v));
  }
  // Index i of each list is operator value lo + i. With lo at -12, index 0 is -12 and index 12 is
  // 0.
  return {{"lo", lo}, {"values", std::move(values)}, {"texts", std::move(texts)}, {"words", std::move(words)}};
}

Json parameterEntry(const Param& p) {
  Json models = Json::array();
  for (const LinkState& s : modelVariants())
    if (editorShows(p, s.deviceModel, s.altModel3)) models.push_back(modelName(s));
  Json out = {{"name", p.name}, {"label", p.label}, {"panel", p.panel}, {"edit", editName(p.edit)},
              {"models", std::move(models)}, {"choices", choicesOf(p)}};
  // Only bypass and shelf switches name their equalizer; every other parameter gets null.
  out["equalizer"] = p.edit == Edit::Bypass || p.edit == Edit::Shelf ? Json(equalizerSpec(p.eq).name) : Json(nullptr);
  out["offWith"] = nameOrNull(p.offWith);
  out["ceiling"] = nameOrNull(p.ceiling);
  out["floor"] = nameOrNull(p.floor);
  return out;
}

// The switch of `kind` that acts on equalizer `eq`, if it has one.
Json switchOf(Eq eq, Edit kind) {
  // The first parameter in registry order of that kind on that equalizer is the one named; null
  // means the equalizer has no such switch.
  for (const Param& p : parameters())
    if (p.edit == kind && p.eq == eq) return p.name;
  return nullptr;
}

Json equalizerEntry(const EqualizerSpec& e) {
  // The frequency range runs from the shared band minimum up to this equalizer's own maxHz.
  return {{"name", e.name},
          {"label", e.label},
          {"panel", e.panel},
          {"bands", bandCount(e.eq)},
          {"frequency", {kBandFreq.min, e.maxHz}},
          {"gain", {kBandGain.min, kBandGain.max}},
          {"q", {kBandQ.min, kBandQ.max}},
          {"bypass", switchOf(e.eq, Edit::Bypass)},
          {"shelf", switchOf(e.eq, Edit::Shelf)},
          {"reset", e.resetName ? Json(e.resetName) : Json(nullptr)},
          {"shelfSplitHz", kShelfSplitHz}};
}

}  // namespace

Json controlCatalogue() {
  Json panels = Json::array(), masters = Json::array(), params = Json::array(), eqs = Json::array();
  for (const char* name : kPanelNames) panels.push_back(name);
  for (ParamId id : kMasters) masters.push_back(param(id).name);
  for (const Param& p : parameters()) params.push_back(parameterEntry(p));
  for (const EqualizerSpec& e : equalizerSpecs()) eqs.push_back(equalizerEntry(e));
  return {{"panels", std::move(panels)},
          {"masters", std::move(masters)},
          {"parameters", std::move(params)},
          {"equalizers", std::move(eqs)}};
}

}  // namespace kavel::venue
