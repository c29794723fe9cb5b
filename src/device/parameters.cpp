/*
 * Builds the parameter registry as one constant array in ParamId order, so param() reaches a row
 * by indexing with the id. Rows are written with designated initialisers, or through the shared,
 * phase and volume helpers for shapes that repeat; codecs, captions and hint texts used by several
 * rows sit above the array. After the array come lookups by id and name, the model rules that
 * decide which parameters exist and which the editor shows, the list entries, and the mapping of a
 * caption or entry to the operator's value. musicInputs derives its order from nextMusicInput
 * rather than listing it.
 */
#include "device/parameters.h"

#include <algorithm>

#include "device/display_texts.h"

namespace kavel {

namespace {

using P = ParamId;
constexpr Owner T2 = Owner::Timer2, T3 = Owner::Timer3;

// On is "180" and off "0", so captionPosition gives 1 for "180". The typed forms repeat the
// captions.
constexpr Captions kPhase{"180", "0", "180", "0"};
constexpr Captions kOnOff{"ON", "OFF", "ON", "OFF"};
// The panel's captions carry the LH-PASS prefix, while the operator types only ON or OFF.
constexpr Captions kShelf{"LH-PASS ON", "LH-PASS OFF", "ON", "OFF"};
constexpr Captions kInit{"开", "关", "开", "关"};
constexpr Captions kSubMode{"自动", "手动", "自动", "手动"};

// These text functions differ only in the unit written after the frequency of the code.
std::string highPassText(int p) { return freqCodeText(p, ""); }
std::string effectHighPassText(int p) { return freqCodeText(p, "HZ"); }
// The subwoofer's panel writes "Hz"; its read-back writes "HZ".
std::string subFreqText(int p) { return freqCodeText(p, "Hz"); }

// Codecs shared by several sliders.
constexpr Codec level(int hi = 80) { return {.lo = 0, .hi = hi, .text = levelText}; }
// The positions 0..155 are frequency codes, and the operator types and sees each code's frequency,
// not the position itself.
constexpr Codec kHighPass{.lo = 0, .hi = 155, .shown = kFrequency, .text = highPassText};
// The wire value is the position negated: position -12 goes out as 12 and shows "-12dB".
constexpr Codec kLimiter{.lo = -30, .hi = 0, .wire = kNegated, .text = limiterText};
// Position 63 shows 100%, position 0 shows 0%.
constexpr Codec kRatio{.lo = 0, .hi = 63, .text = compRatioText};
constexpr Codec kTime{.lo = 1, .hi = 127, .text = levelText};
// Codes up to 472 do not fit one byte, so width 2 sends a word, high byte first: 472 goes out as
// 0x01, 0xD8. The low-pass codec below is also two bytes wide. Position 405 goes out as 5 and
// shows 405 / 100 = 4.05, and a typed 4.05 becomes (4.05 - 4) x 100 = 5.
constexpr Codec kEffectHighPass{
    .lo = 0, .hi = 472, .shown = kFrequency, .text = effectHighPassText, .width = 2};
// The low-pass sliders run from 400 (4 kHz); the processor counts tens of Hz above 4 kHz.
constexpr Codec kEffectLowPass{.lo = 400, .hi = 1800, .wire = {1, -400}, .shown = {1, 0, 100},
                               .text = effectLowPassText, .add = -4, .factor = 100, .width = 2};
// A one-byte code 0..255. readText uses readBackText when it is set, so the panel and the
// read-back write different units.
constexpr Codec kSubFreq{.lo = 0, .hi = 255, .shown = kFrequency, .text = subFreqText,
                         .readBackText = effectHighPassText};

// The hints describe the number the operator types. For a frequency slider this is the shown
// frequency, not the code position.
const char kLevel[] = "0..80";
const char kHighPassHint[] = "frequency in Hz as shown, 20..200 (2 Hz steps above 150)";
const char kLimiterHint[] = "-30..0 (dB)";
const char kRatioHint[] =
    "the bar's position 0..63; the panel shows its percent, (position x 100) div 63";
const char kTimeHint[] = "1..127";
const char kEffectHighPassHint[] =
    "frequency in Hz as shown, 20..1001 (steps of 2 Hz above 150, of 3 Hz above 500)";
const char kLowPassHint[] = "kHz as shown, 4..18 in steps of 0.01 (4.05 for 4.05KHZ)";
const char kMaxHint[] = "0..80, not below the power-on and master volumes it caps";
const char kShelfHint[] = "(ON: bands 0 and 1 are low and high shelves)";

// A level slider of the given panel, carried by a command several share.
constexpr Param shared(P id, const char* name, int panel, const char* label, Integer kind,
                       Byte group, Byte code, Owner owner, int hi = 80, const char* hint = kLevel) {
  // The codec runs 0..hi and shows the position itself. Several rows pass the same kind and group
  // with different codes, such as kind 12 for the three LR sends, so one command carries all of
  // them.
  return {.id = id, .name = name, .panel = panel, .label = label, .edit = Edit::Slider,
          .command = {kind, group, code, owner}, .codec = level(hi), .hint = hint};
}
constexpr Param phase(P id, const char* name, int panel, const char* label, Integer kind,
                      Byte group, Byte code, Owner owner) {
  // A toggle with the 180/0 captions and no codec.
  return {.id = id, .name = name, .panel = panel, .label = label, .edit = Edit::Toggle,
          .command = {kind, group, code, owner}, .captions = &kPhase};
}
// A plain 0..80 volume slider of the settings.
constexpr Param volume(P id, const char* name, const char* label, Integer kind, Byte code,
                       const char* hint = kLevel, std::optional<P> ceiling = {}) {
  // Every settings volume uses group 0x08, Timer3 and a 0..80 codec; only the code differs. Only
  // the two power-on volumes pass a ceiling, so the panel clamps micInitVolume to micMaxVolume's
  // position.
  return {.id = id, .name = name, .panel = kSubSettingsPanel, .label = label,
          .edit = Edit::Slider, .command = {kind, 0x08, code, T3}, .codec = level(),
          .ceiling = ceiling, .hint = hint};
}

// In the order the dump lists them, which is the order of ParamId.
const Param kParams[] = {
    // Microphone.
    {.id = P::MicVolume, .name = "micVolume", .panel = kMicPanel, .label = "麦克风",
     .edit = Edit::Slider, .command = {8, 0x02, 0x07, T2}, .codec = level(),
     .ceiling = P::MicMaxVolume, .hint = "0..80, at most micMaxVolume"},
    {.id = P::MicHighPass, .name = "micHighPass", .panel = kMicPanel, .label = "麦克风高通",
     .edit = Edit::Slider, .command = {3, 0x02, 0x02, T2}, .codec = kHighPass,
     .hint = kHighPassHint},
    {.id = P::MicLowPass, .name = "micLowPass", .panel = kMicPanel, .label = "麦克风低通",
     .edit = Edit::Slider, .command = {76, 0x02, 0x0B, T2},
     .codec = {.lo = 0, .hi = 12, .shown = {1, 8, 1}, .text = micLowPassText},
     .models = Models::NotAltModel3, .hint = "8..20 (kHz)"},
    phase(P::MicPhase, "micPhase", kMicPanel, "麦克风相位", 53, 0x02, 0x08, T2),
    {.id = P::MicFeedbackSuppress, .name = "micFeedbackSuppress", .panel = kMicPanel,
     .label = "话筒反馈抑制开关", .edit = Edit::CheckBox, .command = {18, 0x02, 0x0D, T2},
     .shownOn = Models::OneOnly, .hint = "ON or OFF"},
    {.id = P::MicLimitThreshold, .name = "micLimitThreshold", .panel = kMicPanel,
     .label = "限幅值", .edit = Edit::Slider, .command = {4, 0x02, 0x03, T2}, .codec = kLimiter,
     .hint = kLimiterHint},
    {.id = P::MicCompRatio, .name = "micCompRatio", .panel = kMicPanel, .label = "压缩比例",
     .edit = Edit::Slider, .command = {5, 0x02, 0x04, T2}, .codec = kRatio, .hint = kRatioHint},
    {.id = P::MicCompRelease, .name = "micCompRelease", .panel = kMicPanel, .label = "释放时间",
     .edit = Edit::Slider, .command = {6, 0x02, 0x05, T2}, .codec = kTime, .hint = kTimeHint},
    {.id = P::MicCompAttack, .name = "micCompAttack", .panel = kMicPanel, .label = "启动时间",
     .edit = Edit::Slider, .command = {7, 0x02, 0x06, T2}, .codec = kTime, .hint = kTimeHint},
    {.id = P::MicEqBypass, .name = "micEqBypass", .panel = kMicPanel, .label = "EQ PASS",
     .edit = Edit::Bypass, .command = {100, 0x02, 0x0C, T2, 101},
     .shownOn = Models::OneAndTwo, .hint = "ON (bypassed) or OFF"},
    {.id = P::MicEqLhPass, .name = "micEqLhPass", .panel = kMicPanel, .label = "LH-PASS",
     .edit = Edit::Shelf, .command = {75, 0x02, 0x0A, T2}, .models = Models::NotAltModel3,
     .shownOn = Models::OneAndTwo, .hint = kShelfHint, .captions = &kShelf},
    // Music.
    {.id = P::MusicVolume, .name = "musicVolume", .panel = kMusicPanel, .label = "音乐",
     .edit = Edit::Slider, .command = {10, 0x03, 0x02, T2}, .codec = level(),
     .ceiling = P::MusicMaxVolume, .hint = "0..80, at most musicMaxVolume"},
    {.id = P::MusicHighPass, .name = "musicHighPass", .panel = kMusicPanel, .label = "音乐高通",
     .edit = Edit::Slider, .command = {98, 0x03, 0x0E, T2}, .codec = kHighPass,
     .hint = kHighPassHint},
    phase(P::MusicPhase, "musicPhase", kMusicPanel, "音乐相位", 56, 0x03, 0x0B, T2),
    {.id = P::MusicBalance, .name = "musicBalance", .panel = kMusicPanel, .label = "音乐平衡",
     .edit = Edit::Slider, .command = {55, 0x03, 0x0A, T2},
     .codec = {.lo = 0, .hi = 100, .wire = kReversed, .text = balanceText},
     .hint = "the slider's position 0..100 (50 in the middle: LR 50%; 30 shows L 70%, "
             "70 shows R 70%)"},
    {.id = P::MusicKeyShift, .name = "musicKeyShift", .panel = kMusicPanel, .label = "音乐变调",
     .edit = Edit::KeyShift, .command = {72, 0x03, 0x0C, T2},
     .codec = {.lo = -6, .hi = 6, .wire = {1, 6}, .text = keyShiftText, .add = 6},
     .hint = "-6..6"},
    shared(P::MusicToLr, "musicToLr", kMusicPanel, "音乐到LR音量", 12, 0x03, 0x03, T2),
    shared(P::MicToLr, "micToLr", kMusicPanel, "话筒到LR音量", 12, 0x03, 0x04, T2),
    shared(P::EffectToLr, "effectToLr", kMusicPanel, "效果到LR音量", 12, 0x03, 0x05, T2),
    {.id = P::MusicLimitThreshold, .name = "musicLimitThreshold", .panel = kMusicPanel,
     .label = "压限值", .edit = Edit::Slider, .command = {13, 0x03, 0x06, T2}, .codec = kLimiter,
     .hint = kLimiterHint},
    {.id = P::MusicCompRatio, .name = "musicCompRatio", .panel = kMusicPanel, .label = "压缩比例",
     .edit = Edit::Slider, .command = {14, 0x03, 0x07, T2}, .codec = kRatio, .hint = kRatioHint},
    {.id = P::MusicCompRelease, .name = "musicCompRelease", .panel = kMusicPanel,
     .label = "释放时间", .edit = Edit::Slider, .command = {15, 0x03, 0x08, T2}, .codec = kTime,
     .hint = kTimeHint},
    {.id = P::MusicCompAttack, .name = "musicCompAttack", .panel = kMusicPanel,
     .label = "启动时间", .edit = Edit::Slider, .command = {16, 0x03, 0x09, T2}, .codec = kTime,
     .hint = kTimeHint},
    {.id = P::MusicEqBypass, .name = "musicEqBypass", .panel = kMusicPanel, .label = "EQ PASS",
     .edit = Edit::Bypass, .command = {102, 0x03, 0x10, T2, 103},
     .shownOn = Models::OneAndTwo, .hint = "ON (bypassed) or OFF", .eq = Eq::Music},
    {.id = P::MusicEqLhPass, .name = "musicEqLhPass", .panel = kMusicPanel, .label = "LH-PASS",
     .edit = Edit::Shelf, .command = {99, 0x03, 0x0F, T2}, .models = Models::OneAndTwo,
     .hint = kShelfHint, .eq = Eq::Music, .captions = &kShelf},
    // Effect.
    {.id = P::EffectVolume, .name = "effectVolume", .panel = kEffectPanel, .label = "效果",
     .edit = Edit::Slider, .command = {44, 0x07, 0x08, T2}, .codec = level(50), .hint = "0..50"},
    {.id = P::EffectMix, .name = "effectMix", .panel = kEffectPanel, .label = "效果比例",
     .edit = Edit::Slider, .command = {45, 0x07, 0x09, T2},
     .codec = {.lo = 0, .hi = 100, .text = effectMixText},
     .hint = "the slider's position 0..100 (50 shows 回声+混响, 70 shows 混响 70%, 30 shows "
             "回声 70%); echoMode=关 and reverbType=关 move it, so give it after them"},
    {.id = P::EchoMode, .name = "echoMode", .panel = kEffectPanel, .label = "回声",
     .edit = Edit::List, .command = {46, 0x07, 0x0A, T2}, .items = echoModes},
    phase(P::EchoPhase, "echoPhase", kEffectPanel, "回声相位", 47, 0x07, 0x0B, T2),
    {.id = P::EchoDelay, .name = "echoDelay", .panel = kEffectPanel, .label = "回声延时",
     .edit = Edit::Slider, .command = {49, 0x07, 0x0C, T2},
     .codec = {.lo = 0, .hi = 100, .text = percentText}, .hint = "0..100 (%)",
     .offWith = P::EchoMode},
    {.id = P::EchoSpeed, .name = "echoSpeed", .panel = kEffectPanel, .label = "回声速度",
     .edit = Edit::Slider, .command = {50, 0x07, 0x0D, T2},
     .codec = {.lo = 0, .hi = 200, .shown = {2, 0, 1}, .text = echoSpeedText, .factor = 0.5},
     .hint = "0..400 (ms), even", .offWith = P::EchoMode},
    {.id = P::EchoHighPass, .name = "echoHighPass", .panel = kEffectPanel, .label = "回声高通",
     .edit = Edit::Slider, .command = {51, 0x07, 0x0E, T2}, .codec = kEffectHighPass,
     .hint = kEffectHighPassHint, .offWith = P::EchoMode},
    {.id = P::EchoLowPass, .name = "echoLowPass", .panel = kEffectPanel, .label = "回声低通",
     .edit = Edit::Slider, .command = {52, 0x07, 0x0F, T2}, .codec = kEffectLowPass,
     .hint = kLowPassHint, .offWith = P::EchoMode},
    {.id = P::ReverbType, .name = "reverbType", .panel = kEffectPanel, .label = "混响",
     .edit = Edit::List, .command = {37, 0x07, 0x02, T2}, .items = reverbTypes},
    phase(P::ReverbPhase, "reverbPhase", kEffectPanel, "混响相位", 38, 0x07, 0x03, T2),
    {.id = P::ReverbDelay, .name = "reverbDelay", .panel = kEffectPanel, .label = "混响延时",
     .edit = Edit::Slider, .command = {40, 0x07, 0x04, T2},
     .codec = {.lo = 0, .hi = 100, .text = millisecondsText}, .hint = "0..100 (ms)",
     .offWith = P::ReverbType},
    {.id = P::ReverbTime, .name = "reverbTime", .panel = kEffectPanel, .label = "混响时间",
     .edit = Edit::Slider, .command = {41, 0x07, 0x05, T2},
     .codec = {.lo = 0, .hi = 100, .shown = {1, 0, 10}, .text = reverbTimeText, .factor = 10},
     .hint = "0..10 (s) in steps of 0.1 (3.7 for 3.7s)", .offWith = P::ReverbType},
    {.id = P::ReverbHighPass, .name = "reverbHighPass", .panel = kEffectPanel,
     .label = "混响高通", .edit = Edit::Slider, .command = {42, 0x07, 0x06, T2},
     .codec = kEffectHighPass, .hint = kEffectHighPassHint, .offWith = P::ReverbType},
    {.id = P::ReverbLowPass, .name = "reverbLowPass", .panel = kEffectPanel, .label = "混响低通",
     .edit = Edit::Slider, .command = {43, 0x07, 0x07, T2}, .codec = kEffectLowPass,
     .hint = kLowPassHint, .offWith = P::ReverbType},
    // Center and surround.
    shared(P::MusicToCenter, "musicToCenter", kCenterSurroundPanel, "音乐到中置", 25, 0x05, 0x02,
           T3),
    shared(P::MicToCenter, "micToCenter", kCenterSurroundPanel, "麦克风到中置", 25, 0x05, 0x03,
           T3),
    shared(P::EffectToCenter, "effectToCenter", kCenterSurroundPanel, "效果到中置", 25, 0x05,
           0x04, T3),
    phase(P::CenterPhase, "centerPhase", kCenterSurroundPanel, "中置相位", 28, 0x05, 0x05, T3),
    shared(P::MusicToSurround, "musicToSurround", kCenterSurroundPanel, "音乐到环绕", 31, 0x06,
           0x02, T3),
    shared(P::MicToSurround, "micToSurround", kCenterSurroundPanel, "话筒到环绕", 31, 0x06, 0x03,
           T3),
    shared(P::EffectToSurround, "effectToSurround", kCenterSurroundPanel, "效果到环绕", 31, 0x06,
           0x04, T3),
    shared(P::SurroundDelay, "surroundDelay", kCenterSurroundPanel, "环绕延时", 31, 0x06, 0x06,
           T3, 200, "0..200"),
    phase(P::SurroundPhase, "surroundPhase", kCenterSurroundPanel, "环绕相位", 34, 0x06, 0x05,
          T3),
    // Subwoofer and settings.
    {.id = P::MusicInput, .name = "musicInput", .panel = kSubSettingsPanel,
     .label = "音乐输入选择", .edit = Edit::Cycle, .command = {63, 0x08, 0x05, T3},
     .items = musicInputs},
    {.id = P::SubVolume, .name = "subVolume", .panel = kSubSettingsPanel, .label = "超低音音量",
     .edit = Edit::Slider, .command = {20, 0x04, 0x02, T3}, .codec = level(), .hint = kLevel},
    {.id = P::SubCrossover, .name = "subCrossover", .panel = kSubSettingsPanel,
     .label = "超低音分频", .edit = Edit::Slider, .command = {21, 0x04, 0x03, T3},
     .codec = kSubFreq, .floor = P::SubLowCut,
     .hint = "frequency in Hz as shown, 20..400 (2 Hz steps above 150), not below subLowCut"},
    {.id = P::SubLowCut, .name = "subLowCut", .panel = kSubSettingsPanel, .label = "超低音低切",
     .edit = Edit::Slider, .command = {78, 0x04, 0x05, T3}, .codec = kSubFreq,
     .ceiling = P::SubCrossover, .models = Models::NotAltModel3,
     .hint = "frequency in Hz as shown, 20..400, not above subCrossover"},
    phase(P::SubPhase, "subPhase", kSubSettingsPanel, "超低音相位", 22, 0x04, 0x04, T3),
    volume(P::MicMaxVolume, "micMaxVolume", "麦克风最大音量", 59, 0x01, kMaxHint),
    volume(P::MicInitVolume, "micInitVolume", "麦克风初始化音量", 60, 0x02,
           "0..80, at most micMaxVolume", P::MicMaxVolume),
    volume(P::MusicMaxVolume, "musicMaxVolume", "音乐最大音量", 61, 0x03, kMaxHint),
    volume(P::MusicInitVolume, "musicInitVolume", "音乐初始化音量", 62, 0x04,
           "0..80, at most musicMaxVolume", P::MusicMaxVolume),
    volume(P::SubSingVolume, "subSingVolume", "超低音演唱音量", 66, 0x07),
    {.id = P::SubSwitchTime, .name = "subSwitchTime", .panel = kSubSettingsPanel,
     .label = "超低音切换时间", .edit = Edit::Slider, .command = {69, 0x08, 0x09, T3},
     .codec = {.lo = 1, .hi = 8, .wire = {1, -1}, .text = switchTimeText, .add = -1},
     .hint = "1..8 (s)"},
    {.id = P::SubMode, .name = "subMode", .panel = kSubSettingsPanel, .label = "超低音模式",
     .edit = Edit::Toggle, .command = {67, 0x08, 0x08, T3}, .captions = &kSubMode},
    {.id = P::InitSwitch, .name = "initSwitch", .panel = kSubSettingsPanel, .label = "初始化",
     .edit = Edit::Toggle, .command = {64, 0x08, 0x06, T3}, .captions = &kInit},
    {.id = P::KeyLock, .name = "keyLock", .panel = kSubSettingsPanel, .label = "键盘锁",
     .edit = Edit::Toggle, .command = {65, 0x08, 0x0B, T3}, .shownOn = Models::OneOnly,
     .captions = &kOnOff},
};
static_assert(std::size(kParams) == kParamCount);

}  // namespace

// NotAltModel3 depends only on the flag, and the other two rules only on the model number. Model 2
// has OneAndTwo parameters but not OneOnly ones. All falls out of the switch and gives true.
bool hasParameter(Models models, int deviceModel, bool altModel3) {
  switch (models) {
    case Models::NotAltModel3: return !altModel3;
    case Models::OneAndTwo: return deviceModel <= 2;
    case Models::OneOnly: return deviceModel == 1;
    case Models::All: break;
  }
  return true;
}

// shownOn wins over models when set. micFeedbackSuppress has models All, so each model's read-back
// fills it, but only model 1 shows it. micEqLhPass is shown by model number alone, whatever the
// flag.
bool editorShows(const Param& p, int deviceModel, bool altModel3) {
  return hasParameter(p.shownOn.value_or(p.models), deviceModel, altModel3);
}

std::span<const Param> parameters() { return kParams; }

const Param& param(ParamId id) { return kParams[static_cast<int>(id)]; }

// A linear search over every row; the first row with an equal name wins, and an unknown name gives
// nullptr.
const Param* findParam(std::string_view name) {
  for (const Param& p : kParams)
    if (name == p.name) return &p;
  return nullptr;
}

const std::vector<std::string>& echoModes() {
  // Built once, on the first call, and returned by reference, so every caller shares one vector.
  // Entry 0 is the value that makes offWith disable the echo sliders.
  static const std::vector<std::string> items{"关", "单声道回声", "立体声回声"};
  return items;
}

const std::vector<std::string>& reverbTypes() {
  static const std::vector<std::string> items{"关",      "小房间",  "房间 A",  "房间 B",
                                              "小礼堂A", "小礼堂B", "大礼堂A", "大礼堂B"};
  return items;
}

const std::vector<std::string>& musicInputs() {
  // Starts from the caption nextMusicInput gives for an empty text, which is the cycle's first. It
  // then follows the cycle until it comes back there, giving BGM, AUX, VCR, SPD. The loop ends
  // because SPD's successor is the first caption.
  static const std::vector<std::string> inputs = [] {
    std::vector<std::string> out{nextMusicInput("")};
    for (std::string next = nextMusicInput(out.back()); next != out.front();
         next = nextMusicInput(next))
      out.push_back(next);
    return out;
  }();
  return inputs;
}

int captionPosition(const Param& p, const std::string& text) {
  // The text is compared with the panel caption, not the typed one. For a shelf, "LH-PASS ON"
  // gives 1, while "ON" gives 0, like any other text.
  if (p.captions) return text == p.captions->on ? 1 : 0;
  // Rows without captions are expected to be lists or cycles, whose items function supplies the
  // entries.
  const std::vector<std::string>& items = p.items();
  const auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : int(it - items.begin());
}

int nextMusicInputPosition(const std::string& caption) {
  // From "VCR" the next caption is "SPD", at index 3. From "SPD" or any unknown caption it is
  // "BGM", at index 0.
  return captionPosition(param(ParamId::MusicInput), nextMusicInput(caption));
}

}  // namespace kavel
