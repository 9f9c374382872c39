/*
 * Plays a user's drag of a file from a small window near the lower right corner of the display.
 * DoDragDrop keeps the press handler busy until the drag is over, so a timer started inside the
 * handler moves the pointer and releases the button. The outer wait sees the end through a flag
 * the handler sets last.
 */
#include "tests/support/FileDrag.h"

#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace TestSupport {

bool DropFileAt(wxUIActionSimulator& user, const std::string& file, const wxPoint& to) {
    const wxSize display = wxGetDisplaySize();
    auto* source =
        new wxFrame(nullptr, wxID_ANY, "files", wxPoint(display.x - 120, display.y - 120), wxSize(100, 100));
    auto* panel = new wxPanel(source);
    source->Show();
    bool done = false;
    if (!RunEventsUntil([&] { return panel->IsShownOnScreen(); })) {
        ADD_FAILURE() << "the files' window was never shown";
        source->Destroy();
        return false;
    }
    const wxPoint from = panel->ClientToScreen(wxPoint(50, 50));
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        wxFileDataObject data;
        data.AddFile(file);
        wxDropSource drag(data, panel);
        wxTimer hand;
        int step = 0;
        hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // From x = 100 to x = 300, tick 3 puts the pointer at 160 and tick 10 at 300. Ticks 11
            // to 13 let it rest there before the release.
            ++step;
            if (step <= 10)
                user.MouseMove(from + wxPoint((to.x - from.x) * step / 10, (to.y - from.y) * step / 10));
            else if (step == 14)
                user.MouseUp();
        });
        hand.Start(50);
        drag.DoDragDrop(wxDrag_CopyOnly);
        hand.Stop();
        done = true;
    });
    user.MouseMove(from);
    const bool there = RunEventsUntil([&] { return wxGetMousePosition() == from; });
    EXPECT_TRUE(there) << "the pointer never reached the files' window";
    if (there) {
        user.MouseDown();
        EXPECT_TRUE(RunEventsUntil([&] { return done; })) << "the drag never ended";
    }
    source->Destroy();
    return done;
}

} // namespace TestSupport
