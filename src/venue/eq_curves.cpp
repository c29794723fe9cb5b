#include "venue/eq_curves.h"

#include <cmath>

#include "graph/eq_graph.h"
#include "graph/eq_graph_sizes.h"

namespace kavel::venue {

namespace {

// Divided, not multiplied, so the result is the double nearest the decimal.
double rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

}  // namespace

Json curveJson(const UnitValues& values, Eq eq) {
  const EqGraphLook look = eqGraphLook(eq);
  const PlotSize plot = EqGraph::plotInside(look.size.width, look.size.height);
  std::vector<EqBand> bands;
  for (int i = 0; i < bandCount(eq); ++i) {
    const BandValues b = values.bands(eq)(i).value_or(BandValues{});
    bands.push_back({b.freq, b.gain, b.q, b.type});
  }
  Json db = Json::array();
  // A row is where the graph draws the gain gainToY(H, g); read back the same way.
  for (double row : curveRows(look.variant, plot, bands))
    db.push_back(cli::jsonNumber(rounded(12 - 24 * row / (plot.H - 1), 100)));
  const double last = lastColumn(plot);
  return {{"hz", {cli::jsonNumber(rounded(xToFreq(look.variant, plot.W, 0), 10)),
                  cli::jsonNumber(rounded(xToFreq(look.variant, plot.W, last), 10))}},
          {"db", std::move(db)}};
}

Json curvesJson(const UnitValues& values) {
  Json out = Json::object();
  for (const EqualizerSpec& e : equalizerSpecs()) out[e.name] = curveJson(values, e.eq);
  return out;
}

}  // namespace kavel::venue
