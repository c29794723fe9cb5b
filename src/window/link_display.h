#pragma once
// How the window shows the link: the session's outcomes become the
// system's messages, the status captions Label8 and Label9, the two link
// menus and the panel frames, each in the order the system shows them.
namespace kavel {

class Form1;

// Connects the window to its session's outcomes.
void showLinkOutcomes(Form1& form);

}  // namespace kavel
