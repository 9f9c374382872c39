#include "tests/app/mainroad/XDoTool.h"

#include <X11/Xlib.h>
#include <wx/string.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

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

// xdotool types a letter the keyboard's map lacks by binding it to a spare key for that one press,
// and unbinds it after. A program on a loaded machine that reads the map only once the binding is
// gone sees a key without a letter, and the letter is lost. So each such letter is bound to a spare
// key of its own, for good, before it is typed: xdotool then presses that key.
bool BindLettersOf(const std::string& text) {
    std::vector<KeySym> unbound;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    for (const wxUniChar letter : wxString::FromUTF8(text)) {
        const unsigned long code = letter.GetValue();
        // Latin-1's keysyms are its code points; the others are the code point with 0x01000000.
        const KeySym keysym = code < 0x100 ? code : 0x01000000 | code;
        if (code >= 0x80 && XKeysymToKeycode(display, keysym) == 0 &&
            std::find(unbound.begin(), unbound.end(), keysym) == unbound.end())
            unbound.push_back(keysym);
    }
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, first, last - first + 1, &perCode);
    bool bound = true;
    int code = last;
    for (const KeySym keysym : unbound) {
        const auto spare = [&](int candidate) {
            for (int level = 0; level < perCode; ++level)
                if (map[(candidate - first) * perCode + level] != NoSymbol)
                    return false;
            return true;
        };
        while (code >= first && !spare(code))
            --code;
        if (code < first) {
            bound = false;
            break;
        }
        KeySym both[] = {keysym, keysym};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        XSync(display, False);
        map[(code - first) * perCode] = keysym;
    }
    XFree(map);
    XCloseDisplay(display);
    return bound;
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
    return BindLettersOf(text) && Run("type --delay 50 '" + text + "'");
}

} // namespace MainRoad
