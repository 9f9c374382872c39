// The "Audio Interfaces" dialog on the test display, against the test sound devices,
// driven with the mouse and keyboard through the X server: what it shows.
#include "tests/app/audio/gui/DlgAudioFixture.h"

#include "app/audio/gui/AudioValidators.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

using namespace Quarn::Audio;
using namespace DlgAudioTesting;
using TestSupport::RunEventsUntil;
using UserInput::CScript;

// The rows are read before the dialog is shown and the selection after it, because the constructor
// fills the lists while InitDialog, called by Show, loads the choices.
TEST_F(DlgAudioTest, BothListsShowDisabledAndTheDevicesWithTheirHostApi) {
    CShownDialog shown(1);
    CDlgAudio& dialog = shown.dialog;
    // The class is looked up by its name at run time, so this also needs both names to be
    // registered with wxWidgets.
    EXPECT_TRUE(dialog.IsKindOf(wxClassInfo::FindClass("CDlgAudio")));
    EXPECT_TRUE(dialog.IsKindOf(wxClassInfo::FindClass("CDlgAudioBase")));
    EXPECT_EQ(dialog.GetTitle(), "Audio Interfaces");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    const std::pair<wxListCtrl*, EStreamDirection> lists[] = {{dialog.GetInputList(), kInput},
                                                              {dialog.GetOutputList(), kOutput}};
    for (const auto& [list, dir] : lists) {
        ASSERT_EQ(list->GetColumnCount(), 2);
        wxListItem column;
        list->GetColumn(0, column);
        EXPECT_EQ(column.GetText(), "Name");
        EXPECT_EQ(list->GetColumnWidth(0), 200);
        list->GetColumn(1, column);
        EXPECT_EQ(column.GetText(), "API");
        EXPECT_TRUE(list->HasFlag(wxLC_REPORT | wxLC_HRULES));

        std::vector<std::tuple<wxString, wxString, long>> rows;
        // Each row becomes name, host API and item data. The data holds the device index and is
        // cast back to a signed long, so that "<Disabled>" compares as -1.
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.emplace_back(list->GetItemText(row, 0), list->GetItemText(row, 1),
                              static_cast<long>(list->GetItemData(row)));
        std::vector<std::tuple<wxString, wxString, long>> expected = {{"<Disabled>", "", -1}};
        CFactory& factory = CFactory::Get();
        // The expected rows follow the factory's order and skip devices without channels in this
        // direction, so a device that only plays must be missing from the input list.
        for (auto it = factory.Begin(); it != factory.End(); ++it)
            if ((*it).GetMaxChannelCount(dir) > 0)
                expected.emplace_back((*it).GetName(), (*it).GetHostApiName(), (*it).GetDeviceIndex());
        EXPECT_EQ(rows, expected) << dir;
        // The three test devices have to be in both lists, so they offer inputs as well as
        // outputs.
        for (const char* device : {"default", "vesk_48k", "vesk_44k"})
            EXPECT_EQ(list->GetItemText(Row(*list, device), 1), "ALSA") << device;
    }
    shown.Show();
    // Nothing is listed yet: "<Disabled>" is selected in both lists.
    EXPECT_TRUE(UserInput::IsSelected(*dialog.GetInputList(), 0));
    EXPECT_TRUE(UserInput::IsSelected(*dialog.GetOutputList(), 0));
    // The label and the slider are separate controls and have to show the same starting value.
    EXPECT_EQ(dialog.GetLatencyLabel()->GetLabel(), "100 ms");
    EXPECT_EQ(dialog.GetLatencySlider()->GetValue(), 100);
    // An empty result would mean that no picture was saved.
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces").empty());
}

} // namespace
