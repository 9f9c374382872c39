#pragma once

#include "tests/support/GuiEnvironment.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>

namespace ViewTest {

// Drags the file from a window of its own to the point on the screen and lets it go there, as a
// desktop's file manager does: the drag starts at the press and follows the mouse until the
// release. Answers whether the drag ended.
inline bool DragFileFromOwnWindow(wxUIActionSimulator& simulator, const std::string& file,
                                  const wxPoint& to) {
    const wxSize display = wxGetDisplaySize();
    auto* source =
        new wxFrame(nullptr, wxID_ANY, "files", wxPoint(display.x - 120, display.y - 120), wxSize(100, 100));
    auto* panel = new wxPanel(source);
    source->Show();
    if (!TestSupport::RunEventsUntil([&] { return panel->IsShownOnScreen(); }))
        return false;
    const wxPoint from = panel->ClientToScreen(wxPoint(50, 50));
    bool done = false;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        wxFileDataObject data;
        data.AddFile(file);
        wxDropSource drag(data, panel);
        wxTimer hand;
        int step = 0;
        hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ++step;
            if (step <= 10)
                simulator.MouseMove(from + wxPoint((to.x - from.x) * step / 10, (to.y - from.y) * step / 10));
            else if (step == 14)
                simulator.MouseUp();
        });
        hand.Start(50);
        drag.DoDragDrop(wxDrag_CopyOnly);
        hand.Stop();
        done = true;
    });
    simulator.MouseMove(from);
    const bool moved = TestSupport::RunEventsUntil([&] { return wxGetMousePosition() == from; });
    simulator.MouseDown();
    const bool ended = moved && TestSupport::RunEventsUntil([&] { return done; });
    source->Destroy();
    return ended;
}

} // namespace ViewTest
