#include "panels/bound_values.h"

#include "graph/number_text.h"
#include "panels/effect_lists.h"
#include "panels/eq_handlers.h"
#include "panels/parameter_bindings.h"
#include "window/form1.h"

namespace kavel {

namespace {

ComboBox& listOf(Form1& f, ParamId id) { return static_cast<ComboBox&>(controlOf(f, id)); }

}  // namespace

bool BoundValues::switchedOn(const Param& p) const {
  const Control& c = controlOf(form_, p.id);
  switch (p.edit) {
    case Edit::Toggle:
    case Edit::Shelf: return c.caption() == p.captions->on;
    case Edit::Bypass: return c.backColor() != colors::darkGrey;
    case Edit::CheckBox: return static_cast<const CheckBox&>(c).value() != 0;
    default: return false;
  }
}

int BoundValues::position(ParamId id) const {
  const Param& p = param(id);
  switch (p.edit) {
    case Edit::Slider: return sliderOf(form_, id).value();
    case Edit::KeyShift: return int(leadingNumber(boxOf(form_, id).text()));
    case Edit::List: return captionPosition(p, listOf(form_, id).text());
    case Edit::Cycle: return captionPosition(p, controlOf(form_, id).caption());
    default: return switchedOn(p) ? 1 : 0;
  }
}

std::string BoundValues::text(ParamId id) const {
  const Param& p = param(id);
  switch (p.edit) {
    case Edit::Slider:
    case Edit::KeyShift: return boxOf(form_, id).text();
    case Edit::List: return listOf(form_, id).text();
    case Edit::Toggle:
    case Edit::Shelf:
    case Edit::Cycle: return controlOf(form_, id).caption();
    case Edit::Bypass:
    case Edit::CheckBox: break;
  }
  return switchedOn(p) ? "ON" : "OFF";
}

const BandReader& BoundValues::bands(Eq eq) const { return form_.panels.bands(eq); }

void BoundValues::set(ParamId id, int position, const std::string& text) {
  const Param& p = param(id);
  Form1& f = form_;
  switch (p.edit) {
    case Edit::Slider:
      sliderOf(f, id).setValue(position);
      boxOf(f, id).setText(text);
      return;
    case Edit::KeyShift: boxOf(f, id).setText(text); return;
    case Edit::Toggle:
    case Edit::Cycle: {
      Control& c = controlOf(f, id);
      c.setCaption(text);
      if (const auto& lit = binding(id).colors) c.setBackColor(position ? lit->first : lit->second);
      return;
    }
    case Edit::Shelf: setShelfMode(f, p.eq, position != 0); return;
    case Edit::Bypass: setBypass(f, p.eq, position != 0); return;
    case Edit::CheckBox: static_cast<CheckBox&>(controlOf(f, id)).setValue(position); return;
    case Edit::List: showEffectChoice(f, effectListOf(id), position); return;
  }
}

void BoundValues::setBand(Eq eq, int band, BandPart part, double value) {
  BandEditor& editor = form_.eq(eq).editor(band);
  switch (part) {
    case BandPart::Q:
      editor.setQ(value);
      editor.QChanged.emit(value);
      return;
    case BandPart::Gain:
      editor.setDb(value);
      editor.DBChanged.emit(value);
      return;
    case BandPart::Freq:
      editor.setF(value);
      editor.FChanged.emit(value);
      return;
  }
}

// The editor takes the value without its change handling; the graph takes
// it and hands the band back to the editor through the panel's handling, as
// after a drag. The microphone, music, subwoofer and center graphs take a
// band's three values at once after its frequency, the last of its lines;
// the effect and surround graphs take each value as it comes, the path of an
// edit in the band editor.
void BoundValues::loadBand(Eq eq, int band, BandPart part, double value) {
  Equalizer& equalizer = form_.eq(eq);
  BandEditor& e = equalizer.editor(band);
  const bool singly = eq == Eq::Effect || eq == Eq::Surround;
  switch (part) {
    case BandPart::Gain:
      e.setDb(value);
      if (singly) equalizer.graph.setDB(band, e.db());
      return;
    case BandPart::Q:
      e.setQ(value);
      if (singly) equalizer.graph.setQ(band, e.Q());
      return;
    case BandPart::Freq:
      e.setF(value);
      if (singly) {
        equalizer.graph.setF(band, e.F());
      } else {
        // The band keeps its type: a shelf stays a shelf on the graph.
        equalizer.graph.setVal(band, e.F(), e.db(), e.Q(), e.T());
      }
      return;
  }
}

}  // namespace kavel
