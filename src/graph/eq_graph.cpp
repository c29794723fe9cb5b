/*
 * Keeps everything an EQ graph view shows: band values, marker and label positions, the hint and a
 * grid-and-curve scene. Host setters and mouse drags both end in redraw. Redraw snapshots the
 * bands into a pending source, places the markers and the hint, raises viewChanged and, while a
 * band is selected, Changed. The costly scene is built only when scene() is first read after a
 * redraw. selected_ and busy_ are shared state: commit selects a band for a single redraw, and
 * busy_ turns away any redraw started from a signal handler. Positions depend on resize having set
 * the plot size and on the text measure for label extents.
 */
#include "graph/eq_graph.h"

#include <algorithm>
#include <cmath>

#include "graph/number_text.h"

namespace kavel {
namespace {

// Pairs an axis caption with the value it is centred on. layoutLabels reads the tables below by
// the same index as lblF_ and lblDB_, so their order must match the order the constructor builds
// those items in.
struct AxisMark {
  const char* caption;
  double value;
};

// Left to right. lblF_[i] is placed at kFrequencyLabels[i].value.
constexpr AxisMark kFrequencyLabels[] = {
    {"20Hz", 20},    {"50Hz", 50},  {"100Hz", 100}, {"200Hz", 200},   {"500Hz", 500},
    {"1kHz", 1000},  {"2kHz", 2000}, {"5kHz", 5000}, {"10kHz", 10000}, {"20kHz", 20000},
};

// Top to bottom. lblDB_[i] is placed at the row of kGainLabels[i].value.
constexpr AxisMark kGainLabels[] = {
    {"+12dB", 12}, {"+8dB", 8}, {"+4dB", 4}, {"0dB", 0}, {"-4dB", -4}, {"-8dB", -8}, {"-12dB", -12},
};

// Vertical grid lines after the one at x = 0, in drawing order.
constexpr double kMajorGridHz[] = {100, 1000, 10000};
// Drawn only on MicEQLine, after the other major lines and before the minor ones.
constexpr double kMicExtraMajorGridHz = 29500;
// Each becomes a dimmer vertical line at freqToX for the variant.
constexpr double kMinorGridHz[] = {20,   30,   40,   50,   60,   70,   80,   90,   200,
                                   300,  400,  500,  600,  700,  800,  900,  2000, 3000,
                                   4000, 5000, 6000, 7000, 8000, 9000, 20000, 30000};

constexpr double kPassCaptionShare = 0.25;  // "EQ PASS" centred on this share of the height

}  // namespace

// MicEQLine formats Q with formatGeneral, the others with one decimal. With lastEqWasEffect on a
// non-Mic graph, index 1 gives "(ECHO G:…" and index 4 gives "(REVE G:…"; otherwise only "(G:" is
// used.
std::string eqHintCaption(EqVariant variant, bool lastEqWasEffect, int index,
                          const EqBand& band) {
  std::string prefix = "(";
  std::string q;
  if (variant == EqVariant::MicEQLine) {
    q = formatGeneral(band.Q);
  } else {
    // The effect graph's bands 0 to 2 shape the echo, the others the reverb.
    if (lastEqWasEffect) prefix = index <= 2 ? "(ECHO " : "(REVE ";
    q = formatFixed(band.Q, 1);
  }
  return prefix + "G:" + formatFixed(band.db, 1) + ",Q:" + q + ",F:" + formatTruncated(band.F) +
         ")";
}

// Makes one text item per axis mark, hides both captions and measures everything with the default
// estimator. There are no bands until InitEQ. flags_ is held by reference and read on every drag
// and hint.
EqGraph::EqGraph(EqVariant variant, const EqFlags& flags) : variant_(variant), flags_(flags) {
  for (const AxisMark& m : kFrequencyLabels) lblF_.push_back({m.caption});
  for (const AxisMark& m : kGainLabels) lblDB_.push_back({m.caption});
  label1_.visible = false;
  label2_.caption = "EQ PASS";
  label2_.visible = false;
  setTextMeasure(estimateTextExtent);
}

// ---- Members of the control ----

bool EqGraph::InitEQ(int PointCount) {
  // An out-of-range count leaves bands, markers and labels as they were.
  if (PointCount < 1 || PointCount > kMaxBands) return false;
  // Every band starts at F 0, 0 dB and Q 0, so its marker sits at x 0 (freqToX gives 0 for f <= 0)
  // until the host sets it.
  bands_.assign(PointCount, EqBand{});
  imgP_.resize(PointCount);
  lblP_.resize(PointCount);
  for (int i = 0; i < PointCount; ++i) {
    imgP_[i].visible = lblP_[i].visible = true;
    // Captions are 1-based: band 0 shows "1". Each is measured and placed over its marker.
    setNumberCaption(i, std::to_string(i + 1));
  }
  // Drops a selection beyond the new count before redraw, which would otherwise index
  // bands_[selected_].
  if (selected_ >= PointCount) selected_ = -1;
  redraw();
  return true;
}

std::vector<double> EqGraph::getAverX() const {
  // Spaced at the current plot width, so the result depends on resize having run; before that the
  // plot is 1 x 1.
  return defaultFrequencies(variant_, plot_.W, count());
}

void EqGraph::setDB(int Index, double db) {
  if (!validIndex(Index)) return;
  bands_[Index].db = db;
  commit(Index);
}

void EqGraph::setF(int Index, double dblf) {
  if (!validIndex(Index)) return;
  bands_[Index].F = dblf;
  commit(Index);
}

void EqGraph::setQ(int Index, double dblq) {
  if (!validIndex(Index)) return;
  bands_[Index].Q = dblq;
  commit(Index);
}

// Only MicEQLine keeps types, and only for the first kTypedBands bands. band() reports any other
// band as a peak.
void EqGraph::setVal(int Index, double dblf, double db, double dblq, std::int16_t intT) {
  if (!validIndex(Index)) return;
  bands_[Index].db = db;
  bands_[Index].F = dblf;
  bands_[Index].Q = dblq;
  if (variant_ == EqVariant::MicEQLine && Index < kTypedBands) types_[Index] = intT;
  commit(Index);
}

void EqGraph::setT(int Index, std::int16_t intT) {
  // An index of 15 or more stores no type but still redraws.
  if (variant_ != EqVariant::MicEQLine || !validIndex(Index)) return;
  if (Index < kTypedBands) types_[Index] = intT;
  commit(Index);
}

// Empty when there are no bands.
std::string EqGraph::ncap() const { return count() > 0 ? lblP_[0].caption : std::string(); }
void EqGraph::setNcap(const std::string& caption) {
  // Raised even when label 0 does not exist.
  if (count() > 0) setNumberCaption(0, caption);
  viewChanged.emit();
}
std::string EqGraph::ncap1() const { return count() > 1 ? lblP_[1].caption : std::string(); }
void EqGraph::setNcap1(const std::string& caption) {
  if (count() > 1) setNumberCaption(1, caption);
  viewChanged.emit();
}

// Only shows or hides the caption. The scene does not depend on it, so no redraw is needed.
void EqGraph::setEQPASS(bool on) {
  eqPass_ = on;
  label2_.visible = on;
  viewChanged.emit();
}

void EqGraph::commit(int index) {
  // The selection lasts one redraw, long enough for it to place the hint and raise Changed for
  // this band. A later unselected redraw hides the hint.
  selected_ = index;
  redraw();
  // The highlight and hint of that redraw stay on screen until the next one.
  selected_ = -1;
}

EqBand EqGraph::band(int i) const {
  // at() throws std::out_of_range for a bad index. bands_ holds no types, so T is filled in here.
  EqBand b = bands_.at(i);
  b.T = (variant_ == EqVariant::MicEQLine && i < kTypedBands) ? types_[i] : std::int16_t(kPeak);
  return b;
}

// ---- Layout ----

void EqGraph::setTextMeasure(TextMeasure measure) {
  // Widths decide positions, so every text item is remeasured. Number labels are then re-placed
  // and the axis labels laid out again.
  measure_ = std::move(measure);
  for (TextItem& t : lblF_) {
    const TextExtent e = measure_(t.caption, TextRole::kAxisLabel);
    t.width = e.width, t.height = e.height;
  }
  for (TextItem& t : lblDB_) {
    const TextExtent e = measure_(t.caption, TextRole::kAxisLabel);
    t.width = e.width, t.height = e.height;
  }
  const TextExtent pass = measure_(label2_.caption, TextRole::kPassCaption);
  label2_.width = pass.width, label2_.height = pass.height;
  for (int i = 0; i < count(); ++i) setNumberCaption(i, lblP_[i].caption);
  layoutLabels();
}

void EqGraph::setNumberCaption(int i, const std::string& caption) {
  TextItem& t = lblP_[i];
  t.caption = caption;
  const TextExtent e = measure_(caption, TextRole::kBandNumber);
  t.width = e.width, t.height = e.height;
  placeNumberLabel(i);
}

PlotSize EqGraph::plotInside(double width, double height) {
  // A 668 x 165 control gives a plot of 626 x 139. Very small controls still get a 1 x 1 plot.
  return {std::max(1.0, width - kPlotLeft - 2), std::max(1.0, height - 26)};
}

void EqGraph::resize(double width, double height) {
  // An exact comparison: any different size, however small the change, lays out and redraws.
  if (width == width_ && height == height_) return;  // only a change lays out anew
  width_ = width;
  height_ = height;
  plot_ = plotInside(width, height);
  layoutLabels();
  redraw();
}

void EqGraph::layoutLabels() {
  for (std::size_t i = 0; i < lblF_.size(); ++i) {
    TextItem& t = lblF_[i];
    // Axis labels are in control coordinates. Each frequency caption is centred on its x, 3 pixels
    // below the plot's bottom row.
    t.left = kPlotLeft + freqToX(variant_, plot_.W, kFrequencyLabels[i].value) - t.width / 2;
    t.top = kPlotTop + plot_.H + 3;
  }
  for (std::size_t i = 0; i < lblDB_.size(); ++i) {
    TextItem& t = lblDB_[i];
    // Right-aligned 2 pixels left of the plot and centred on the row of its gain.
    t.left = kPlotLeft - t.width - 2;
    t.top = kPlotTop + gainToY(plot_.H, kGainLabels[i].value) - t.height / 2;
  }
  label2_.left = (plot_.W - label2_.width) / 2;
  // For H 139 and a 14-pixel caption: 34.75 - 7 = 27.75. On a short plot the result is clamped to
  // 0.
  label2_.top = std::max(0.0, plot_.H * kPassCaptionShare - label2_.height / 2);
}

// ---- Redraw ----

void EqGraph::redraw() {
  if (busy_) return;  // a redraw never nests
  busy_ = true;
  // Copies the bands with their types, so a later scene() draws exactly what this redraw saw. Any
  // earlier undrawn source is replaced.
  SceneSource source{plot_, std::vector<EqBand>(count()), selected_};
  for (int i = 0; i < count(); ++i) source.bands[i] = band(i);
  undrawn_ = std::move(source);
  placeMarkers();
  // With no selection the hint is hidden and only viewChanged is raised, never Changed.
  if (selected_ < 0) {
    label1_.visible = false;
    busy_ = false;
    viewChanged.emit();
    return;
  }
  placeHint();
  // viewChanged comes before Changed. busy_ stays set while Changed handlers run, so a redraw they
  // start does nothing and marker moves are ignored.
  viewChanged.emit();
  const EqBand& b = bands_[selected_];
  Changed.emit(selected_, b.F, b.db, b.Q);
  busy_ = false;
}

const EqScene& EqGraph::scene() const {
  // Built lazily from the pending source. The mutable members let this const accessor fill the
  // cache.
  if (undrawn_) drawScene();
  return scene_;
}

void EqGraph::drawScene() const {
  const SceneSource& s = *undrawn_;
  drawGrid(s.plot);
  scene_.highlight.clear();
  // A band of a type with no shape is not shaded.
  if (s.selected >= 0 && BandShape(variant_, s.plot, s.bands[s.selected]).drawn())
    scene_.highlight = bandRows(variant_, s.plot, s.bands[s.selected]);
  scene_.highlightBase = gainToY(s.plot.H, 0);
  scene_.curve = curveRows(variant_, s.plot, s.bands);
  // Clearing the source keeps returning the cached scene until the next redraw.
  undrawn_.reset();
}

void EqGraph::drawGrid(PlotSize plot) const {
  std::vector<EqGridLine>& grid = scene_.grid;
  grid.clear();
  // Thirteen rows from -12 to +12 dB in 2 dB steps; -12, 0 and +12 are major.
  for (int g = -12; g <= 12; g += 2) {
    const bool major = g == -12 || g == 0 || g == 12;
    grid.push_back({false, gainToY(plot.H, g), major ? eq_colors::gridMajor : eq_colors::gridMinor});
  }
  const auto vertical = [&](double hz, Rgb color) {
    grid.push_back({true, freqToX(variant_, plot.W, hz), color});
  };
  // The left edge goes first, before the frequency lines.
  grid.push_back({true, 0, eq_colors::gridMajor});
  for (double hz : kMajorGridHz) vertical(hz, eq_colors::gridMajor);
  if (variant_ == EqVariant::MicEQLine) vertical(kMicExtraMajorGridHz, eq_colors::gridMajor);
  for (double hz : kMinorGridHz) vertical(hz, eq_colors::gridMinor);
}

void EqGraph::placeMarkers() {
  // Centres each marker on its band's point. A 10-pixel marker at x 200 gets left 195.
  const double half = markerSize() / 2;
  for (int i = 0; i < count(); ++i) {
    imgP_[i].left = freqToX(variant_, plot_.W, bands_[i].F) - half;
    imgP_[i].top = gainToY(plot_.H, bands_[i].db) - half;
    placeNumberLabel(i);
  }
}

void EqGraph::placeNumberLabel(int i) {
  // Returns when band i has no marker yet.
  if (i >= int(imgP_.size())) return;
  const EqMarker& m = imgP_[i];
  TextItem& t = lblP_[i];
  // Centred horizontally over the marker.
  t.left = m.left + markerSize() / 2 - t.width / 2;
  // Above the marker, unless that would leave the plot at its top edge.
  t.top = m.top >= 3 ? m.top - t.height : m.top + 10;
}

void EqGraph::placeHint() {
  // Relies on selected_ being a valid band; redraw calls this only when selected_ >= 0.
  const TextItem& number = lblP_[selected_];
  label1_.visible = true;
  label1_.caption = hintCaption();
  const TextExtent e = measure_(label1_.caption, TextRole::kHint);
  label1_.width = e.width, label1_.height = e.height;
  // On the number label's row.
  label1_.top = number.top;
  // Right of the number, or left of it near the right edge.
  label1_.left = plot_.W - 100 >= number.left ? number.left + 10 : number.left - label1_.width;
}

std::string EqGraph::hintCaption() const {
  return eqHintCaption(variant_, flags_.lastEqWasEffect, selected_, bands_[selected_]);
}

// ---- Dragging ----

int EqGraph::markerAt(double x, double y) const {
  const double size = markerSize();
  for (int i = count() - 1; i >= 0; --i) {  // later markers lie on top
    const EqMarker& m = imgP_[i];
    if (m.visible && x >= m.left && x < m.left + size && y >= m.top && y < m.top + size) return i;
  }
  return -1;
}

void EqGraph::markerMouseDown(int j, int button, double px, double py) {
  if (!validIndex(j)) return;
  // Grab coordinates are rounded half to even and kept as whole pixels.
  pointer_ = variant_ == EqVariant::ucEQLine ? PointerShape::kSizeAll : PointerShape::kCross;
  grabX_ = int(roundEven(px));
  grabY_ = int(roundEven(py));
  // Only the left button moves the marker at once. That redraw still runs with the previous
  // selection, because selected_ is set afterwards.
  if (button == kLeftButton) moveStep(j, px, py);
  selected_ = j;
  // Only MicEQLine shows the hint as soon as a marker is pressed.
  if (variant_ == EqVariant::MicEQLine) label1_.visible = true;
  viewChanged.emit();
}

void EqGraph::markerMouseMove(int j, int buttons, double px, double py) {
  // Only the left button held alone drags, and moves that arrive during a redraw are dropped.
  if (!validIndex(j) || buttons != kLeftButton || busy_) return;
  moveStep(j, px, py);
}

void EqGraph::markerMouseUp(int j) {
  if (!validIndex(j)) return;
  pointer_ = PointerShape::kArrow;
  // selected_ is still j, so this redraw places the hint and raises Changed.
  redraw();  // the band stays selected
}

std::pair<double, double> EqGraph::dragLimits(int j) const {
  switch (variant_) {
    case EqVariant::ucEQLine:
      return {20, 20000};
    case EqVariant::ucEQLine1:
      return {20, 400};
    case EqVariant::MicEQLine:
      break;
  }
  // Shelf limits apply when either the mic or the music panel is shown in its shelf mode, and only
  // to bands 0 and 1.
  const bool shelf = (flags_.micShelfMode && flags_.micPanelShown) ||
                     (flags_.musicShelfMode && flags_.musicPanelShown);
  if (shelf && j == 0) return {20, 1000};   // the low shelf stays below 1 kHz
  if (shelf && j == 1) return {1000, 20000};  // the high shelf above it
  return {20, 20000};
}

void EqGraph::moveStep(int j, double px, double py) {
  EqMarker& m = imgP_[j];
  const double half = markerSize() / 2;
  // Keep the grabbed point of the marker under the pointer.
  m.left += px - grabX_;
  m.top += py - grabY_;
  // Keeps the centre between rows 0 and H, so the gain stays within +12 .. -12 dB.
  if (m.top < -half) m.top = -half;
  if (m.top > plot_.H - half) m.top = plot_.H - half;
  const auto [lowHz, highHz] = dragLimits(j);
  double heldAt = 0;  // the limit frequency the centre was put on, if any
  // Holds the centre between the x positions of the two limit frequencies.
  if (m.left + half < freqToX(variant_, plot_.W, lowHz)) {
    m.left = freqToX(variant_, plot_.W, lowHz) - half;
    heldAt = lowHz;
  }
  if (m.left + half > freqToX(variant_, plot_.W, highHz)) {
    m.left = freqToX(variant_, plot_.W, highHz) - half;
    heldAt = highHz;
  }
  EqBand& b = bands_[j];
  // The gain comes from the centre row, not the top-left corner.
  b.db = yToGain(plot_.H, m.top + half);
  // On a limit the band takes the limit's own frequency: converting the
  // centre back can come out a hair below it (399.9999 Hz for 400 Hz).
  b.F = heldAt > 0 ? heldAt : xToFreq(variant_, plot_.W, m.left + half);
  // A final cap: ucEQLine1 stops at 400 Hz. The others snap anything above 19990 Hz to 20000, so a
  // centre read back as 19995 Hz becomes 20000.
  if (variant_ == EqVariant::ucEQLine1) {
    if (b.F > 400) b.F = 400;
  } else if (b.F > 19990) {
    b.F = 20000;
  }
  redraw();
}

}  // namespace kavel
