#pragma once
// The handlers of the parameters' controls: each turns what the operator did
// (a slider moved, a button clicked, a list entry chosen) into the
// parameter's new operator value and edits it through the unit's rules,
// which rewrite the boxes, keep the sliders within their bounds and start
// the command. The equalizers' graphs and band editors have their own.
namespace kavel {

class Form1;

void connectParameterControls(Form1& form);

}  // namespace kavel
