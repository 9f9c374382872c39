// The "Audio Settings" dialog on the test display: the device box filled from the
// caller's list, and the output level that the project follows while the slider moves.
#include "Src/Panel/PnlAudioDialog.h"

#include "app/project/Project.h"
#include "tests/Src/Panel/DialogApp.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

using TestSupport::RunEventsUntil;

// Each test starts with its own project, builds the dialog over it and compares two sides: what
// the controls show and the volume parameter stored in the project. The dialog writes into that
// project, not into a copy. It is declared last so that it is destroyed first, while the project
// and the device list it was given still exist.
class PnlAudioDialogTest : public testing::Test {
protected:
    void Open(const std::vector<CPnlAudioDevice>& list, int current) {
        // The earlier dialog has to go before its device list is overwritten; a test may call Open
        // several times.
        dialog.reset();
        devices = list;
        dialog = std::make_unique<CPnlAudioDialog>(CApp::S_Get()->GetMainFrame(), project, devices, current);
        dialog->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    }
    // The name is a layout name that XRCID turns into the window id; it must exist in the dialog
    // and belong to a control of class T.
    template <class T> T& Control(const char* name) {
        return *wxStaticCast(dialog->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    double Volume() const { return project.System_Get(Project::EParamSystem::volume).GetNumber(); }

    Project::CProject project{"audio"};
    std::vector<CPnlAudioDevice> devices;
    std::unique_ptr<CPnlAudioDialog> dialog;
};

TEST_F(PnlAudioDialogTest, AnEmptyListShowsNoDevice) {
    // Id 3 has no match in an empty list. The box still gets one entry, the placeholder, whose id
    // is -1.
    Open({}, 3);
    wxComboBox& box = Control<wxComboBox>("ID_COMBOBOX_AUDIO_DEVICE");
    EXPECT_EQ(dialog->GetTitle(), "Audio Settings");
    ASSERT_EQ(box.GetCount(), 1u);
    EXPECT_EQ(box.GetValue(), "<No Device>");
    EXPECT_EQ(dialog->GetSelectedDeviceId(), -1);
}

TEST_F(PnlAudioDialogTest, TheCurrentDeviceIsSelectedOrElseTheFirst) {
    const std::vector<CPnlAudioDevice> list = {{"Built-in Output", 4}, {"USB Audio", 7}, {"HDMI", 9}};
    // The first value is a device id, not a position: 7 selects the second entry. Id 12 is in no
    // entry, so the first device, with id 4, is taken.
    for (const auto& [current, value, id] :
         {std::tuple{7, "USB Audio", 7}, std::tuple{9, "HDMI", 9}, std::tuple{12, "Built-in Output", 4}}) {
        Open(list, current);
        EXPECT_EQ(Control<wxComboBox>("ID_COMBOBOX_AUDIO_DEVICE").GetValue(), value) << current;
        EXPECT_EQ(dialog->GetSelectedDeviceId(), id) << current;
    }
    // The user picks another entry.
    wxComboBox& box = Control<wxComboBox>("ID_COMBOBOX_AUDIO_DEVICE");
    // SetSelection sends no event by itself, so the event is made by hand. The last Open selected
    // id 4, which makes the change to 9 visible.
    box.SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, box.GetId());
    chosen.SetInt(2);
    box.ProcessWindowEvent(chosen);
    EXPECT_EQ(dialog->GetSelectedDeviceId(), 9);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*dialog, "audio-settings").empty());
}

TEST_F(PnlAudioDialogTest, OpeningRoundsTheVolumeDownToASliderStep) {
    // 0.6789 is cut to step 67, where rounding to the nearest would give 68. Opening alone also
    // writes 0.67 back to the project.
    project.System_Set(Project::EParamSystem::volume, Project::SValue(0.6789f));
    Open({{"Out", 1}}, 1);
    EXPECT_EQ(Control<wxSlider>("ID_SLIDER_OUTPUT_LEVEL").GetValue(), 67);
    EXPECT_EQ(Control<wxStaticText>("wxID_STATIC_OUTPUT_LEVEL").GetLabel(), "67");
    EXPECT_FLOAT_EQ(dialog->GetGain(), 0.67f);
    EXPECT_FLOAT_EQ(static_cast<float>(Volume()), 0.67f);
}

TEST_F(PnlAudioDialogTest, TheVolumeFollowsTheSliderAndCancelKeepsIt) {
    project.System_Set(Project::EParamSystem::volume, Project::SValue(0.5f));
    devices = {{"Out", 1}};
    // Open would show the dialog without a modal loop, so it is not used here. The script must
    // exist before the modal call, which returns only when the dialog ends.
    dialog = std::make_unique<CPnlAudioDialog>(CApp::S_Get()->GetMainFrame(), project, devices, 1);
    wxSlider& slider = Control<wxSlider>("ID_SLIDER_OUTPUT_LEVEL");
    float whileOpen = 0.0f;
    UserInput::CScript script({[&] { return dialog->IsShownOnScreen(); },
                               [&] {
                                   // The End key takes the slider to its end, as a user's key press.
                                   slider.SetFocus();
                                   wxUIActionSimulator().Char(WXK_END);
                                   return true;
                               },
                               [&] {
                                   if (slider.GetValue() != 100)
                                       return false;
                                   // Read before the click on Cancel: the value 1.0 then comes
                                   // from the slider's move, not from closing.
                                   whileOpen = static_cast<float>(Volume());
                                   UserInput::Click(Control<wxWindow>("wxID_CANCEL"));
                                   return true;
                               }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(*dialog), wxID_CANCEL);
    EXPECT_FLOAT_EQ(whileOpen, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Volume()), 1.0f);
    EXPECT_EQ(Control<wxStaticText>("wxID_STATIC_OUTPUT_LEVEL").GetLabel(), "100");
}

} // namespace
