#pragma once

#include "tests/app/mainroad/EditorSession.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <functional>
#include <string>
#include <vector>

// The rows of the key tests: a key, the focus a user's click leaves before it, and the check of
// what its command did.
namespace MainRoad {

// Where a user's click leaves the focus before a key: an empty place of the page, the waveform,
// a key of the keyboard.
struct SFocus {
    const char* name;
    wxPoint click;
};

// No click: where the program put the focus when its window showed.
extern const SFocus kStart;
// No click either: where the key before left the focus.
extern const SFocus kAsLeft;
extern const SFocus kPage;
extern const SFocus kWaveform;
// A key of the keyboard inside the first zone of the three tones, and one inside their last.
extern const SFocus kKeyboard;
extern const SFocus kKeyboardTop;

// One key, the focus it is pressed in, and whether its command acted: the check waits for the
// effect.
struct SKey {
    const char* keys;
    const SFocus& focus;
    std::function<bool(CEditorSession&)> acted;
};

// The command opened the window with the title; the closing key, Escape unless named, closes it again.
std::function<bool(CEditorSession&)> Opens(const std::string& title, const std::string& closing = "Escape");
// The command showed the status.
std::function<bool(CEditorSession&)> Shows(const std::string& status);

// What the editor's window showed, painted and still, just before the key of the row checked now.
const wxImage& ShownBeforeKey();

// Presses the key in its focus and answers whether its command acted.
bool PressActs(CEditorSession& editor, const SKey& key);
void ExpectEachActs(CEditorSession& editor, const std::vector<SKey>& keys);

} // namespace MainRoad
