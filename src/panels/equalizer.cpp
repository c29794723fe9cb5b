/*
 * Builds one equalizer's graph, band editors and band buttons, reads a band back from its editor,
 * and sets the start-up values. The constructor creates one editor for each band, and every button
 * starts as "OFF" on dark grey. initialise reaches the editors by index, so it must run after
 * construction.
 */
#include "panels/equalizer.h"

namespace kavel {

namespace {

// Indexed by the value of Eq, so the rows follow the enum's order: Mic, Music, Effect, Center,
// Surround, Sub.
constexpr EqNames kNames[kEqCount] = {
    {"MicEQLine1", "ucSlider1", "dcButton1"},
    {"MicEQLine2", "ucSlider2", "dcButton2"},
    {"ucEQLine3", "ucSlider3", "dcButton3"},
    {"ucEQLine4", "ucSlider4", "dcButton4"},
    {"ucEQLine5", "ucSlider5", "dcButton5"},
    {"ucEQLine11", "ucSlider6", "dcButton6"},
};

}  // namespace

const EqNames& eqNames(Eq eq) { return kNames[static_cast<int>(eq)]; }

Equalizer::Equalizer(Eq eq, const EqFlags& flags, Dialogs& dialogs)
    : graph(eqGraphLook(eq).variant, flags), bandButtons(eqNames(eq).buttons), eq_(eq) {
  for (int i = 0; i < bands(); ++i) {
    editors_.push_back(std::make_unique<BandEditor>(dialogs));
    bandButtons[i].setCaption("OFF");
    bandButtons[i].setBackColor(colors::darkGrey);
  }
}

std::optional<BandValues> Equalizer::values(int band) const {
  if (band < 0 || band >= bands()) return std::nullopt;
  const BandEditor& e = editor(band);
  const Button* button = bandButtons.find(band);
  // A band counts as on only when its button exists and reads "ON". A missing button gives false.
  return BandValues{e.F(), e.db(), e.Q(), e.T(), button && button->caption() == "ON"};
}

void Equalizer::initialise() {
  const EqGraphSize size = eqGraphLook(eq_).size;
  graph.resize(size.width, size.height);
  graph.InitEQ(bands());
  const std::vector<double> f = graph.getAverX();
  // f comes from getAverX and must hold at least bands() entries.
  for (int i = 0; i < bands(); ++i) graph.setVal(i, f[i], 0, kInitialQ);
  // Only the MicEQLine variant resets the types of bands 0 and 1 to peaks here.
  if (eqGraphLook(eq_).variant == EqVariant::MicEQLine) {
    editor(0).setT(kPeak);
    editor(1).setT(kPeak);
  }
}

}  // namespace kavel
