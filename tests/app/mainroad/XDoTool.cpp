#include "tests/app/mainroad/XDoTool.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace MainRoad {

namespace {

// xdotool ends its connection to the display, which makes the server handle every request it sent,
// before it exits.
bool RunNow(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// A slow program needs time to see each event before the next one.
bool Run(const std::string& arguments) {
    const bool ran = RunNow(arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ran;
}

// A synchronous move to where the pointer already is waits for a motion that never comes: xdotool
// gives up only after 15 s. A plain move one pixel aside first makes every synchronous move a real
// one, whatever the last action left the pointer on.
std::string MoveArguments(int x, int y) {
    const int aside = x > 0 ? x - 1 : x + 1;
    return "mousemove " + std::to_string(aside) + " " + std::to_string(y) + " mousemove --sync " +
           std::to_string(x) + " " + std::to_string(y);
}

} // namespace

bool MoveTo(int x, int y) {
    return Run(MoveArguments(x, y));
}

bool Click(int x, int y) {
    return Run(MoveArguments(x, y) + " sleep 0.2 click 1");
}

bool DoubleClick(int x, int y) {
    return Run(MoveArguments(x, y) + " sleep 0.2 click --repeat 2 --delay 80 1");
}

bool ShiftClick(int x, int y) {
    return Run(MoveArguments(x, y) + " keydown shift sleep 0.3 click 1 sleep 0.3 keyup shift");
}

bool Drag(int fromX, int fromY, int toX, int toY, int steps) {
    std::string arguments = MoveArguments(fromX, fromY) + " sleep 0.2 mousedown 1 sleep 0.3";
    for (int step = 1; step <= steps; ++step)
        arguments +=
            " " + MoveArguments(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps) +
            " sleep 0.2";
    return Run(arguments + " mouseup 1");
}

bool Key(const std::string& keys) {
    return Run("key --clearmodifiers " + keys);
}

bool KeyAhead(const std::string& keys) {
    return RunNow("key --clearmodifiers " + keys);
}

bool Raise(unsigned long window) {
    return RunNow("windowraise " + std::to_string(window));
}

bool Type(const std::string& text) {
    return Run("type --delay 50 '" + text + "'");
}

} // namespace MainRoad
