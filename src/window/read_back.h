#pragma once
// The read-back as the window shows it: each block the session reads is
// decoded into the window's values (readback/block_fields.h), and a
// progress bar under Label9's section caption follows the blocks.
#include <string>

#include "controls/progress_bar.h"
#include "controls/signal.h"
#include "protocol/link_session.h"
#include "readback/out_of_range.h"

namespace kavel {

class Form1;

class ReadBack {
 public:
  // Takes the session's blocks to decode and its outcomes.
  explicit ReadBack(Form1& form);

  // A block is being written into the panels: the values are the
  // processor's, not the operator's edits.
  bool decoding() const { return decoding_; }

  // How far the read-back has come, shown under Label9's section caption:
  // the last block read, of 39 for a connect or 37 for a recall. Any caption
  // in Label9 that the read-back did not set (a new connect, a recall's
  // start, an import) clears it; it hides with Label9.
  ProgressBar progress{"readProgress"};

  // A field of the block just decoded held a value its control cannot
  // (a damaged block): the control shows the nearest it can.
  Signal<const OutOfRange&> outOfRange;

 private:
  void decode(int block);
  void followLabel9();
  void showProgress(int block, int of);

  Form1& f_;
  bool decoding_ = false;
  std::string label9Caption_;  // the caption followLabel9 saw last
};

}  // namespace kavel
