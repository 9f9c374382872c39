// The "Audio Interfaces" dialog on the test display, against the test sound devices,
// driven with the mouse and keyboard through the X server: the entries it gives back.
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

// With "<Disabled>" chosen on both sides the dialog still gives back one entry, whose two device
// ids are -1, and not an empty list. Latency and rate are then taken from the controls alone.
TEST_F(DlgAudioTest, OkWithOnlyDisabledSelectedLeavesOneEntryWithoutDevices) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    dialog.Spec_Clear();
    // RunModal takes the steps in order while the dialog is modal and gives back the id that
    // closed it, so the last step has to press OK or Cancel.
    const int result =
        RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "<Disabled>"); },
                          [&] { return SelectRow(*dialog.GetOutputList(), "<Disabled>"); },
                          [&] {
                              // Without a device nothing limits the choice, so all six channel
                              // items stay enabled.
                              EXPECT_EQ(ItemsEnabled(*dialog.GetChannelBox()), std::vector<bool>(6, true));
                              return true;
                          },
                          // No device has a latency: the slider goes to its least.
                          Clicking(Child(dialog, CDlgAudio::kIdLatencyHigh)),
                          [&] { return dialog.GetLatencyLabel()->GetLabel() == "0 ms"; },
                          Clicking(Child(dialog, wxID_OK))});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Devices(dialog), (std::vector<std::pair<int, int>>{{-1, -1}}));
    CStreamDuplexSpec spec;
    ASSERT_TRUE(dialog.Spec_Get(&spec, 0));
    // The label and the slider part ways here. High finds no latency and shows 0 ms, but the
    // slider cannot go below 10, and the entry takes the slider's value: 10 ms / 1000 = 0.01 s, in
    // both directions.
    EXPECT_EQ(spec.GetParams(kInput).GetLatencyTime(), 0.01);
    EXPECT_EQ(spec.GetParams(kOutput).GetLatencyTime(), 0.01);
    EXPECT_EQ(spec.GetSampleRate(), 44100) << "the rate shown is the rate taken";
}

TEST_F(DlgAudioTest, OkJoinsTheListedOutputWithOneInputOrListsTwoInputsApart) {
    // This is the same device id as k48 below: "vesk_48k" is listed as an output and as an input.
    const int output = Device("vesk_48k");
    const int k44 = Device("vesk_44k");
    const int k48 = Device("vesk_48k");
    {
        CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                         wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
        dialog.Spec_Add(Spec(-1, output));
        // One input and one output fit into a single entry, so {-1, output} becomes {k44, output}
        // and no second entry is added.
        const int result = RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                                             Clicking(Child(dialog, wxID_OK))});
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(Devices(dialog), (std::vector<std::pair<int, int>>{{k44, output}}));
    }
    // A limit of 2 is needed here, since a list limited to one input would replace the first row
    // by the second.
    CDlgAudio dialog(nullptr, 2, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    // The entry is added before the dialog runs, which is how its output comes to be selected when
    // the steps look at it.
    dialog.Spec_Add(Spec(-1, output));
    const int result =
        RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                          [&] { return SelectRow(*dialog.GetInputList(), "vesk_48k", true); },
                          [&] {
                              // The listed output was shown selected.
                              wxListCtrl& outputs = *dialog.GetOutputList();
                              // Checked inside a step, while the dialog is up. The step answers
                              // true whatever the check finds, so a failure is reported once and
                              // the script still reaches OK.
                              EXPECT_TRUE(UserInput::IsSelected(outputs, Row(outputs, "vesk_48k")));
                              return true;
                          },
                          Clicking(Child(dialog, wxID_OK))});
    EXPECT_EQ(result, wxID_OK);
    // Two inputs cannot share the one output, so each device gets an entry of its own with -1 for
    // the other side.
    std::vector<std::pair<int, int>> expected = {{k44, -1}, {k48, -1}, {-1, output}};
    // Row order follows the device ids, which depend on how the devices are listed. With k44 = 4
    // and k48 = 2 the result is {2, -1}, {4, -1}, {-1, output}.
    if (k48 < k44)
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(Devices(dialog), expected) << "the inputs in row order, then the output";
}

TEST_F(DlgAudioTest, CancelLeavesTheCallersListUnchanged) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    dialog.Spec_Add(Spec(Device("vesk_48k"), Device("vesk_44k")));
    // Taken before the dialog runs, to have the list as it was to compare with.
    const auto before = Devices(dialog);
    // The steps change the input, the output and the latency before Cancel, so that a value
    // written too early from any of the three would show.
    const int result = RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                                         [&] { return SelectRow(*dialog.GetOutputList(), "<Disabled>"); },
                                         Clicking(Child(dialog, CDlgAudio::kIdLatencyHigh)),
                                         Clicking(Child(dialog, wxID_CANCEL))});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Devices(dialog), before);
    CStreamDuplexSpec spec;
    ASSERT_TRUE(dialog.Spec_Get(&spec, 0));
    // Still the 0.1 s the entry was added with, although High was pressed.
    EXPECT_EQ(spec.GetParams(kOutput).GetLatencyTime(), 0.1);
}

TEST_F(DlgAudioTest, AHiddenInputHalfIsDisabledAndStillTakesItsPartOnOk) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    // Takes away the input list as a whole: the steps below find it both hidden and disabled,
    // while the output list stays on screen.
    dialog.EnableInputSelections(false);
    // The stored input is no longer there: the hidden list shows "<Disabled>", and its
    // validator makes that the entry's input on OK.
    dialog.Spec_Add(Spec(12345, Device("vesk_48k")));
    const int result = RunModal(
        dialog,
        {[&] {
             EXPECT_FALSE(dialog.GetInputList()->IsEnabled());
             EXPECT_FALSE(dialog.GetInputList()->IsShown());
             EXPECT_TRUE(dialog.GetOutputList()->IsShownOnScreen());
             // The listed output's rate alone is left.
             EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()),
                       (std::vector<bool>{false, false, false, true, false, false, false}));
             // An empty result would mean that no picture was saved.
             EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces-output-only").empty());
             return true;
         },
         Clicking(Child(dialog, wxID_OK))});
    EXPECT_EQ(result, wxID_OK);
    // The unknown input 12345 has become -1, and the output is kept. An input that the user cannot
    // see is thus not carried over from the old entry.
    EXPECT_EQ(Devices(dialog), (std::vector<std::pair<int, int>>{{-1, Device("vesk_48k")}}));
}

} // namespace
