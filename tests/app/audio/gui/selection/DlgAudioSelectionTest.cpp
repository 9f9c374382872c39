// The "Audio Interfaces" dialog on the test display, against the test sound devices,
// driven with the mouse and keyboard through the X server: selecting devices.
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

// A limit of one gives the input list wxLC_SINGLE_SEL, so the control itself keeps the rule and
// even a click with Ctrl moves the selection instead of adding to it.
TEST_F(DlgAudioTest, WithOneSelectableDeviceASecondInputRowCannotBeSelected) {
    CShownDialog shown(1);
    shown.Show();
    wxListCtrl& inputs = *shown.dialog.GetInputList();
    EXPECT_TRUE(inputs.HasFlag(wxLC_SINGLE_SEL));
    ASSERT_TRUE(SelectRow(inputs, "vesk_48k"));
    ASSERT_TRUE(SelectRow(inputs, "vesk_44k", true));
    EXPECT_EQ(inputs.GetSelectedItemCount(), 1);
    EXPECT_FALSE(UserInput::IsSelected(inputs, Row(inputs, "vesk_48k")));
}

// With a limit of two the input list allows many rows, so the dialog has to take back a selection
// beyond the limit by itself. The output list stays at one row whatever the limit is.
TEST_F(DlgAudioTest, WithTwoSelectableDevicesAThirdIsDeselectedAtOnce) {
    CShownDialog shown(2);
    shown.Show();
    wxListCtrl& inputs = *shown.dialog.GetInputList();
    EXPECT_FALSE(inputs.HasFlag(wxLC_SINGLE_SEL));
    EXPECT_TRUE(shown.dialog.GetOutputList()->HasFlag(wxLC_SINGLE_SEL));
    int selections = 0;
    // Counts selections from outside the dialog. Skip passes the event on; without it the dialog's
    // own handling would not see the selection and the third row would stay selected.
    inputs.Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent& event) {
        ++selections;
        event.Skip();
    });
    ASSERT_TRUE(SelectRow(inputs, "vesk_48k"));
    ASSERT_TRUE(SelectRow(inputs, "vesk_44k", true));
    EXPECT_EQ(inputs.GetSelectedItemCount(), 2);
    const int before = selections;
    // A bare click, because this row is not expected to stay selected.
    UserInput::ClickRow(inputs, Row(inputs, "default"), true);
    // Waiting for the event proves that the third row was selected for a moment. Without this the
    // checks below would also pass if the click had not been handled yet.
    ASSERT_TRUE(RunEventsUntil([&] { return selections > before; }));
    RunEventsUntil([] { return true; });
    EXPECT_EQ(inputs.GetSelectedItemCount(), 2);
    EXPECT_FALSE(UserInput::IsSelected(inputs, Row(inputs, "default")));
    EXPECT_TRUE(UserInput::IsSelected(inputs, Row(inputs, "vesk_44k")));
}

