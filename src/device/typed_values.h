#pragma once
// The operator's values of a parameter as they are typed and written: a
// slider's position as the number its box shows ("4.05", "200"), a toggle's
// ON/OFF or its captions, a list's entry.
#include <string>
#include <string_view>

#include "device/parameters.h"

namespace kavel {

// The number a slider's box shows for position p, as the operator types it.
std::string shownText(const Param& p, int position);

// What shows operator value `value` of `p`: a slider's or the key shift's
// box, a toggle's caption, a list's or a cycle's entry, ON or OFF for a
// bypass and a check box with no captions.
std::string valueText(const Param& p, int value);
// What the operator types for `value`, as parseTyped reads it back.
std::string typedWord(const Param& p, int value);

// Reads what the operator typed for `p`: the slider position, 0 or 1 for a
// toggle or switch, the key shift -6..6, the index of a list's or cycle's
// value; an error text when it is no value of the parameter's kind. The
// range is not checked here.
struct TypedValue {
  int value = 0;
  std::string error;
};
TypedValue parseTyped(const Param& p, std::string_view text);

// What VALUE may be, for --help.
std::string valueHint(const Param& p);

// The operator values a parameter can take, lowest and highest.
std::pair<int, int> operatorRange(const Param& p);

}  // namespace kavel
