// Renaming through the rename dialog, and rows moved, swapped and copied within a pane and
// between the two panes of a partition panel, in the simulated instrument.
#include "tests/lib/filemanager/gui/CommandLog.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/lib/filemanager/gui/PointerScript.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace {

using namespace FileManagerGuiTest;
using Quarn::FileManager::ICallback;
using Quarn::FileManager::ICommand;

// Each test shows a partition panel whose commands pass through a CCommandLog on their way to the
// manager, then acts as the user would: through scripted rename dialogs, pointer gestures or
// direct drops. It first checks the text of the commands sent, or that none was sent, along with
// the status line. Where a command goes out, Carried waits for it and reads the partition back
// before SimNames is compared with the simulated instrument. ShowWithLog has to come first, since
// it creates the log and empties the records that later checks compare in full.
class PaneRearrangeTest : public PartitionTest {
protected:
    // Strings at 0/0, Brass at 0/1 and Choir at 0/2, names unique.
    static SModel ThreeSamples() {
        SModel model = Capable(StringsAndBrass());
        // The last argument is the category, which the category test finds again in the command
        // sent for 0/2.
        AddSample(model, 0, 2, "Choir", 0, 0x00020001);
        return model;
    }
    // The panel needs a command object before there is a manager to wrap, so a log around null
    // stands in until ShowPanel has returned. Callers check HasFatalFailure afterwards, because a
    // fatal failure in here does not end the test.
    void ShowWithLog(const SModel& model, std::function<void(SConfig&)> adjust = {}) {
        m_log = std::make_unique<CCommandLog>(nullptr);
        // A click on a row also focuses its file in the instrument, which the pane's own tests
        // cover; here the rows only move.
        ShowPanel(model, true, wxSize(1400, 560), m_log.get(), [adjust](SConfig& config) {
            // Set before adjust runs, so a test can still turn it back on.
            config.m_setFocus = false;
            if (adjust)
                adjust(config);
        });
        // The assignment destroys the first log while the panel was last given its address, so the
        // reconnect follows at once, before any event can make the panel send something.
        m_log = std::make_unique<CCommandLog>(m_manager.get());
        m_panel->ConnectFileManagerCommand(m_log.get(), kSampLib);
        m_log->calls.clear();
        RefreshPartition();
        // Cleared again because the refresh may itself be logged; from here on the log holds only
        // what the test's own action sends.
        m_log->calls.clear();
        m_status.calls.clear();
    }
    // Looks only at direct children and returns the first text control. The reference belongs to
    // the dialog and is good only while the dialog exists.
    static wxTextCtrl& Field(CDlgRename& dialog) {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                return *field;
        throw std::runtime_error("no name field");
    }
    // A step that types a name over the proposal and confirms.
    CRenameScript::Step Rename(const std::string& name, std::vector<std::string>* proposals) {
        // The name is copied into the step, but proposals is kept as a pointer, so the vector must
        // live until the script has run. The proposal is read before the typing replaces it.
        return [this, name, proposals](CDlgRename& dialog) {
            proposals->push_back(Text(dialog.GetFileName()));
            // Type names no target, so the field needs the focus first, and the selection makes
            // the first key replace the proposal instead of adding to it.
            Field(dialog).SetFocus();
            Field(dialog).SelectAll();
            Type(name);
            ClickButton(dialog, wxID_OK);
        };
    }
    // Calls the pane's drop handler directly, without pointer or toolkit. The proposed result is
    // what the toolkit would offer; the expected one is what the pane answers, wxDragNone for a
    // refusal.
    void Drop(CLibrarianCtrl& pane, const std::vector<SFileSpec>& rows, const SFileSpec& where,
              wxDragResult proposed, wxDragResult expected) {
        IDListDataObject data(kSampLib);
        for (const SFileSpec& spec : rows)
            data.Add(spec.bank, spec.location);
        EXPECT_EQ(pane.OnListDataDropped(where, &data, proposed), expected) << CCommandLog::Specs(rows);
    }
    // Waits for the command sent to be carried out and read back.
    void Carried() {
        // A timeout leaves only this method; the calling test carries on to its own checks.
        ASSERT_TRUE(WaitForReady());
        RefreshPartition();
    }

    // The panel gets this as a raw pointer, so it must stay alive for as long as the panel can
    // send a command.
    std::unique_ptr<CCommandLog> m_log;
};