TEST_F(DlgAudioTest, ChoicesASelectedDeviceDoesNotSupportAreGreyedUntilItIsDeselected) {
    // The expected buttons are worked out from the device itself, in the order of g_kSampleRate,
    // which is also the order of the buttons in the rate box.
    const CDeviceCap device(Device("vesk_48k"));
    std::vector<bool> rates;
    for (double rate : Quarn::g_kSampleRate)
        rates.push_back(device.IsSampleRateSupported(kOutput, rate));
    // The steps below wait on buttons 2 and 3 by number, so the test stops here if the device does
    // not have exactly this list.
    ASSERT_EQ(rates, (std::vector<bool>{false, false, false, true, false, false, false}))
        << "the test device runs at 48 kHz only";

    CShownDialog shown(1);
    shown.Show();
    CDlgAudio& dialog = shown.dialog;
    const std::vector<bool> all(7, true);
    // With no device selected there is nothing to grey out.
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), all);

    ASSERT_TRUE(SelectRow(*dialog.GetOutputList(), "vesk_48k"));
    // The buttons change when the selection event is handled, so one button that must change is
    // awaited before the whole row is compared.
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog.GetSampleRateBox()->IsItemEnabled(2); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), rates);
    // Only the rate is limited by this device; channels and resolutions stay free.
    EXPECT_EQ(ItemsEnabled(*dialog.GetChannelBox()), std::vector<bool>(6, true));
    EXPECT_EQ(ItemsEnabled(*dialog.GetResolutionBox()), std::vector<bool>(3, true));
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces-greyed").empty());

    // Every selected device counts: with the 44.1 kHz input no rate is left.
    ASSERT_TRUE(SelectRow(*dialog.GetInputList(), "vesk_44k"));
    // The output leaves only button 3 and the input only button 2. A rate has to suit both, so
    // none remains.
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog.GetSampleRateBox()->IsItemEnabled(3); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), std::vector<bool>(7, false));

    // Deselecting works the set out anew from what is still selected: with the output gone, button
    // 2 of the 44.1 kHz input comes back.
    ASSERT_TRUE(SelectRow(*dialog.GetOutputList(), "<Disabled>"));
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.GetSampleRateBox()->IsItemEnabled(2); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()),
              (std::vector<bool>{false, false, true, false, false, false, false}));
    ASSERT_TRUE(SelectRow(*dialog.GetInputList(), "<Disabled>"));
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.GetSampleRateBox()->IsItemEnabled(0); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), all);
}

TEST_F(DlgAudioTest, LowAndHighTakeTheLargestDefaultLatenciesOfTheSelectedDevices) {
    CShownDialog shown(1);
    shown.Show();
    CDlgAudio& dialog = shown.dialog;
    ASSERT_TRUE(SelectRow(*dialog.GetOutputList(), "vesk_48k"));
    ASSERT_TRUE(SelectRow(*dialog.GetInputList(), "vesk_44k"));
    const CDeviceCap output(Device("vesk_48k"));
    const CDeviceCap input(Device("vesk_44k"));
    // Seconds become whole milliseconds by cutting off the fraction, before the larger one is
    // taken: 0.0349 s counts as 34 ms. Each device is asked for the direction it is selected in.
    const int low = std::max(int(output.GetDefaultLowLatency(kOutput) * 1000.0),
                             int(input.GetDefaultLowLatency(kInput) * 1000.0));
    const int high = std::max(int(output.GetDefaultHighLatency(kOutput) * 1000.0),
                              int(input.GetDefaultHighLatency(kInput) * 1000.0));
    // If both were equal, the label would already show the second button's value and that press
    // would prove nothing.
    ASSERT_GT(high, low);

    const std::pair<int, int> buttons[] = {{CDlgAudio::kIdLatencyHigh, high},
                                           {CDlgAudio::kIdLatencyLow, low}};
    for (const auto& [id, value] : buttons) {
        UserInput::Click(Child(dialog, id));
        // The label shows the device's own figure, while the slider is held to 10 to 500. For a
        // latency of 8 ms the label would say 8 and the slider stand at 10, hence the two
        // different checks.
        ASSERT_TRUE(RunEventsUntil([&] {
            return dialog.GetLatencyLabel()->GetLabel() == Quarn::LatencyText(value);
        })) << value;
        EXPECT_EQ(dialog.GetLatencySlider()->GetValue(), std::clamp(value, 10, 500)) << value;
    }

    // The slider moved by the user shows its value.
    wxSlider& slider = *dialog.GetLatencySlider();
    const int before = slider.GetValue();
    // How far a click on the track moves the slider is left open; the test only asks that the
    // value changes and that the label follows it.
    TestSupport::ClickAndWait(
        slider, {.at = wxPoint(slider.GetClientSize().x * 3 / 4, slider.GetClientSize().y / 2)});
    ASSERT_TRUE(RunEventsUntil([&] { return slider.GetValue() != before; }));
    EXPECT_TRUE(RunEventsUntil(
        [&] { return dialog.GetLatencyLabel()->GetLabel() == Quarn::LatencyText(slider.GetValue()); }));
}

} // namespace
