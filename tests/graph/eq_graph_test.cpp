/*
 * Drives EqGraph through its setters, resize, redraw and marker mouse events, with every Changed
 * signal recorded as an (index, frequency, gain, Q) tuple so the tests can count and compare
 * reports. The tests check several behaviours: band counts outside 1 to 30 are refused, each set
 * reports its whole band once and clears the selection, and a set or resize made inside a Changed
 * handler is stored but only drawn by the next redraw. Other tests pin the hint captions, the
 * label and grid layout derived from the control size, and the drag arithmetic that keeps the grab
 * point under the pointer.
 */
#include "graph/eq_graph.h"

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace kavel {
namespace {

using Event = std::tuple<int, double, double, double>;

// A graph on a control of 900 x 276 pixels (plot 858 x 250) that records its
// Changed events. Text sizes: 6 pixels a character, 12 high (7 for the hint).
struct GraphFixture {
  // A 900 x 276 control becomes an 858 x 250 plot: the margins take 42 pixels across and 26 down,
  // with the plot's left edge at 40 and its top at 10, as the axis label test shows.
  explicit GraphFixture(EqVariant v, int bands = 7, double width = 900, double height = 276)
      : graph(v, flags) {
    graph.resize(width, height);
    graph.InitEQ(bands);
    // The recorder is connected after InitEQ, so events holds only what later calls raise.
    graph.Changed.connect([this](int i, double f, double db, double q) {
      events.emplace_back(i, f, db, q);
    });
  }
  // Declared before graph so it is constructed first. The graph reads these flags after
  // construction, which is why a test can set lastEqWasEffect on a built fixture.
  EqFlags flags;
  EqGraph graph;
  std::vector<Event> events;
};

// Counts 0 and 31 must leave the existing seven bands, and band 2's 500 Hz, exactly as they were.
TEST(EqGraphInit, CountOutsideOneToThirtyIsRefused) {
  GraphFixture g(EqVariant::ucEQLine, 7);
  g.graph.setVal(2, 500, 3, 1);
  EXPECT_FALSE(g.graph.InitEQ(0));
  EXPECT_FALSE(g.graph.InitEQ(31));
  EXPECT_EQ(g.graph.count(), 7);
  EXPECT_EQ(g.graph.band(2).F, 500);
  // An accepted count rebuilds every band, so band 2's 500 Hz set above is reset along with the
  // rest.
  ASSERT_TRUE(g.graph.InitEQ(30));
  ASSERT_EQ(g.graph.imgP().size(), 30u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(g.graph.lblP()[i].caption, std::to_string(i + 1));
    EXPECT_TRUE(g.graph.imgP()[i].visible && g.graph.lblP()[i].visible);
    EXPECT_EQ(g.graph.band(i).F, 0);  // every band starts at 0 / 0 / 0
  }
}

// Shrinks from 13 to 5 and then grows to 9. It also shows that a caption set with setNcap before
// InitEQ does not survive it: the rebuilt label 0 reads "1".
TEST(EqGraphInit, CountChangesRemoveOrAddNumberedMarkers) {
  GraphFixture g(EqVariant::MicEQLine, 13);
  g.graph.setNcap("低");
  ASSERT_TRUE(g.graph.InitEQ(5));
  EXPECT_EQ(g.graph.imgP().size(), 5u);
  EXPECT_EQ(g.graph.lblP().size(), 5u);
  ASSERT_TRUE(g.graph.InitEQ(9));
  ASSERT_EQ(g.graph.lblP().size(), 9u);
  EXPECT_EQ(g.graph.lblP()[0].caption, "1");
  EXPECT_EQ(g.graph.lblP()[8].caption, "9");
  EXPECT_TRUE(g.events.empty());  // nothing is selected, nothing reported
}

// The reported tuple carries the whole band, keeping the gain 3 and Q 1.5 from setVal alongside
// the new frequency.
TEST(EqGraphSet, EachSetRaisesOneChangedAndDropsTheSelection) {
  GraphFixture g(EqVariant::ucEQLine, 7);
  g.graph.setVal(2, 500, 3, 1.5);
  g.events.clear();
  g.graph.setF(2, 1000);
  ASSERT_EQ(g.events.size(), 1u);
  EXPECT_EQ(g.events[0], Event(2, 1000, 3, 1.5));
  EXPECT_EQ(g.graph.selected(), -1);
  // Band 2 stays shaded and its hint stays up until the next redraw.
  EXPECT_FALSE(g.graph.scene().highlight.empty());
  EXPECT_TRUE(g.graph.Label1().visible);
  g.graph.redraw();
  EXPECT_TRUE(g.graph.scene().highlight.empty());
  EXPECT_FALSE(g.graph.Label1().visible);
  EXPECT_EQ(g.events.size(), 1u);

  // Band 4 was never set, so its frequency is still 0. setDB and setQ each report once, and the
  // last report carries the -2 dB from the setDB before it.
  g.graph.setDB(4, -2);
  g.graph.setQ(4, 7);
  EXPECT_EQ(g.events.back(), Event(4, 0, -2, 7));
  EXPECT_EQ(g.events.size(), 3u);
}

// Indices 7, -1 and 99 all fall outside 0 to 6, so no call may report anything or alter the curve.
TEST(EqGraphSet, IndexOutsideTheBandsChangesNothing) {
  GraphFixture g(EqVariant::MicEQLine, 7);
  const std::vector<double> before = g.graph.scene().curve;
  g.graph.setDB(7, 3);
  g.graph.setF(-1, 100);
  g.graph.setQ(99, 1);
  g.graph.setVal(7, 100, 3, 1, 1);
  g.graph.setT(7, 1);
  EXPECT_TRUE(g.events.empty());
  EXPECT_EQ(g.graph.scene().curve, before);
}

// The handler sets band 1 once, during the report for band 0. The nested call keeps the value but
// neither reports nor redraws, so the change only appears in the curve after the explicit redraw.
TEST(EqGraphSet, NestedSetFromTheChangedHandlerIsDrawnByTheNextRedraw) {
  GraphFixture g(EqVariant::ucEQLine, 3);
  int nested = 0;
  g.graph.Changed.connect([&](int i, double, double, double) {
    if (i == 0 && nested++ == 0) g.graph.setDB(1, 6);  // skipped redraw, value kept
  });
  g.graph.setVal(0, 1000, 2, 1);
  EXPECT_EQ(nested, 1);
  ASSERT_EQ(g.events.size(), 1u);  // the nested set raised nothing
  EXPECT_EQ(g.graph.band(1).db, 6);
  const double centreRowBefore = g.graph.scene().curve[0];
  g.graph.redraw();
  // Curve values are pixel rows, so a smaller value at column 0 means the curve was drawn higher
  // there.
  EXPECT_LT(g.graph.scene().curve[0], centreRowBefore);  // band 1 (at 0 Hz) lifts column 0 now
  EXPECT_FALSE(g.graph.busy());
}

// A resize inside the handler is held back like a nested set. The curve has one point per pixel
// column plus one, and the -12 dB grid line sits on row H - 1.
TEST(EqGraphSet, ResizeFromTheChangedHandlerIsDrawnByTheNextRedraw) {
  GraphFixture g(EqVariant::ucEQLine, 3);
  g.graph.Changed.connect([&](int, double, double, double) { g.graph.resize(500, 176); });
  g.graph.setVal(0, 1000, 2, 1);
  // The picture stays that of the 858 x 250 plot until the next redraw.
  EXPECT_EQ(g.graph.scene().curve.size(), 859u);
  EXPECT_EQ(g.graph.scene().grid.front().at, 249);  // the -12 dB line
  g.graph.redraw();
  // After resizing to 500 x 176 the plot is 458 x 150, which gives 459 curve points and the -12 dB
  // line on row 149.
  EXPECT_EQ(g.graph.scene().curve.size(), 459u);
  EXPECT_EQ(g.graph.scene().grid.front().at, 149);
}

// Only the Mic variant stores a filter type. In the ucEQLine graph the typed setVal stores a peak
// and setT reports nothing, which leaves a single event.
TEST(EqGraphSet, MicTypesAndTheirDefault) {
  GraphFixture g(EqVariant::MicEQLine, 13);
  g.graph.setVal(0, 500, 6, 1, kLowShelf);
  EXPECT_EQ(g.graph.band(0).T, kLowShelf);
  g.graph.setVal(0, 500, 6, 1);  // an omitted type is a peak
  EXPECT_EQ(g.graph.band(0).T, kPeak);
  g.graph.setT(1, kHighShelf);
  EXPECT_EQ(g.graph.band(1).T, kHighShelf);
  EXPECT_EQ(std::get<0>(g.events.back()), 1);
  // The other variants keep no types.
  GraphFixture uc(EqVariant::ucEQLine, 3);
  uc.graph.setVal(0, 500, 6, 1, kLowShelf);
  uc.graph.setT(0, kHighShelf);
  EXPECT_EQ(uc.graph.band(0).T, kPeak);
  EXPECT_EQ(uc.events.size(), 1u);
}

TEST(EqGraphHint, CaptionFormats) {
  struct Case {
    EqVariant v;
    bool effect;
    int index;
    EqBand band;
    const char* caption;
  } cases[] = {
      {EqVariant::ucEQLine, false, 0, {20, 12, 0.3}, "(G:12.0,Q:0.3,F:20)"},
      {EqVariant::ucEQLine, false, 3, {1000.7, 3.5, 1.2}, "(G:3.5,Q:1.2,F:1000)"},
      {EqVariant::ucEQLine, true, 1, {1000.7, 3.5, 1.2}, "(ECHO G:3.5,Q:1.2,F:1000)"},
      {EqVariant::ucEQLine, true, 2, {50, -1, 2}, "(ECHO G:-1.0,Q:2.0,F:50)"},
      {EqVariant::ucEQLine, true, 4, {50, -1, 2}, "(REVE G:-1.0,Q:2.0,F:50)"},
      {EqVariant::ucEQLine1, true, 3, {99.9, 0, 10}, "(REVE G:0.0,Q:10.0,F:99)"},
      {EqVariant::MicEQLine, true, 4, {630, -2, 1.4}, "(G:-2.0,Q:1.4,F:630)"},
      {EqVariant::MicEQLine, false, 0, {630, -2, 2}, "(G:-2.0,Q:2,F:630)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eqHintCaption(c.v, c.effect, c.index, c.band), c.caption);
  }
}

// The hint starts 10 pixels right of its band's number label on the same row.
TEST(EqGraphHint, ReadsTheEffectFlagAndSitsBesideTheNumber) {
  GraphFixture g(EqVariant::ucEQLine, 7);
  g.flags.lastEqWasEffect = true;
  g.graph.setVal(4, 100, 0, 1);
  const TextItem& hint = g.graph.Label1();
  EXPECT_EQ(hint.caption.rfind("(REVE G:", 0), 0u) << hint.caption;
  const TextItem& number = g.graph.lblP()[4];
  EXPECT_EQ(hint.top, number.top);
  EXPECT_EQ(hint.left, number.left + 10);
  // Near the right edge the hint goes to the left of the number.
  g.graph.setVal(5, 20000, 0, 1);
  const TextItem& right = g.graph.lblP()[5];
  ASSERT_LT(g.graph.plot().W - 100, right.left);
  EXPECT_EQ(g.graph.Label1().left, right.left - g.graph.Label1().width);
}

// A label goes 12 pixels (one text height) above the marker's top. When that top is below 3 the
// label goes 10 pixels below the top instead. Horizontally it is centred on the marker: centre
// left + 5, minus half of a 6-pixel single digit.
TEST(EqGraphLayout, NumberLabelAboveTheMarkerUnlessItsTopIsBelowThree) {
  // Plot height 25: y(g) = 12 - g, so +5 dB puts a 10-pixel marker's top at 2.
  GraphFixture g(EqVariant::ucEQLine, 2, 300, 51);
  g.graph.setVal(0, 1000, 5, 1);
  g.graph.setVal(1, 100, 4, 1);
  ASSERT_EQ(g.graph.imgP()[0].top, 2);
  ASSERT_EQ(g.graph.imgP()[1].top, 3);
  EXPECT_EQ(g.graph.lblP()[0].top, 12);      // 10 below the marker's top
  EXPECT_EQ(g.graph.lblP()[1].top, 3 - 12);  // bottom on the marker's top
  const EqMarker& m = g.graph.imgP()[1];
  EXPECT_EQ(g.graph.lblP()[1].left, m.left + 5 - 3);  // centred over the marker
  EXPECT_EQ(m.left, freqToX(EqVariant::ucEQLine, g.graph.plot().W, 100) - 5);
}

// A 440 x 200 control gives a 398 x 174 plot. The "100Hz" caption is 30 pixels wide, so it sits 15
// pixels left of its frequency position and 3 pixels under the plot.
TEST(EqGraphLayout, AxisLabelsFollowTheSize) {
  GraphFixture g(EqVariant::ucEQLine1, 5, 440, 200);
  EXPECT_EQ(g.graph.plot().W, 398);
  EXPECT_EQ(g.graph.plot().H, 174);
  const TextItem& hz100 = g.graph.lblF()[2];
  EXPECT_EQ(hz100.caption, "100Hz");
  EXPECT_DOUBLE_EQ(hz100.left, 40 + 398 / 1.77851 - 15);
  EXPECT_EQ(hz100.top, 10 + 174 + 3);
  const TextItem& db0 = g.graph.lblDB()[3];
  EXPECT_EQ(db0.caption, "0dB");
  // "0dB" is 18 pixels wide, and its right edge is 2 pixels short of the plot's left edge at 40.
  // Vertically it is centred on row (H - 1) / 2 by taking off half of its 12-pixel height.
  EXPECT_EQ(db0.left, 40 - 18 - 2);
  EXPECT_DOUBLE_EQ(db0.top, 10 + 173 / 2.0 - 6);
  g.graph.resize(500, 226);
  EXPECT_EQ(g.graph.plot().W, 458);
  EXPECT_EQ(g.graph.lblF()[2].top, 10 + 200 + 3);
}

TEST(EqGraphGrid, LinesAndColours) {
  GraphFixture uc(EqVariant::ucEQLine, 3);
  GraphFixture mic(EqVariant::MicEQLine, 3);
  // Each matching line adds the bool result, counted as 0 or 1.
  const auto count = [](const EqScene& s, bool vertical, Rgb c) {
    int n = 0;
    for (const EqGridLine& l : s.grid) n += l.vertical == vertical && l.color == c;
    return n;
  };
  // 13 rows, three of them (+12, 0, -12) bright.
  EXPECT_EQ(count(uc.graph.scene(), false, eq_colors::gridMajor), 3);
  EXPECT_EQ(count(uc.graph.scene(), false, eq_colors::gridMinor), 10);
  // The ucEQLine graph has four bright vertical lines. The Mic graph adds a fifth at 29500 Hz and
  // has 26 dim ones.
  EXPECT_EQ(count(uc.graph.scene(), true, eq_colors::gridMajor), 4);
  EXPECT_EQ(count(mic.graph.scene(), true, eq_colors::gridMajor), 5);  // and 29500 Hz
  EXPECT_EQ(count(mic.graph.scene(), true, eq_colors::gridMinor), 26);
}

// Label2 stays hidden until EQ PASS is switched on. setNcap and setNcap1 caption the first two
// number labels, and a single character is 6 pixels wide.
TEST(EqGraphPass, CaptionAndNumberCaptions) {
  GraphFixture g(EqVariant::MicEQLine, 13);
  EXPECT_FALSE(g.graph.Label2().visible);
  g.graph.setEQPASS(true);
  EXPECT_TRUE(g.graph.EQPASS());
  EXPECT_TRUE(g.graph.Label2().visible);
  EXPECT_EQ(g.graph.Label2().caption, "EQ PASS");
  g.graph.setNcap("低");
  g.graph.setNcap1("高");
  EXPECT_EQ(g.graph.ncap(), "低");
  EXPECT_EQ(g.graph.lblP()[1].caption, "高");
  EXPECT_EQ(g.graph.lblP()[0].width, 6);  // one character wide
}

// The press at (3.4, 6.6) grabs the whole pixel (3, 7) and moves the marker by the lost 0.4 pixel.
// A move to (23, -23) is read as 20 right and 30 up of that grab point. The new frequency and gain
// are then taken at the marker's centre, 5 pixels in from its moved left and top.
TEST(EqGraphDrag, GrabOffsetStaysUnderThePointer) {
  GraphFixture g(EqVariant::ucEQLine, 3);
  g.graph.setVal(1, 1000, 0, 1);
  const EqMarker start = g.graph.imgP()[1];
  g.graph.markerMouseDown(1, kLeftButton, 3.4, 6.6);  // grab (3, 7)
  EXPECT_EQ(g.graph.pointer(), PointerShape::kSizeAll);
  EXPECT_EQ(g.graph.selected(), 1);
  // The press itself moves the marker by the part of a pixel the grab lost.
  const EqMarker pressed = g.graph.imgP()[1];
  EXPECT_DOUBLE_EQ(pressed.left, start.left + 0.4);
  g.events.clear();
  // 20 pixels right and 30 up of the grab point, seen from the marker.
  g.graph.markerMouseMove(1, kLeftButton, 3 + 20, 7 - 30);
  ASSERT_EQ(g.events.size(), 1u);
  const double W = g.graph.plot().W, H = g.graph.plot().H;
  EXPECT_DOUBLE_EQ(std::get<1>(g.events[0]),
                   xToFreq(EqVariant::ucEQLine, W, pressed.left + 20 + 5));
  EXPECT_DOUBLE_EQ(std::get<2>(g.events[0]), yToGain(H, pressed.top - 30 + 5));
  // Other buttons do not drag; the release redraws and reports again.
  g.graph.markerMouseMove(1, kRightButton, 50, 50);
  g.graph.markerMouseMove(1, kLeftButton | kRightButton, 50, 50);
  EXPECT_EQ(g.events.size(), 1u);
  g.graph.markerMouseUp(1);
  EXPECT_EQ(g.graph.pointer(), PointerShape::kArrow);
  EXPECT_EQ(g.events.size(), 2u);
  EXPECT_EQ(g.graph.selected(), 1);
}

// In the Mic variant a right-button press already shows the hint and the cross pointer, but
// without a move the band's frequency stays at 1000.
TEST(EqGraphDrag, MicShowsTheHintAtPressAndUsesTheCrossHair) {
  GraphFixture g(EqVariant::MicEQLine, 3);
  g.graph.setVal(0, 1000, 0, 1);
  g.graph.redraw();
  ASSERT_FALSE(g.graph.Label1().visible);
  g.graph.markerMouseDown(0, kRightButton, 4, 4);  // no move step with the right button
  EXPECT_TRUE(g.graph.Label1().visible);
  EXPECT_EQ(g.graph.pointer(), PointerShape::kCross);
  EXPECT_EQ(g.graph.band(0).F, 1000);
}

}  // namespace
}  // namespace kavel
