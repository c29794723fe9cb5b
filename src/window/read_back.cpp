/*
 * Hooks the window into the session: the session decodes each block through decode(), BlockRead
 * outcomes move the progress bar, and each Label9 change runs followLabel9. decode sets decoding_
 * while fields are written and raises outOfRange for refused fields only after the flag drops.
 */
#include "window/read_back.h"

#include "readback/block_fields.h"
#include "window/form1.h"

namespace kavel {

ReadBack::ReadBack(Form1& form) : f_(form) {
  f_.session.decodeBlock = [this](int block) { decode(block); };
  f_.session.outcome.connect([this](const LinkOutcome& o) {
    if (o.event == LinkEvent::BlockRead) showProgress(o.value, o.of);
  });
  // Under Label9's place, as wide as its longest section caption.
  progress.setGeometry(fromTwips(6000, 4320, 3900, 180));
  progress.setVisible(false);
  f_.Label9.changed.connect([this] { followLabel9(); });
}

void ReadBack::decode(int block) {
  decoding_ = true;
  const std::vector<OutOfRange> refused = decodeBlock(
      f_.state, block, f_.values, [this](const char* caption) { f_.Label9.setCaption(caption); });
  decoding_ = false;
  for (const OutOfRange& field : refused) outOfRange.emit(field);
}

void ReadBack::followLabel9() {
  const Label& label = f_.Label9;
  if (!label.visible()) {
    progress.setVisible(false);
  } else if (label.caption() != label9Caption_ && !f_.session.readingBack()) {
    progress.setVisible(false);
    progress.setValue(0);
  }
  label9Caption_ = label.caption();
}

void ReadBack::showProgress(int block, int of) {
  progress.setMaximum(of);
  progress.setValue(block);
  progress.setVisible(f_.Label9.visible());
}

}  // namespace kavel
