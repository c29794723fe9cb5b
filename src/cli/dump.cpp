/*
 * Builds the `kavel dump` output from values read back from the processor, either as aligned text
 * or as JSON. Both forms walk the panels through eachPanel, so they list the same filled
 * parameters and equalizers in the same order. dumpJson is dumpObject printed with an indent of
 * two and a closing newline.
 */
#include "cli/dump.h"

#include "cli/cli_format.h"
#include "graph/number_text.h"
#include "protocol/connected_model.h"

namespace kavel::cli {

namespace {

// Indexed by a band's type number: 0 is peak, 1 is high shelf, 2 is low shelf.
const char* const kBandTypes[] = {"peak", "high shelf", "low shelf"};

BandValues bandOf(const UnitValues& values, Eq eq, int band) {
  // A band that was not read back yields a default-built BandValues instead of failing.
  return values.bands(eq)(band).value_or(BandValues{});
}

// Calls visit once for each panel in index order, passing its filled parameters in table order and
// all its equalizers. Equalizers are not checked for being filled, and a panel with neither is
// skipped.
template <typename Visit>
void eachPanel(const LinkState& state, Visit visit) {
  for (int panel = 0; panel < kPanelCount; ++panel) {
    std::vector<const Param*> rows;
    for (const Param& r : parameters())
      if (r.panel == panel && isFilled(r, state)) rows.push_back(&r);
    std::vector<const EqualizerSpec*> eqs;
    for (const EqualizerSpec& e : equalizerSpecs())
      if (e.panel == panel) eqs.push_back(&e);
    if (!rows.empty() || !eqs.empty()) visit(panel, rows, eqs);
  }
}

}  // namespace

std::string dumpText(const UnitValues& values, const LinkState& state) {
  std::string out = "model " + modelName(state) + "\n";
  eachPanel(state, [&](int panel, const auto& rows, const auto& eqs) {
    out += "\n" + std::string(kPanelNames[panel]) + "\n";
    for (const Param* r : rows)
      out += "  " + padded(r->name, 22) + padded(values.text(r->id), 14) + r->label + "\n";
    for (const EqualizerSpec* e : eqs) {
      out += "  " + padded(e->name, 22) + e->label + "\n";
      // Each band gets one line: its number, frequency, gain, Q, type name and ON or OFF, in
      // fixed-width columns.
      for (int band = 0; band < bandCount(e->eq); ++band) {
        const BandValues b = bandOf(values, e->eq, band);
        out += "    " + padded(std::to_string(band), 4) +
               padded(formatFixed(b.freq, 0) + " Hz", 10) +
               padded(formatFixed(b.gain, 1) + " dB", 10) +
               padded("Q " + formatFixed(b.q, 1), 8) + padded(kBandTypes[b.type], 12) +
               (b.on ? "ON" : "OFF") + "\n";
      }
    }
  });
  return out;
}

Json parameterJson(const UnitValues& values, const Param& row) {
  return {{"value", wireValue(values, row)}, {"text", values.text(row.id)}};
}

Json bandJson(const UnitValues& values, Eq eq, int band) {
  const BandValues b = bandOf(values, eq, band);
  return {{"band", band},
          {"frequency", jsonNumber(b.freq)},
          {"gain", jsonNumber(b.gain)},
          {"q", jsonNumber(b.q)},
          {"type", b.type},
          {"on", b.on}};
}

Json dumpObject(const UnitValues& values, const LinkState& state) {
  Json parameters = Json::object();
  Json equalizers = Json::object();
  eachPanel(state, [&](int, const auto& rows, const auto& eqs) {
    // The JSON keys parameters by name, so the panel grouping of the text form is dropped here.
    for (const Param* r : rows) parameters[r->name] = parameterJson(values, *r);
    for (const EqualizerSpec* e : eqs) {
      Json bands = Json::array();
      for (int band = 0; band < bandCount(e->eq); ++band) bands.push_back(bandJson(values, e->eq, band));
      equalizers[e->name] = std::move(bands);
    }
  });
  return {{"model", modelName(state)},
          {"parameters", std::move(parameters)},
          {"equalizers", std::move(equalizers)}};
}

std::string dumpJson(const UnitValues& values, const LinkState& state) {
  return dumpObject(values, state).dump(2) + "\n";
}

}  // namespace kavel::cli