TEST_F(PaneRearrangeTest, RenamingSeveralFilesSendsOneCommandAndSeesTheNamesGivenBefore) {
    ShowWithLog(ThreeSamples(), [](SConfig& config) { config.m_setCategory = false; });
    ASSERT_FALSE(HasFatalFailure());
    Left().GetList().SelectIndices({0, 1}, true);

    std::vector<std::string> proposals;
    std::vector<bool> warned;
    CRenameScript script;
    script.Add(Rename("Lead", &proposals));
    script.Add([&](CDlgRename& dialog) {
        // The instrument still holds Strings and Brass while this dialog is open, so a clash with
        // Lead can only come from the name accepted in the first dialog.
        proposals.push_back(Text(dialog.GetFileName()));
        Field(dialog).SetFocus();
        Field(dialog).SelectAll();
        // Differs from Lead in case alone, which is enough to disable OK.
        Type("lEAD");
        warned.push_back(!dialog.FindWindow(wxID_OK)->IsEnabled());
        TestSupport::SaveScreenshot(dialog, "rename-dialog-second-file");
        // Typed without selecting again, so it is added at the end: lEAD2 is unique and OK comes
        // back.
        Type("2");
        warned.push_back(!dialog.FindWindow(wxID_OK)->IsEnabled());
        ClickButton(dialog, wxID_OK);
    });
    m_panel->RenameSelection();
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(proposals, (std::vector<std::string>{"Strings", "Brass"}));
    EXPECT_EQ(warned, (std::vector<bool>{true, false})) << "the first dialog's name counts as taken";
    // The leading 1 goes with categories switched off, and both categories are sent as 0; the
    // category test gets 3 and real values.
    EXPECT_EQ(m_log->calls, std::vector<std::string>{"props 1 0/0 0/1: 'Lead' 'lEAD2' 0 0"});
    Carried();
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Lead", "0/1 lEAD2", "0/2 Choir"}));
    EXPECT_TRUE(StatusHeard("status Rename completed successfully."))
        << testing::PrintToString(m_status.calls);
}

TEST_F(PaneRearrangeTest, CancellingAnyDialogSendsNothing) {
    ShowWithLog(ThreeSamples());
    ASSERT_FALSE(HasFatalFailure());
    Left().GetList().SelectIndices({0, 1, 2}, true);
    std::vector<std::string> proposals;
    CRenameScript script;
    script.Add(Rename("Lead", &proposals));
    // Cancelling the second dialog also drops the name confirmed in the first, so names are
    // collected until every dialog has been accepted.
    script.Add([&](CDlgRename& dialog) { ClickButton(dialog, wxID_CANCEL); });
    script.Add(Rename("Never", &proposals));
    m_panel->RenameSelection();
    EXPECT_EQ(script.Left(), 1u) << "no third dialog";
    EXPECT_TRUE(m_log->calls.empty());
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status Rename cancelled."});
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Strings", "0/1 Brass", "0/2 Choir"}));
}

TEST_F(PaneRearrangeTest, ACategoryNotOfferedAndNotChosenStaysTheFilesOwn) {
    SModel model = ThreeSamples();
    model.partitions[0].banks[0].files[0].category = 0x00070002;
    ShowWithLog(model, [](SConfig& config) { config.m_setCategory = true; });
    ASSERT_FALSE(HasFatalFailure());
    Left().GetList().SelectIndices({0, 2}, true);

    std::vector<int> selections;
    CRenameScript script;
    for (int i = 0; i < 2; ++i)
        script.Add([&](CDlgRename& dialog) {
            for (wxWindow* child : dialog.GetChildren())
                if (auto* choice = dynamic_cast<wxChoice*>(child))
                    selections.push_back(choice->GetSelection());
            ClickButton(dialog, wxID_OK);
        });
    m_panel->RenameSelection();
    ASSERT_EQ(selections.size(), 2u);
    // An empty choice would report wxNOT_FOUND, which is -1.
    EXPECT_GE(selections[0], 0) << "a category the model does not list is offered last, with its name";
    EXPECT_GE(selections[1], 0);
    // The log writes categories in decimal: 0x00070002 appears as 458754 and 0x00020001 as 131073.
    EXPECT_EQ(m_log->calls,
              (std::vector<std::string>{"props 3 0/0 0/2: 'Strings' 'Choir' " + std::to_string(0x00070002) +
                                        " " + std::to_string(0x00020001)}));
    Carried();
    EXPECT_EQ(m_sim->Instrument().Model().partitions[0].banks[0].files[0].category, 0x00070002u);
}

