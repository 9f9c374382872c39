/*
 * Checks that the save panel's hidden consolidate option stays on while the visible folder box
 * controls its own answer.
 */
#include "Src/Tab/Instrument/PnlSaveExtra.h"
#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

namespace {

wxCheckBox* BoxLabelled(wxWindow& panel, const wxString& label) {
    for (wxWindow* child : panel.GetChildren())
        if (auto* box = wxDynamicCast(child, wxCheckBox); box && box->GetLabel() == label)
            return box;
    return nullptr;
}

TEST(PnlSaveExtraTest, OnlyTheFolderBoxShowsAndItDecidesTheProjectFolder) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "save");
    auto* panel = new CPnlSaveExtra(frame, true);
    EXPECT_TRUE(panel->IsConsolidate());
    EXPECT_TRUE(panel->IsCreateTopDir());
    wxCheckBox* consolidate = BoxLabelled(*panel, "Consolidate Project");
    wxCheckBox* folder = BoxLabelled(*panel, "Create Project Folder");
    ASSERT_TRUE(consolidate && folder);
    // The frame is never shown, so this reads each box's own flag, not its visibility on screen.
    EXPECT_FALSE(consolidate->IsShown());
    EXPECT_TRUE(folder->GetValue());
    folder->SetValue(false);
    // SetValue changes the box without raising an event, so the event is sent by hand to make the
    // panel take over the new state.
    wxCommandEvent event(wxEVT_CHECKBOX, folder->GetId());
    event.SetEventObject(folder);
    folder->GetEventHandler()->ProcessEvent(event);
    EXPECT_FALSE(panel->IsCreateTopDir());
    EXPECT_TRUE(panel->IsConsolidate());
    frame->Destroy();
}

} // namespace
