/*
 * Lists the import frame's byte runs in frame order; each row is built by a small helper that
 * fills only the fields its source needs. The bulk import walks this table and sizes each run from
 * its source. It skips rows that end past a shorter frame or are marked for the full frame only,
 * and skipped bytes stay 0x00.
 */
#include "protocol/import_layout.h"


namespace kavel {

namespace {

using Src = ImportSource;
using P = ParamId;

// Each band takes four bytes, so bands(7, Mic, 0, 12) fills bytes 7 to 54.
ImportRow bands(std::size_t at, Eq eq, int first, int count) {
  return {.at = at, .source = Src::Bands, .eq = eq, .band = first, .count = count};
}
// A band's Q and gain, or its frequency alone: two bytes either way.
ImportRow bandPart(std::size_t at, Src part, Eq eq, int band) {
  return {.at = at, .source = part, .eq = eq, .band = band};
}
ImportRow phase(std::size_t at, P id) { return {.at = at, .source = Src::Phase, .id = id}; }
ImportRow position(std::size_t at, P id) { return {.at = at, .source = Src::Position, .id = id}; }
ImportRow number(std::size_t at, P id) { return {.at = at, .source = Src::Number, .id = id}; }
ImportRow list(std::size_t at, P id) { return {.at = at, .source = Src::ListIndex, .id = id}; }
// fullFrameOnly keeps byte 207 out of model 3's 223- and 221-byte frames, even though it fits
// inside them.
ImportRow shelf(std::size_t at, P id, bool fullFrameOnly) {
  return {.at = at, .source = Src::Shelf, .id = id, .fullFrameOnly = fullFrameOnly};
}

// With 223 bytes the frame ends at byte 222, so only row 223 is dropped. With 221 bytes it ends at
// 220, which drops rows 221, 222 and 223, while sub bands 2 to 4 at 209 end exactly at 220.
const ImportRow kLayout[] = {
    // Microphone. Band 12's frequency comes after the phase byte.
    bands(7, Eq::Mic, 0, 12),
    bandPart(55, Src::BandQG, Eq::Mic, 12),
    phase(57, P::MicPhase),
    bandPart(58, Src::BandFreq, Eq::Mic, 12),
    position(60, P::MicHighPass),
    position(61, P::MicLimitThreshold),
    position(62, P::MicCompRatio),
    number(63, P::MicCompRelease),
    number(64, P::MicCompAttack),
    // Music, with the three levels to L/R.
    bands(65, Eq::Music, 0, 11),
    phase(109, P::MusicPhase),
    position(110, P::MusicToLr),
    position(111, P::MicToLr),
    position(112, P::EffectToLr),
    position(113, P::MusicLimitThreshold),
    position(114, P::MusicCompRatio),
    number(115, P::MusicCompRelease),
    number(116, P::MusicCompAttack),
    // Subwoofer, first two bands.
    bands(117, Eq::Sub, 0, 2),
    number(125, P::SubVolume),
    position(126, P::SubCrossover),
    phase(127, P::SubPhase),
    // Center.
    bands(128, Eq::Center, 0, 3),
    number(140, P::MusicToCenter),
    number(141, P::MicToCenter),
    number(142, P::EffectToCenter),
    phase(143, P::CenterPhase),
    // Effect bands 0..2, echo, effect bands 3..6, reverb.
    bands(144, Eq::Effect, 0, 3),
    number(156, P::EchoLowPass),
    position(158, P::EchoHighPass),
    phase(160, P::EchoPhase),
    number(161, P::EchoSpeed),
    number(162, P::EchoDelay),
    list(163, P::EchoMode),
    bands(164, Eq::Effect, 3, 4),
    number(180, P::ReverbLowPass),
    position(182, P::ReverbHighPass),
    phase(184, P::ReverbPhase),
    number(185, P::ReverbDelay),
    number(186, P::ReverbTime),
    list(187, P::ReverbType),
    position(188, P::EffectMix),
    number(189, P::EffectVolume),
    // Surround.
    bands(190, Eq::Surround, 0, 3),
    phase(202, P::SurroundPhase),
    number(203, P::MusicToSurround),
    number(204, P::MicToSurround),
    number(205, P::EffectToSurround),
    number(206, P::SurroundDelay),
    // Shelf switches exist on models 1 and 2 only; the ends that model 3 lacks.
    shelf(207, P::MicEqLhPass, true),
    position(208, P::MusicHighPass),
    bands(209, Eq::Sub, 2, 3),
    position(221, P::MicLowPass),
    position(222, P::SubLowCut),
    shelf(223, P::MusicEqLhPass, false),
};

}  // namespace

// The span views the static array, so it stays valid for the program's life.
std::span<const ImportRow> importLayout() { return kLayout; }

}  // namespace kavel
