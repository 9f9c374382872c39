// The "Audio Interfaces" dialog on the test display, against the test sound devices,
// driven with the mouse and keyboard through the X server.
#include "tests/app/audio/gui/AudioDialogFixture.h"

#include "app/audio/gui/AudioValidators.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

using namespace Quarn::Audio;
using TestSupport::RunEventsUntil;
using UserInput::CScript;

// The dialog as the factory makes it, shown without a modal loop with its choices loaded
// as showing it modally loads them.
class CShownDialog {
public:
    explicit CShownDialog(int maxSelections)
        : dialog(nullptr, maxSelections, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                 wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER) {}
    void Show() {
        dialog.Show();
        dialog.InitDialog();
        ASSERT_TRUE(RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
    }
    CDlgAudio dialog;
};

std::vector<bool> ItemsEnabled(const wxRadioBox& box) {
    std::vector<bool> enabled;
    for (unsigned item = 0; item < box.GetCount(); ++item)
        enabled.push_back(box.IsItemEnabled(item));
    return enabled;
}

wxWindow& Child(wxWindow& dialog, int id) {
    return *dialog.FindWindow(id);
}

// Runs the dialog modally while the steps play; answers how it ended.
int RunModal(CDlgAudio& dialog, std::vector<std::function<bool()>> steps) {
    CScript script(std::move(steps));
    return dialog.ShowModal();
}

// A step: a click on the window.
std::function<bool()> Clicking(wxWindow& window) {
    return [&window] {
        UserInput::Click(window);
        return true;
    };
}

using DlgAudioTest = AudioDialogTest;

TEST_F(DlgAudioTest, BothListsShowDisabledAndTheDevicesWithTheirHostApi) {
    CShownDialog shown(1);
    CDlgAudio& dialog = shown.dialog;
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
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.emplace_back(list->GetItemText(row, 0), list->GetItemText(row, 1),
                              static_cast<long>(list->GetItemData(row)));
        std::vector<std::tuple<wxString, wxString, long>> expected = {{"<Disabled>", "", -1}};
        CFactory& factory = CFactory::Get();
        for (auto it = factory.Begin(); it != factory.End(); ++it)
            if ((*it).GetMaxChannelCount(dir) > 0)
                expected.emplace_back((*it).GetName(), (*it).GetHostApiName(), (*it).GetDeviceIndex());
        EXPECT_EQ(rows, expected) << dir;
        for (const char* device : {"default", "vesk_48k", "vesk_44k"})
            EXPECT_EQ(list->GetItemText(Row(*list, device), 1), "ALSA") << device;
    }
    shown.Show();
    // Nothing is listed yet: "<Disabled>" is selected in both lists.
    EXPECT_TRUE(UserInput::IsSelected(*dialog.GetInputList(), 0));
    EXPECT_TRUE(UserInput::IsSelected(*dialog.GetOutputList(), 0));
    EXPECT_EQ(dialog.GetLatencyLabel()->GetLabel(), "100 ms");
    EXPECT_EQ(dialog.GetLatencySlider()->GetValue(), 100);
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces").empty());
}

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

TEST_F(DlgAudioTest, WithTwoSelectableDevicesAThirdIsDeselectedAtOnce) {
    CShownDialog shown(2);
    shown.Show();
    wxListCtrl& inputs = *shown.dialog.GetInputList();
    EXPECT_FALSE(inputs.HasFlag(wxLC_SINGLE_SEL));
    EXPECT_TRUE(shown.dialog.GetOutputList()->HasFlag(wxLC_SINGLE_SEL));
    int selections = 0;
    inputs.Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent& event) {
        ++selections;
        event.Skip();
    });
    ASSERT_TRUE(SelectRow(inputs, "vesk_48k"));
    ASSERT_TRUE(SelectRow(inputs, "vesk_44k", true));
    EXPECT_EQ(inputs.GetSelectedItemCount(), 2);
    const int before = selections;
    UserInput::ClickRow(inputs, Row(inputs, "default"), true);
    ASSERT_TRUE(RunEventsUntil([&] { return selections > before; }));
    RunEventsUntil([] { return true; });
    EXPECT_EQ(inputs.GetSelectedItemCount(), 2);
    EXPECT_FALSE(UserInput::IsSelected(inputs, Row(inputs, "default")));
    EXPECT_TRUE(UserInput::IsSelected(inputs, Row(inputs, "vesk_44k")));
}

