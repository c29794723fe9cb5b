#pragma once
// The equalizers' start-up, and one read-back block handed to the window
// through the real receive path as the processor's reply to a read request.
#include <string>

#include <gtest/gtest.h>

#include "window/rig.h"

namespace kavel::testing {

// The six equalizers as the window's start-up leaves them: graphs with
// their bands, every band at its default frequency.
inline void initialiseEqualizers(Rig& rig) {
  for (int e = 0; e < kEqCount; ++e) rig.form.eq(Eq(e)).initialise();
}

// `hex` is the reply as written in a test ("10 0A 00 83 0A").
inline void feedBlock(Rig& rig, const std::string& hex) {
  rig.state().commandKind = 11;
  rig.port.deliver(hexBytes(hex));
  rig.clock.advance(ReplyDispatcher::kAssemblyMs + 5);
}

// Block `block` with random field bytes, as a test writes a reply.
template <typename Random>
std::string randomBlock(Random& random, int block) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string text = "10 " + std::string{kHex[block >> 4], kHex[block & 15]};
  for (int i = 0; i < 12; ++i) {
    const int b = int(random() % 256);
    text += std::string(" ") + kHex[b >> 4] + kHex[b & 15];
  }
  return text;
}

// A band as a test expects it in its band editor.
struct Band {
  double f, gain, q;
};

inline void expectEditor(Form1& f, Eq eq, int band, Band want) {
  const BandEditor& e = f.eq(eq).editor(band);
  EXPECT_DOUBLE_EQ(e.F(), want.f) << "band " << band;
  EXPECT_DOUBLE_EQ(e.db(), want.gain) << "band " << band;
  EXPECT_DOUBLE_EQ(e.Q(), want.q) << "band " << band;
}

}  // namespace kavel::testing
