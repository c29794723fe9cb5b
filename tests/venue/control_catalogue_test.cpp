// The catalogue a browser builds a room's page from: each parameter's
// operator values with the wire value, the box's text and the word `set`
// takes, checked against values read off the panels by hand.
#include "venue/control_catalogue.h"

#include <gtest/gtest.h>

#include "device/typed_values.h"

namespace kavel::venue {
namespace {

// Finds a parameter by name with a linear scan; a missing one records a failure and returns a
// static null Json, so the caller still gets a reference that outlives the call and the test goes
// on.
const Json& entry(const Json& catalogue, const std::string& name) {
  for (const Json& p : catalogue["parameters"])
    if (p["name"] == name) return p;
  static const Json none;
  ADD_FAILURE() << "no parameter " << name;
  return none;
}

// Operator values run from choices.lo up, one slot each, while wire values need not follow them:
// musicBalance 0 and 50 sit at wire 100 and 50, and echoLowPass 405 and 1800 both fit wire = value
// − 400.
TEST(ControlCatalogue, EachValueHasItsWireValueTextAndWord) {
  const Json catalogue = controlCatalogue();
  struct Case {
    const char* name;
    int value;  // the operator value
    int wire;
    const char* text;
    const char* word;
  };
  const Case cases[] = {
      {"echoLowPass", 405, 5, "4.05KHZ", "4.05"},
      {"echoLowPass", 1800, 1400, "18KHZ", "18"},
      {"reverbDelay", 80, 80, "80ms", "80"},
      {"musicBalance", 50, 50, "LR 50%", "50"},
      {"musicBalance", 0, 100, "L 100%", "0"},
      {"micLimitThreshold", -12, 12, "-12dB", "-12"},
      {"musicKeyShift", -6, 0, "-6", "-6"},
      {"musicKeyShift", 3, 9, " 3", "3"},
      {"micEqLhPass", 1, 0x7F, "LH-PASS ON", "ON"},
      {"micPhase", 1, 0x7F, "180", "180"},
      {"echoMode", 0, 0, "关", "关"},
      {"musicInput", 3, 0, "SPD", "SPD"},
      {"initSwitch", 1, 0x7F, "开", "开"},
  };
  for (const Case& c : cases) {
    const Json& choices = entry(catalogue, c.name)["choices"];
    // The slot of a value is value − lo; musicKeyShift -6 and 3 are nine slots apart, as their
    // wire values 0 and 9 are.
    const int i = c.value - choices["lo"].get<int>();
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    // ASSERT here ends the whole test, so the range of i is checked before any array is read at
    // it.
    ASSERT_TRUE(i >= 0 && i < int(choices["values"].size()));
    EXPECT_EQ(choices["values"][i], c.wire);
    EXPECT_EQ(choices["texts"][i], c.text);
    EXPECT_EQ(choices["words"][i], c.word);
  }
}

// Every word the catalogue offers, parsed against its parameter, gives no error and the operator
// value of its slot, lo + i.
TEST(ControlCatalogue, EveryWordIsReadBackAsItsValue) {
  const Json catalogue = controlCatalogue();
  for (const Json& p : catalogue["parameters"]) {
    // Each catalogue name is taken to be a known parameter; findParam's result is dereferenced
    // unchecked.
    const Param& row = *findParam(p["name"].get<std::string>());
    const Json& choices = p["choices"];
    for (std::size_t i = 0; i < choices["words"].size(); ++i) {
      const TypedValue typed = parseTyped(row, choices["words"][i].get<std::string>());
      EXPECT_EQ(typed.error, "");
      EXPECT_EQ(typed.value, choices["lo"].get<int>() + int(i)) << row.name << " " << choices["words"][i];
    }
  }
}

// Beyond values, the catalogue gives the panels, the master controls, each control's label,
// editor, the control that turns it off, its models as strings, its equalizer, and the parameters
// bounding it from above or below.
TEST(ControlCatalogue, SaysWhereEachControlShowsAndWhatBoundsIt) {
  const Json catalogue = controlCatalogue();
  EXPECT_EQ(catalogue["panels"][3], "中置/环绕");
  EXPECT_EQ(catalogue["masters"], Json::parse(R"(["micVolume", "musicVolume", "effectVolume"])"));
  const Json& echoSpeed = entry(catalogue, "echoSpeed");
  EXPECT_EQ(echoSpeed["label"], "回声速度");
  EXPECT_EQ(echoSpeed["edit"], "slider");
  EXPECT_EQ(echoSpeed["offWith"], "echoMode");
  EXPECT_EQ(entry(catalogue, "micFeedbackSuppress")["models"], Json::parse(R"(["1"])"));
  EXPECT_EQ(entry(catalogue, "micEqBypass")["models"], Json::parse(R"(["1", "2"])"));
  EXPECT_EQ(entry(catalogue, "micEqBypass")["equalizer"], "micEqBand");
  EXPECT_EQ(entry(catalogue, "micInitVolume")["ceiling"], "micMaxVolume");
  EXPECT_EQ(entry(catalogue, "subCrossover")["floor"], "subLowCut");
  // Equalizers are listed in a fixed order; index 5 is the sub's, with five bands over 20 to 400
  // and no bypass or reset, which read as null.
  const Json& sub = catalogue["equalizers"][5];
  EXPECT_EQ(sub["name"], "subEqBand");
  EXPECT_EQ(sub["bands"], 5);
  EXPECT_EQ(sub["frequency"], Json::parse("[20, 400]"));
  EXPECT_EQ(sub["bypass"], nullptr);
  EXPECT_EQ(sub["reset"], nullptr);
  EXPECT_EQ(catalogue["equalizers"][0]["reset"], "micEqReset");
  EXPECT_EQ(catalogue["equalizers"][1]["shelf"], "musicEqLhPass");
}

}  // namespace
}  // namespace kavel::venue