TEST_F(DlgAudioTest, ChoicesASelectedDeviceDoesNotSupportAreGreyedUntilItIsDeselected) {
    const CDeviceCap device(Device("vesk_48k"));
    std::vector<bool> rates;
    for (double rate : Quarn::g_kSampleRate)
        rates.push_back(device.IsSampleRateSupported(kOutput, rate));
    ASSERT_EQ(rates, (std::vector<bool>{false, false, false, true, false, false, false}))
        << "the test device runs at 48 kHz only";

    CShownDialog shown(1);
    shown.Show();
    CDlgAudio& dialog = shown.dialog;
    const std::vector<bool> all(7, true);
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), all);

    ASSERT_TRUE(SelectRow(*dialog.GetOutputList(), "vesk_48k"));
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog.GetSampleRateBox()->IsItemEnabled(2); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), rates);
    EXPECT_EQ(ItemsEnabled(*dialog.GetChannelBox()), std::vector<bool>(6, true));
    EXPECT_EQ(ItemsEnabled(*dialog.GetResolutionBox()), std::vector<bool>(3, true));
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces-greyed").empty());

    // Every selected device counts: with the 44.1 kHz input no rate is left.
    ASSERT_TRUE(SelectRow(*dialog.GetInputList(), "vesk_44k"));
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog.GetSampleRateBox()->IsItemEnabled(3); }));
    EXPECT_EQ(ItemsEnabled(*dialog.GetSampleRateBox()), std::vector<bool>(7, false));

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
    const int low = std::max(int(output.GetDefaultLowLatency(kOutput) * 1000.0),
                             int(input.GetDefaultLowLatency(kInput) * 1000.0));
    const int high = std::max(int(output.GetDefaultHighLatency(kOutput) * 1000.0),
                              int(input.GetDefaultHighLatency(kInput) * 1000.0));
    ASSERT_GT(high, low);

    const std::pair<int, int> buttons[] = {{CDlgAudio::kIdLatencyHigh, high},
                                           {CDlgAudio::kIdLatencyLow, low}};
    for (const auto& [id, value] : buttons) {
        UserInput::Click(Child(dialog, id));
        ASSERT_TRUE(RunEventsUntil([&] {
            return dialog.GetLatencyLabel()->GetLabel() == Quarn::LatencyText(value);
        })) << value;
        EXPECT_EQ(dialog.GetLatencySlider()->GetValue(), std::clamp(value, 10, 500)) << value;
    }

    // The slider moved by the user shows its value.
    wxSlider& slider = *dialog.GetLatencySlider();
    const int before = slider.GetValue();
    TestSupport::ClickAndWait(
        slider, {.at = wxPoint(slider.GetClientSize().x * 3 / 4, slider.GetClientSize().y / 2)});
    ASSERT_TRUE(RunEventsUntil([&] { return slider.GetValue() != before; }));
    EXPECT_TRUE(RunEventsUntil(
        [&] { return dialog.GetLatencyLabel()->GetLabel() == Quarn::LatencyText(slider.GetValue()); }));
}

TEST_F(DlgAudioTest, OkWithOnlyDisabledSelectedLeavesOneEntryWithoutDevices) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    dialog.Spec_Clear();
    const int result =
        RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "<Disabled>"); },
                          [&] { return SelectRow(*dialog.GetOutputList(), "<Disabled>"); },
                          [&] {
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
    EXPECT_EQ(spec.GetParams(kInput).GetLatencyTime(), 0.01);
    EXPECT_EQ(spec.GetParams(kOutput).GetLatencyTime(), 0.01);
    EXPECT_EQ(spec.GetSampleRate(), 44100) << "the rate shown is the rate taken";
}

TEST_F(DlgAudioTest, OkJoinsTheListedOutputWithOneInputOrListsTwoInputsApart) {
    const int output = Device("vesk_48k");
    const int k44 = Device("vesk_44k");
    const int k48 = Device("vesk_48k");
    {
        CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                         wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
        dialog.Spec_Add(Spec(-1, output));
        const int result = RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                                             Clicking(Child(dialog, wxID_OK))});
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(Devices(dialog), (std::vector<std::pair<int, int>>{{k44, output}}));
    }
    CDlgAudio dialog(nullptr, 2, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    dialog.Spec_Add(Spec(-1, output));
    const int result =
        RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                          [&] { return SelectRow(*dialog.GetInputList(), "vesk_48k", true); },
                          [&] {
                              // The listed output was shown selected.
                              wxListCtrl& outputs = *dialog.GetOutputList();
                              EXPECT_TRUE(UserInput::IsSelected(outputs, Row(outputs, "vesk_48k")));
                              return true;
                          },
                          Clicking(Child(dialog, wxID_OK))});
    EXPECT_EQ(result, wxID_OK);
    std::vector<std::pair<int, int>> expected = {{k44, -1}, {k48, -1}, {-1, output}};
    if (k48 < k44)
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(Devices(dialog), expected) << "the inputs in row order, then the output";
}

TEST_F(DlgAudioTest, CancelLeavesTheCallersListUnchanged) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    dialog.Spec_Add(Spec(Device("vesk_48k"), Device("vesk_44k")));
    const auto before = Devices(dialog);
    const int result = RunModal(dialog, {[&] { return SelectRow(*dialog.GetInputList(), "vesk_44k"); },
                                         [&] { return SelectRow(*dialog.GetOutputList(), "<Disabled>"); },
                                         Clicking(Child(dialog, CDlgAudio::kIdLatencyHigh)),
                                         Clicking(Child(dialog, wxID_CANCEL))});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Devices(dialog), before);
    CStreamDuplexSpec spec;
    ASSERT_TRUE(dialog.Spec_Get(&spec, 0));
    EXPECT_EQ(spec.GetParams(kOutput).GetLatencyTime(), 0.1);
}

TEST_F(DlgAudioTest, AHiddenInputHalfIsDisabledAndStillTakesItsPartOnOk) {
    CDlgAudio dialog(nullptr, 1, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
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
             EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "audio-interfaces-output-only").empty());
             return true;
         },
         Clicking(Child(dialog, wxID_OK))});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Devices(dialog), (std::vector<std::pair<int, int>>{{-1, Device("vesk_48k")}}));
}

} // namespace
