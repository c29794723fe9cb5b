// Every slider the window builds runs over the positions the registry's
// codec gives its parameter, so a value read, typed or loaded is bounded the
// same way everywhere.
#include <gtest/gtest.h>

#include <string>

#include "panel_fixture.h"
#include "panels/parameter_bindings.h"

namespace kavel::testing {
namespace {

using SliderRanges = PanelTest;

TEST_F(SliderRanges, AreTheRegistrys) {
  for (const Param& p : parameters()) {
    if (p.edit != Edit::Slider) continue;
    const Slider& s = sliderOf(form(), p.id);
    EXPECT_EQ(s.min(), p.codec.lo) << p.name;
    EXPECT_EQ(s.max(), p.codec.hi) << p.name;
    // The subwoofer's frequency boxes start with the read-back's spelling.
    const std::string& box = boxOf(form(), p.id).text();
    EXPECT_TRUE(box == p.codec.text(s.value()) || box == p.codec.readText(s.value()))
        << p.name << " shows " << box;
  }
}

}  // namespace
}  // namespace kavel::testing
