#pragma once
// The memory modes on the window: 保存到设备 (Command8) asks for a mode and
// stores into it; the option buttons mOption recall one into the panels.
namespace kavel {

class Form1;

// Command8: asks for the mode and, online, stores the parameters into it.
void saveToDeviceMode(Form1& form);
// A click on mOption(index): selects it and, online, reads mode index + 1
// back into the panels.
void recallDeviceMode(Form1& form, int index);
// Connects Command8 and the ten option buttons.
void connectMemoryModes(Form1& form);

}  // namespace kavel
