/*
 * Holds each parameter's position and text and each equalizer's bands in arrays, for use without a
 * window. The constructor sets start values per edit kind and builds one BandReader per equalizer,
 * a lambda capturing this; the copy constructor rebuilds them so a copy's readers read the copy.
 * set also rewrites the first two bands' types when a shelf switch changes, and setBand emits
 * bandWritten after each write.
 */
#include "device/unit_store.h"

#include "device/display_texts.h"

namespace kavel {

namespace {

std::string startText(const Param& p) {
  switch (p.edit) {
    case Edit::Slider: return p.codec.text(p.codec.lo);
    case Edit::KeyShift: return keyShiftText(0);
    case Edit::Toggle:
    case Edit::Shelf: return p.captions->off;
    // A list starts with no entry: empty text here and position -1 below.
    case Edit::List: return "";  // no entry yet
    case Edit::Cycle: return p.items().front();
    case Edit::Bypass:
    case Edit::CheckBox: break;
  }
  return "OFF";
}

int startPosition(const Param& p) {
  if (p.edit == Edit::List) return -1;
  return p.edit == Edit::Slider ? p.codec.lo : 0;
}

}  // namespace

UnitStore::UnitStore() {
  for (const Param& p : parameters()) values_[int(p.id)] = {startPosition(p), startText(p)};
  for (int e = 0; e < kEqCount; ++e)
    bands_[e].assign(bandCount(Eq(e)), BandValues{.freq = kBandFreq.min, .q = 1});
  makeReaders();
}

UnitStore::UnitStore(const UnitStore& other) : values_(other.values_), bands_(other.bands_) {
  makeReaders();
}

// Readers are not reassigned: they capture this, so they already read this store's bands_.
UnitStore& UnitStore::operator=(const UnitStore& other) {
  values_ = other.values_;
  bands_ = other.bands_;
  return *this;
}

void UnitStore::makeReaders() {
  for (int e = 0; e < kEqCount; ++e) {
    readers_[e] = [this, e](int band) -> std::optional<BandValues> {
      if (band < 0 || band >= int(bands_[e].size())) return std::nullopt;
      return bands_[e][band];
    };
  }
}

int UnitStore::position(ParamId id) const { return values_[int(id)].position; }

std::string UnitStore::text(ParamId id) const { return values_[int(id)].text; }

const BandReader& UnitStore::bands(Eq eq) const { return readers_[int(eq)]; }

void UnitStore::set(ParamId id, int position, const std::string& text) {
  values_[int(id)] = {position, text};
  const Param& p = param(id);
  if (p.edit != Edit::Shelf) return;
  std::vector<BandValues>& bands = bands_[int(p.eq)];
  // A nonzero shelf switch makes bands 0 and 1 the low and high shelf, and 0 puts both back to
  // peak, so a shelf's equalizer needs at least two bands.
  bands[0].type = position != 0 ? kLowShelf : kPeak;
  bands[1].type = position != 0 ? kHighShelf : kPeak;
}

void UnitStore::setBand(Eq eq, int band, BandPart part, double value) {
  // at() throws for a band outside the equalizer, where the readers answer nullopt instead.
  BandValues& b = bands_[int(eq)].at(band);
  switch (part) {
    case BandPart::Q: b.q = value; break;
    case BandPart::Gain:
      b.gain = value;
      // Gain 0 turns the band's button off and any other gain turns it on.
      b.on = value != 0;
      break;
    case BandPart::Freq: b.freq = value; break;
  }
  bandWritten.emit(eq, band);
}

}  // namespace kavel
