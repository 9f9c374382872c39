// The "Connect Instrument" dialog on the test display: its rows and buttons, and the user's
// choice among two simulated instruments, made in the dialog the selector shows.
#include "lib/protocolmanager/gui/ProbeListDialog.h"
#include "lib/protocol/usb/PortUSB.h"
#include "lib/protocolmanager/gui/ScreenText.h"
#include "tests/lib/protocolmanager/SelectorOwner.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CSelectorOwner;
using ProtocolManagerTest::CSimBus;
using Entry = IProbeListDialog::SListEntry;

// Records what the dialog reports.
class CRecordingChoice : public IProbeDialog {
public:
    void OnOK(int32_t deviceId) override { calls.push_back("ok " + std::to_string(deviceId)); }
    void OnCancel() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

// The id must be that of a button in this dialog, since the result is dereferenced without a
// check.
wxButton& Button(wxDialog& dialog, int id) {
    return *wxStaticCast(dialog.FindWindow(id), wxButton);
}

// The user presses the button.
void Press(wxButton& button) {
    // The event goes straight to the window's handlers without the mouse, so it reaches them even
    // while the button is disabled. The test of "OK" on an incompatible row depends on that.
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.ProcessWindowEvent(click);
}

// The user selects only this row.
void SelectOnly(wxListCtrl& list, long row) {
    // The mask limits the change to the selection and leaves the focus alone. A row of -1 matches
    // no item and so clears the whole selection.
    for (long item = 0; item < list.GetItemCount(); ++item)
        list.SetItemState(item, item == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// Compares only the start of the text, so a caller need not know the version that follows the
// name; -1 means no such row.
long RowOf(const wxListCtrl& list, const wxString& start) {
    for (long item = 0; item < list.GetItemCount(); ++item)
        if (list.GetItemText(item).StartsWith(start))
            return item;
    return -1;
}

TEST(CProbeListDialog, RowsShowTheInstrumentInUseAndTheIncompatibleOnes) {
    CProbeListDialog dialog;
    CRecordingChoice choice;
    dialog.SetInterface(&choice);
    // Looks the class up by name in the toolkit's runtime class table, so this fails if the dialog
    // loses its class declaration there or is renamed.
    EXPECT_TRUE(dialog.IsKindOf(wxClassInfo::FindClass("CProbeListDialog")));
    EXPECT_EQ(dialog.GetTitle(), "Connect Instrument");
    EXPECT_TRUE(dialog.HasFlag(wxSTAY_ON_TOP));
    wxListCtrl& list = dialog.GetList();
    EXPECT_TRUE(list.HasFlag(wxLC_REPORT) && list.HasFlag(wxLC_NO_HEADER));
    EXPECT_FALSE(Button(dialog, wxID_OK).IsEnabled());

    // The two flags are "in use" and "compatible". The row in use comes out bold, selected and
    // focused, and the incompatible one grey.
    dialog.Add({0, "Korvo 3 (v3.01 b7)", true, true});
    dialog.Add({1, "Zenta (v1.20) Incompatible:  Product does not match.", false, false});
    // A device number beyond the rows so far takes the next row.
    dialog.Add({5, "Holmi (v2.00)", false, true});
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2), "Holmi (v2.00)");
    EXPECT_EQ(list.GetColumnCount(), 1);
    wxListItem column;
    list.GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Device");
    // The single column fills the list except for 5 pixels, so it has to follow the list's client
    // width.
    EXPECT_EQ(list.GetColumnWidth(0), list.GetClientSize().GetWidth() - 5);

    EXPECT_EQ(list.GetItemFont(0).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(list.GetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED),
              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EXPECT_EQ(list.GetItemTextColour(1), wxColour(192, 192, 192));
    EXPECT_NE(list.GetItemTextColour(2), wxColour(192, 192, 192));
    // The item data points to the row's entry. Row 2 belongs to device 5 here, so a row number
    // must not be taken for a device id.
    EXPECT_EQ(reinterpret_cast<const Entry*>(list.GetItemData(2))->id, 5);

    // "OK" is there for exactly one compatible row among the selected ones.
    const std::pair<std::vector<long>, int> cases[] = {{{0}, 1}, {{1}, 0}, {{0, 1}, 1}, {{0, 2}, 2}, {{}, 0}};
    // The number beside the rows counts the compatible ones alone. Rows 0 and 1 together count as
    // 1 and keep "OK" enabled, while rows 0 and 2 count as 2 and disable it, because the choice
    // would not be clear.
    for (const auto& [selected, compatible] : cases) {
        SelectOnly(list, -1);
        for (long row : selected)
            list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(dialog.GetSelectionCnt(), compatible) << selected.size();
        EXPECT_EQ(Button(dialog, wxID_OK).IsEnabled(), compatible == 1) << selected.size();
    }

    // Clearing removes the rows but keeps the column, so rows can be added again at once; with no
    // selection left, "OK" is disabled too.
    dialog.Clear();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_FALSE(Button(dialog, wxID_OK).IsEnabled());
}

TEST(CProbeListDialog, OkReportsTheFirstSelectedCompatibleRowAndCancelReportsCancel) {
    CProbeListDialog dialog;
    CRecordingChoice choice;
    dialog.SetInterface(&choice);
    dialog.Add({0, "Zenta (v1.20) Incompatible:  Product does not match.", false, false});
    dialog.Add({1, "Holmi (v2.00)", false, true});

    // The selected row is incompatible, so this press must report nothing: the record checked
    // below starts with "ok 1" from the second press.
    SelectOnly(dialog.GetList(), 0);
    Press(Button(dialog, wxID_OK));
    SelectOnly(dialog.GetList(), 1);
    Press(Button(dialog, wxID_OK));
    Press(Button(dialog, wxID_CANCEL));
    EXPECT_EQ(choice.calls, (std::vector<std::string>{"ok 1", "cancel"}));

    // Enter or a double click on the row acts as "OK" and hides the dialog.
    dialog.Show();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.GetList().GetId());
    activated.SetEventObject(&dialog.GetList());
    // The event is made by hand, so the row that a real double click would fill in has to be set
    // here.
    activated.m_itemIndex = 1;
    dialog.GetList().ProcessWindowEvent(activated);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(choice.calls.back(), "ok 1");
}

TEST(CProbeListDialog, TheUserPicksOneOfTwoInstrumentsInTheDialogTheSelectorShows) {
    CSimBus sim(CSimBus::SupportedModel());
    // The serial number tells the two instruments apart in the owner's record, where "opened" is
    // followed by it.
    sim.Instrument().Model().serialNumber = "SIM-K";
    sim.Instrument().Plug();
    TestSupport::Sim::SModel holmi = CSimBus::SupportedModel();
    holmi.productId = 34;
    holmi.productName = "Holmi";
    holmi.serialNumber = "SIM-H";
    holmi.osVersion = 301;
    sim.AddInstrument(holmi).Plug();

    CSelectorOwner owner;
    CProbeListDialog* dialog = nullptr;
    auto selector = std::make_unique<CPortManagerMulti>(
        owner, Quarn::USB::CDeviceSpec({33, 34}, Dufa::USB::kInterfaceMain),
        [&dialog] {
            // The selector gets the ownership and the test keeps a plain pointer, which is valid
            // only as long as the selector keeps the dialog.
            auto made = std::make_unique<CProbeListDialog>();
            dialog = made.get();
            return std::unique_ptr<IProbeListDialog>(std::move(made));
        },
        sim.MakeBackend());
    // The owner answers a shutdown request through this pointer, so it must be set before events
    // are run.
    owner.selector = selector.get();

    // The user, while the dialog is up: waits for both instruments, selects the Holmi and
    // presses "OK".
    wxString screenshot;
    wxTimer user;
    // The dialog runs its own event loop while it is modal and blocks the code that showed it. A
    // timer still fires inside that loop, which is how the test can act as the user.
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxListCtrl& list = dialog->GetList();
        // The timer fires once per start, so it is started again for another look 20 ms later
        // until the dialog is modal and both rows are there.
        if (!dialog->IsModal() || list.GetItemCount() < 2) {
            user.StartOnce(20);
            return;
        }
        SelectOnly(list, RowOf(list, "Holmi"));
        EXPECT_TRUE(Button(*dialog, wxID_OK).IsEnabled());
        // Taken before the press, because "OK" hides the dialog.
        screenshot = TestSupport::SaveScreenshot(*dialog, "connect_instrument");
        Press(Button(*dialog, wxID_OK));
    });
    user.StartOnce(20);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return owner.Count("opened SIM-H") == 1; }));

    // The first instrument is never reported as opened: the owner is asked to shut down, answers
    // at once, and the selector then opens the chosen one.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"shutdown", "opened SIM-H"}));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(selector->GetPort()->IsConnected());
    EXPECT_FALSE(screenshot.empty());
    ASSERT_EQ(dialog->GetList().GetItemCount(), 2);
    // The version 301 set above is shown as "v3.01", followed by the build number of the default
    // model.
    EXPECT_EQ(dialog->GetList().GetItemText(RowOf(dialog->GetList(), "Holmi")), "Holmi (v3.01 b7)");
    // The dialog goes with the selector, so whatever is read from it has to come before this line.
    selector.reset();
}

// Pixel widths depend on the display's font, so only their order and the zero for an empty text
// are checked.
TEST(ScreenText, WiderTextsMeasureWider) {
    EXPECT_GT(GetScreenTextWidth("K"), 0);
    EXPECT_GT(GetScreenTextWidth("Korvo 3"), GetScreenTextWidth("K"));
    EXPECT_EQ(GetScreenTextWidth(""), 0);
}

} // namespace
