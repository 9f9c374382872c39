#pragma once

// The main view over a project with enabled zones at 48, 60 and 72 (two takes at 60, one at
// each of the others) cut from a generated tone, the keyboard panel of the single page on the
// shown test frame, and the user's hand on it through the display server.

#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "tests/Src/View/ViewFixture.h"

#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace ViewTest {

class ZoneFixture : public ViewFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an enabled zone at the root and a take of the tone in it for each of takes.
    void AddZone(int root, int takes);
    // The take ids of the zone rooted at the key.
    std::vector<int32_t> Takes(int root);
    int32_t ZoneId(int root);
    // The root keys of the zone selection, in the selection's order, and of the focused zone.
    std::vector<int> SelectedRoots();
    int FocusedRoot();
    // The event the keyboard engine sends to the view.
    void Fire(int type, int hitbox, int key, unsigned modifiers = 0);

    // The keyboard panel of the single page and places on it, in its coordinates.
    CPnlKeyboard& Keyboard();
    wxPoint OnKey(int key);
    wxPoint OnHeader(int key);
    // Clicks with the button, with the Control key held when asked.
    void Click(const wxPoint& point, int button = wxMOUSE_BTN_LEFT, bool control = false);
    void DoubleClick(const wxPoint& point);
    // Puts the mouse there, with no other window of the program in the way.
    void MoveTo(const wxPoint& point);

    std::string tone;
    int32_t toneMedia = -1;
    wxUIActionSimulator simulator;
};

// Runs the event loop for about that long.
void PumpFor(int ms);

} // namespace ViewTest