TEST_F(PaneRearrangeTest, RowsDraggedWithThePointerMoveSwapOrCopyFiles) {
    // Without the copy flag a plain drag moves or swaps; the toolkit proposes a copy for it.
    SModel model = ThreeSamples();
    model.partitions[0].info.flags[3] = false;
    ShowWithLog(model, [](SConfig& config) { config.m_secondPane = true; });
    ASSERT_FALSE(HasFatalFailure());
    m_panel->SetSplitPane(true);
    m_panel->SetExpanded(true);
    Settle();
    // Empty locations have rows too, so in the first bank a row number equals its location: row 5
    // is 0/5.
    ASSERT_EQ(Left().GetList().GetItemCount(), 32) << "every location in organize mode";

    CPointerScript pointer;
    // The commands the gesture sent.
    const auto drag = [&](CLibrarianCtrl& from, long row, CLibrarianCtrl& to, long onto) {
        m_log->calls.clear();
        m_status.calls.clear();
        // The click selects the row first, so that the drag carries this file and not an earlier
        // selection.
        Click(RowPoint(from, row));
        pointer.Drag(RowPoint(from, row), RowPoint(to, onto));
        EXPECT_TRUE(pointer.Run());
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return !m_log->calls.empty(); }))
            << testing::PrintToString(m_status.calls);
        // Copied before Carried, whose refresh may add calls of its own.
        const std::vector<std::string> sent = m_log->calls;
        Carried();
        return sent;
    };
    // Brass onto the empty sixth row of the same pane: a move.
    EXPECT_EQ(drag(Left(), 1, Left(), 5), std::vector<std::string>{"move 0/1 to 0/5"});
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Strings", "0/2 Choir", "0/5 Brass"}));

    // Strings from the left pane onto Choir in the right pane: a swap.
    EXPECT_EQ(drag(Left(), 0, Right(), 2), std::vector<std::string>{"swap 0/0 with 0/2"});
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Choir", "0/2 Strings", "0/5 Brass"}));
    EXPECT_TRUE(StatusHeard("status Swap completed successfully.")) << testing::PrintToString(m_status.calls);
    TestSupport::SaveScreenshot(*m_panelFrame, "partition-panel-organize");

    // With the copy flag the same gesture copies: Brass onto the eighth row.
    Quarn::Protocol::FileTransfer::CPartInfo info = m_manager->GetPartitionConst(kSampLib)->GetInfo();
    // This changes a local copy that is handed to the panes; the manager's own flag stays clear.
    // Carried reads the partition again after the drag, so the state is handed over once more
    // before the duplicate.
    info.props.flags[3] = true;
    for (CLibrarianCtrl* pane : {&Left(), &Right()})
        pane->OnPartitionState(kSampLib, ICallback::kSuccess, info,
                               m_manager->GetPartitionConst(kSampLib)->GetFileListConst(), "", false);
    Settle();
    EXPECT_EQ(drag(Left(), 5, Left(), 7), std::vector<std::string>{"copy 0/5 to 0/7"});

    // The Duplicate command copies the selection to the next free location.
    for (CLibrarianCtrl* pane : {&Left(), &Right()})
        pane->OnPartitionState(kSampLib, ICallback::kSuccess, info,
                               m_manager->GetPartitionConst(kSampLib)->GetFileListConst(), "", false);
    Settle();
    m_log->calls.clear();
    Right().GetList().SelectNone();
    Click(RowPoint(Right(), 2));
    m_panel->DuplicateSelection();
    // The search starts after the source: 0/1 is free as well, yet the copy of 0/2 goes to 0/3.
    EXPECT_EQ(m_log->calls, std::vector<std::string>{"copy 0/2 to 0/3"});
    Carried();
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Choir", "0/2 Strings", "0/3 Strings", "0/5 Brass",
                                                    "0/7 Brass"}));
}

