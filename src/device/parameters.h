#pragma once
// The parameter registry: one row per parameter the processor holds, keyed
// by its ParamId. A row says everything the program knows of a parameter
// apart from where it sits in a layout: the name and label users see, the
// command that carries it, its codec (position, wire value, the number the
// panel shows and its text), the models that have it and the parameters
// that bound it. Layouts (read-back bytes, import frame, preset lines,
// frames) are tables of their own whose rows name a ParamId.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/bytes.h"
#include "device/command.h"
#include "device/equalizers.h"

namespace kavel {

enum class ParamId : std::uint8_t {
  // Microphone, with the top bar's master volume.
  MicVolume, MicHighPass, MicLowPass, MicPhase, MicFeedbackSuppress, MicLimitThreshold,
  MicCompRatio, MicCompRelease, MicCompAttack, MicEqBypass, MicEqLhPass,
  // Music, with the top bar's master volume.
  MusicVolume, MusicHighPass, MusicPhase, MusicBalance, MusicKeyShift, MusicToLr, MicToLr,
  EffectToLr, MusicLimitThreshold, MusicCompRatio, MusicCompRelease, MusicCompAttack,
  MusicEqBypass, MusicEqLhPass,
  // Effect, with the top bar's effect volume.
  EffectVolume, EffectMix, EchoMode, EchoPhase, EchoDelay, EchoSpeed, EchoHighPass, EchoLowPass,
  ReverbType, ReverbPhase, ReverbDelay, ReverbTime, ReverbHighPass, ReverbLowPass,
  // Center and surround.
  MusicToCenter, MicToCenter, EffectToCenter, CenterPhase, MusicToSurround, MicToSurround,
  EffectToSurround, SurroundDelay, SurroundPhase,
  // Subwoofer and settings, with the top bar's music input.
  MusicInput, SubVolume, SubCrossover, SubLowCut, SubPhase, MicMaxVolume, MicInitVolume,
  MusicMaxVolume, MusicInitVolume, SubSingVolume, SubSwitchTime, SubMode, InitSwitch, KeyLock,
};
inline constexpr int kParamCount = static_cast<int>(ParamId::KeyLock) + 1;

// The panels, in the order of their buttons.
inline constexpr int kMicPanel = 0, kMusicPanel = 1, kEffectPanel = 2, kCenterSurroundPanel = 3,
                     kSubSettingsPanel = 4;
inline constexpr int kPanelCount = 5;
// Their names, as their buttons and title strips show them.
inline constexpr const char* kPanelNames[kPanelCount] = {"话筒", "音乐", "效果", "中置/环绕",
                                                         "超低/设定"};

// How the operator edits the parameter, which decides how it is read and set.
enum class Edit : std::uint8_t {
  Slider,    // a slider or scroll bar, moved to a position; its value box shows it
  Toggle,    // a button with two captions (phase, 开/关, 自动/手动), clicked to turn it over
  Shelf,     // a toggle captioned "LH-PASS ON" or "LH-PASS OFF" that makes bands 0 and 1 shelves
  Bypass,    // a button lit green while its equalizer is bypassed
  CheckBox,  // a check box, checked for on
  KeyShift,  // the thirteen key-shift buttons and the box that shows the shift
  List,      // a drop-down list; its entries are the values
  Cycle,     // a button whose caption steps through its values, one per click
};

// How a slider's position p becomes the number its command carries:
// sign x p + offset.
struct Wire {
  int sign = 1;
  int offset = 0;
};
inline constexpr Wire kPosition{};
inline constexpr Wire kNegated{-1, 0};     // the limiter bars run 0..-30
inline constexpr Wire kReversed{-1, 100};  // the balance

// The number the operator types for a slider, the one its value box shows:
// (p x mul + add) / div, or the frequency of the code p.
struct Shown {
  int mul = 1;
  int add = 0;
  int div = 1;  // 1, 10 or 100: the decimals the number may have
  bool frequency = false;
};
inline constexpr Shown kAsPosition{};
inline constexpr Shown kFrequency{1, 0, 1, true};

// A slider's (and the key shift's) codec: its positions, the wire value and
// the text of each, and how a frame reads the number in the value box.
struct Codec {
  int lo = 0, hi = 0;  // the positions
  Wire wire = kPosition;
  Shown shown = kAsPosition;
  std::string (*text)(int p) = nullptr;  // what the value box shows
  // What the read-back writes into the box, where it differs from `text`.
  std::string (*readBackText)(int p) = nullptr;
  // A frame built from the box's number x: (x + add) x factor.
  double add = 0, factor = 1;
  int width = 1;  // wire bytes, high byte first

  int wireOf(int p) const { return wire.sign * p + wire.offset; }
  int positionOf(int wireValue) const { return wire.sign * (wireValue - wire.offset); }
  std::string readText(int p) const { return (readBackText ? readBackText : text)(p); }
};

// The two captions of a toggle and what the operator types for each.
struct Captions {
  const char* on;
  const char* off;
  const char* typedOn;
  const char* typedOff;
};

// The models that have a parameter (that the connect's read-back fills).
enum class Models : std::uint8_t { All, NotAltModel3, OneAndTwo, OneOnly };
bool hasParameter(Models models, int deviceModel, bool altModel3);

struct Param {
  ParamId id;
  const char* name;   // the processor's parameter name
  int panel;          // the panel it sits on
  const char* label;  // what the panel writes beside the control
  Edit edit;
  ParamCommand command;
  Codec codec{};  // Slider and KeyShift
  // A slider the panel clamps to another's position: never above `ceiling`
  // (a maximum volume, the crossover above the low cut), never below `floor`.
  std::optional<ParamId> ceiling{}, floor{};
  Models models = Models::All;
  // The models whose editor shows its control, where fewer than have it:
  // the others fill it on a read-back, but it cannot be seen or set.
  std::optional<Models> shownOn{};
  // What VALUE means, for --help; lists, cycles and toggles add their values.
  const char* hint = "";
  // The equalizer a Bypass or Shelf row switches.
  Eq eq = Eq::Mic;
  // Toggle and Shelf: the captions.
  const Captions* captions = nullptr;
  // List and Cycle: the values, in list order or in the order of the clicks.
  const std::vector<std::string>& (*items)() = nullptr;
  // A list that disables this slider while it holds its first entry ("关").
  std::optional<ParamId> offWith{};
};

// Whether the connected model's editor shows the parameter's control.
bool editorShows(const Param& p, int deviceModel, bool altModel3);

std::span<const Param> parameters();
const Param& param(ParamId id);
const Param* findParam(std::string_view name);

// The lists' entries, as the panels fill them.
const std::vector<std::string>& echoModes();
const std::vector<std::string>& reverbTypes();
// The music inputs in the order the button's clicks step through them.
const std::vector<std::string>& musicInputs();

// The operator's value a caption or an entry stands for: 1 for a toggle's or
// a shelf's "on" caption and 0 for any other; the index of a list's or a
// cycle's entry, -1 for a text that is none of them.
int captionPosition(const Param& p, const std::string& text);
// The music input the button's next click steps to from `caption`.
int nextMusicInputPosition(const std::string& caption);

}  // namespace kavel
