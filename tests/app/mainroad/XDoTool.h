#pragma once

#include <string>

namespace MainRoad {

// Synthesized input on the test display through xdotool, as a user's mouse and keyboard;
// each call answers whether xdotool ran it.
bool MoveTo(int x, int y);
bool Click(int x, int y);
bool DoubleClick(int x, int y);
bool ShiftClick(int x, int y);
// Presses, moves in steps and releases the left button.
bool Drag(int fromX, int fromY, int toX, int toY, int steps);
// Keys in xdotool's names, such as "ctrl+s" or "Return".
bool Key(const std::string& keys);
bool Type(const std::string& text);
// The keys, without the pause for a slow program that follows every other call: the display holds
// their events for the program before anything the caller does next.
bool KeyAhead(const std::string& keys);
// Raises the window with the id above the others, as a window manager restacks it.
bool Raise(unsigned long window);

} // namespace MainRoad