TEST_F(PaneRearrangeTest, DropsThatCannotBeCarriedOutSayWhyAndSendNothing) {
    ShowWithLog(ThreeSamples());
    ASSERT_FALSE(HasFatalFailure());
    const auto at = [](uint32_t bank, uint32_t entry) { return SFileSpec(kSampLib, bank, entry); };

    Drop(Left(), {at(0, 0)}, at(0, 5), wxDragMove, wxDragNone);
    EXPECT_TRUE(m_status.calls.empty()) << "a collapsed pane rearranges nothing";
    m_panel->SetExpanded(true);

    // The capability flags as the partition state reports them.
    const auto withFlags = [&](bool move, bool swap, bool copy) {
        // Works on a copy given to the left pane alone, so the flags hold until the next call or
        // refresh.
        Quarn::Protocol::FileTransfer::CPartInfo info = m_manager->GetPartitionConst(kSampLib)->GetInfo();
        info.props.flags[1] = move;
        info.props.flags[2] = swap;
        info.props.flags[3] = copy;
        Left().OnPartitionState(kSampLib, ICallback::kSuccess, info,
                                m_manager->GetPartitionConst(kSampLib)->GetFileListConst(), "", false);
    };
    // The flags are in the order move, swap, copy. The expected messages are compared in order,
    // status line and error box together. In the first case two rows dropped at 1/15 would need a
    // location past the end of the bank; in the last, 0/2 is held by Choir, which is not among the
    // rows moved.
    const struct {
        std::vector<SFileSpec> rows;
        SFileSpec where;
        wxDragResult proposed;
        std::array<bool, 3> flags;
        std::vector<std::string> said;
    } cases[] = {
        {{at(0, 0), at(0, 1)},
         at(1, 15),
         wxDragMove,
         {true, true, true},
         {"status Files will not fit in this bank."}},
        {{at(0, 1)}, at(0, 1), wxDragMove, {true, true, true}, {}},
        // Every destination is one of the rows: nothing can be planned.
        {{at(0, 1), at(0, 0)}, at(0, 0), wxDragMove, {true, true, true}, {}},
        {{at(0, 0)},
         at(0, 1),
         wxDragCopy,
         {true, true, true},
         {"dialog Duplicate Failed: The duplicate operation could not be completed since the destination is "
          "occupied.\n\nPlease try again with an empty destination.",
          "status Duplicate failed: The destination is occupied."}},
        {{at(0, 0)},
         at(0, 5),
         wxDragCopy,
         {true, true, false},
         {"status Duplicate is not supported on this file system."}},
        {{at(0, 0)},
         at(0, 5),
         wxDragMove,
         {false, true, true},
         {"status Move is not supported on this file system."}},
        {{at(0, 0)},
         at(0, 1),
         wxDragMove,
         {true, false, true},
         {"status Swap is not supported on this file system."}},
        {{at(0, 9)},
         at(0, 1),
         wxDragMove,
         {true, true, true},
         {"status Move / swap failed.",
          "dialog Move/Swap Failed: The move / swap operation could not be completed."}},
        {{at(0, 0), at(0, 1)},
         at(0, 2),
         wxDragMove,
         {true, true, true},
         {"status Move failed.",
          "dialog Move Failed: The move operation could not be completed since the destination "
          "is occupied.\n\nPlease try again with empty any destination."}},
    };
    for (const auto& c : cases) {
        withFlags(c.flags[0], c.flags[1], c.flags[2]);
        // Cleared after the flags are set, so that only the drop's own messages are compared.
        m_status.calls.clear();
        Drop(Left(), c.rows, c.where, c.proposed, wxDragNone);
        EXPECT_EQ(m_status.calls, c.said)
            << CCommandLog::Specs(c.rows) << " at " << CCommandLog::Specs({c.where});
    }
    // The log is not cleared between cases, so this covers every drop above, the collapsed one
    // included.
    EXPECT_TRUE(m_log->calls.empty());

    // Three rows down by one: the last moves first.
    withFlags(true, true, true);
    Drop(Left(), {at(0, 0), at(0, 1), at(0, 2)}, at(0, 1), wxDragMove, wxDragMove);
    // Targets occupied by rows that are themselves moving do not block the move. Choir leaves 0/2
    // for 0/3, Brass then takes 0/2 and Strings 0/1; in the opposite order Strings would land on
    // Brass.
    EXPECT_EQ(m_log->calls, std::vector<std::string>{"move 0/2 0/1 0/0 to 0/3 0/2 0/1"});
    Carried();
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/1 Strings", "0/2 Brass", "0/3 Choir"}));
}

TEST_F(PaneRearrangeTest, DuplicateInAFullPartitionNamesIt) {
    // One location per bank, so the two samples at 0/0 and 1/0 leave no room for a copy.
    SModel model = Capable(SampleBanks(1));
    AddSample(model, 0, 0, "Strings");
    AddSample(model, 1, 0, "Brass");
    ShowWithLog(model);
    ASSERT_FALSE(HasFatalFailure());
    Left().GetList().SelectIndices({0}, true);
    m_panel->DuplicateSelection();
    EXPECT_EQ(m_status.calls,
              (std::vector<std::string>{
                  "status Duplicate failed: Samp Lib partition does not contain enough empty locations",
                  "dialog Duplicate Failed: Duplicate failed since Samp Lib partition does not contain "
                  "enough empty "
                  "locations."}));
    // The lack of space is found before anything is sent, so there is no command to wait for.
    EXPECT_TRUE(m_log->calls.empty());
}

} // namespace
