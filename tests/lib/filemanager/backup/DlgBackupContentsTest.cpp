// The contents dialog before a restore, on the test display: the tree of an unpacked archive,
// details shown and hidden, expanded and collapsed, and the answers of its two buttons.
#include "tests/lib/filemanager/backup/BackupFixture.h"

#include "lib/filemanager/gui/Colors.h"
#include "lib/widget/art/ArtProvider.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>

#include <filesystem>

namespace BackupTest {

namespace {

namespace fs = std::filesystem;
using Quarn::FileManager::Feature::CTreeCtrlBackup;

// Works on a folder laid out by hand instead of a real archive, because the dialog takes an
// already unpacked folder. SetUp makes the folder, Show() builds the dialog from it, and the
// helpers below read or drive that dialog, so they need Show() first.
class DlgBackupContentsTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        ConnectBackup();
        // A fatal failure inside ConnectBackup() returns from that function alone. Without this
        // check SetUp would go on with no connected instrument behind it.
        ASSERT_FALSE(HasFatalFailure());
        m_folder = m_scratch.Path() / "unpacked";
        // One path per case: ordinary banks, a subfolder within a bank, a bank folder spelled like
        // its partition in lower case, a file directly under a partition, and a partition the
        // product does not know.
        for (const char* file : {"meta.xml", "Samp Lib/Bank 1/Strings.vsmp4", "Samp Lib/Bank 2/Pad.vsmp4",
                                 "Samp Lib/Bank 1/sub/Deep.vsmp4", "Program/program/Evening.vprg",
                                 "Program/loose.vprg", "Gone/Bank A/Old.vsmp"})
            TestSupport::WriteFileBytes(m_folder / file, "x");
    }
    void TearDown() override {
        // The dialog was built with a reference to the manager, so it is told to go before the
        // base class takes its own members down. Destroy() is the wxWidgets way to dispose of a
        // top-level window; a plain delete could leave pending events without a receiver.
        if (m_dialog)
            m_dialog->Destroy();
        BackupTest::TearDown();
    }
    // Reads m_folder when called, so a test may point it at another folder beforehand. The archive
    // path is handed over as a name; no such file exists in this fixture.
    CDlgBackupContents& Show() {
        m_dialog = new CDlgBackupContents(
            Quarn::FileSystem::CFile(wxString::FromUTF8(m_scratch / "My Backup.vbk")),
            Quarn::FileSystem::CFolder(wxString::FromUTF8(m_folder.string())), *m_manager);
        m_dialog->Show();
        // A non-fatal check, since the ASSERT macros need a function returning void and this one
        // returns a reference.
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_dialog->IsShownOnScreen(); }));
        return *m_dialog;
    }
    // The id must belong to a button of the dialog; the result of the cast is dereferenced without
    // a test.
    wxButton& Button(int id) { return *wxDynamicCast(m_dialog->FindWindow(id), wxButton); }
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&Button(id));
        // The event is copied into the queue and handled when the loop runs, as a real click would
        // be, so the local object may go out of scope. The passes that follow let the handler and
        // the resulting layout finish.
        Button(id).GetEventHandler()->AddPendingEvent(click);
        TestSupport::RunEventPasses(10);
    }
    // Every item below the parent as "depth text icon", each under its parent, siblings sorted (the
    // tree keeps the order in which the file system lists the folders).
    std::vector<std::string> Items(const wxTreeItemId& parent, int depth = 0) {
        // One group holds an item's line followed by the lines of its whole subtree. Sorting the
        // groups orders siblings by their first line, and children cannot be torn from their
        // parent, which sorting a flat list would do.
        std::vector<std::vector<std::string>> groups;
        // The cookie holds the position of this level's enumeration, so each recursive call has
        // its own.
        wxTreeItemIdValue cookie;
        CTreeCtrlBackup& tree = m_dialog->GetTree();
        for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk();
             item = tree.GetNextChild(parent, cookie)) {
            std::vector<std::string> group = {std::to_string(depth) + " " +
                                              tree.GetItemText(item).utf8_string() + " " +
                                              std::to_string(tree.GetItemImage(item))};
            EXPECT_NE(tree.GetItemData(item), nullptr);
            for (const std::string& child : Items(item, depth + 1))
                group.push_back(child);
            groups.push_back(group);
        }
        std::sort(groups.begin(), groups.end());
        std::vector<std::string> items;
        for (const auto& group : groups)
            items.insert(items.end(), group.begin(), group.end());
        return items;
    }
    // Looks at the partitions, the first level below the root, and not at the banks. For an empty
    // tree it returns true whichever state is asked for.
    bool AllExpanded(bool expanded) {
        CTreeCtrlBackup& tree = m_dialog->GetTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
             item = tree.GetNextChild(tree.GetRootItem(), cookie))
            if (tree.IsExpanded(item) != expanded)
                return false;
        return true;
    }

    fs::path m_folder;
    // Null until Show() has run; TearDown uses that to skip tests without a dialog.
    CDlgBackupContents* m_dialog = nullptr;
};

TEST_F(DlgBackupContentsTest, ShowsTheArchiveAsATreeOnRequest) {
    CDlgBackupContents& dialog = Show();
    EXPECT_EQ(dialog.GetTitle(), "Restore");
    EXPECT_EQ(Button(CDlgBackupContents::kIdDetails).GetLabel(), "Show Details >>");
    EXPECT_EQ(Button(CDlgBackupContents::kIdCancel).GetLabel(), "Cancel");
    EXPECT_EQ(Button(CDlgBackupContents::kIdRestore).GetLabel(), "Restore");
    // Hidden is not the same as empty: the tree is filled when the dialog is made, which is why
    // its items can be read below before the details are opened.
    EXPECT_FALSE(dialog.GetTree().IsShown());
    EXPECT_FALSE(Button(CDlgBackupContents::kIdExpand).IsShown());
    EXPECT_GE(dialog.GetMinSize().GetWidth(), 450);
    EXPECT_EQ(dialog.GetTree().GetBackgroundColour(),
              Quarn::FileManager::View::CColors::S_Get().Get(Quarn::FileManager::View::CColors::kOddRow));
    EXPECT_EQ(dialog.GetTree().GetItemText(dialog.GetTree().GetRootItem()), "Backup Root");
    // The icons are looked up through the product by partition name, so the expectation follows
    // the partition table instead of fixed numbers.
    const std::string sound =
        std::to_string(Quarn::Product::Get()->GetPartitionByName("Samp Lib")->GetIcon());
    const std::string program =
        std::to_string(Quarn::Product::Get()->GetPartitionByName("Program")->GetIcon());
    using Quarn::Art::kFolder;
    using Quarn::Art::kWarning;
    const std::string folder = std::to_string(kFolder), warning = std::to_string(kWarning);
    // The description file and files outside any bank folder are not listed; a bank folder named
    // like its partition holds the partition's sounds; an unknown partition is marked.
    const std::vector<std::string> items = Items(dialog.GetTree().GetRootItem());
    // "Deep" stands at depth 2 directly under "Bank 1": its "sub" folder gets no item of its own.
    // "Evening" stands at depth 1 because the folder "program" matches "Program" regardless of
    // case and is skipped, and the warning icon of "Gone" passes down to its bank and its sound.
    const std::vector<std::string> expected = {
        "0 Gone " + warning,    "1 Bank A " + warning,  "2 Old " + warning,   "0 Program " + folder,
        "1 Evening " + program, "0 Samp Lib " + folder, "1 Bank 1 " + folder, "2 Deep " + sound,
        "2 Strings " + sound,   "1 Bank 2 " + folder,   "2 Pad " + sound};
    EXPECT_EQ(items, expected);
    // The size without details is the reference for both directions: opening must add at least 200
    // pixels of height, and closing must bring back exactly this size.
    const wxSize compact = dialog.GetSize();
    EXPECT_EQ(dialog.GetCompactSize(), compact);
    TestSupport::SaveScreenshot(dialog, "backup-contents");

    Click(CDlgBackupContents::kIdDetails);
    EXPECT_TRUE(dialog.IsDetailsShown());
    EXPECT_EQ(Button(CDlgBackupContents::kIdDetails).GetLabel(), "Hide Details <<");
    EXPECT_TRUE(dialog.GetTree().IsShown());
    EXPECT_TRUE(Button(CDlgBackupContents::kIdExpand).IsShown());
    EXPECT_GE(dialog.GetSize().GetHeight(), compact.GetHeight() + 200);
    // Opening the details alone expands nothing. The single button then works as a toggle whose
    // label names what the next click will do.
    EXPECT_TRUE(AllExpanded(false));
    Click(CDlgBackupContents::kIdExpand);
    EXPECT_EQ(Button(CDlgBackupContents::kIdExpand).GetLabel(), "Collapse");
    EXPECT_TRUE(AllExpanded(true));
    TestSupport::SaveScreenshot(dialog, "backup-contents-details");
    Click(CDlgBackupContents::kIdExpand);
    EXPECT_EQ(Button(CDlgBackupContents::kIdExpand).GetLabel(), "Expand");
    EXPECT_TRUE(AllExpanded(false));

    Click(CDlgBackupContents::kIdDetails);
    EXPECT_FALSE(dialog.IsDetailsShown());
    EXPECT_FALSE(dialog.GetTree().IsShown());
    EXPECT_EQ(dialog.GetSize(), compact);
}

TEST_F(DlgBackupContentsTest, RestoreAndCancelEndTheModalRun) {
    CDlgBackupContents& dialog = Show();
    // Show() has opened the dialog without a modal loop; it is hidden so that ShowModal can
    // present it itself.
    dialog.Hide();
    const Quarn::CLoopOwner owner;
    // The answer has to be arranged first, because ShowModal does not return until the dialog is
    // closed.
    AnswerContents(CDlgBackupContents::kIdRestore);
    // The result is optional. Falling back to -1, which is neither wxID_OK nor wxID_CANCEL, turns
    // a missing result into a failed comparison.
    EXPECT_EQ(owner.Dialogs(nullptr).ShowModal(dialog).value_or(-1), wxID_OK);
    AnswerContents(CDlgBackupContents::kIdCancel);
    // The same dialog object runs a second time, so the first answer must not stick to it.
    EXPECT_EQ(owner.Dialogs(nullptr).ShowModal(dialog).value_or(-1), wxID_CANCEL);
    EXPECT_EQ(m_contentsShown, 2);
}

TEST_F(DlgBackupContentsTest, AnEmptyArchiveShowsAnEmptyTree) {
    // Replaces the folder filled by SetUp before the dialog is built from it.
    m_folder = m_scratch.Path() / "empty";
    fs::create_directories(m_folder);
    CDlgBackupContents& dialog = Show();
    // GetChildrenCount counts recursively by default, so zero means no item at any depth; the root
    // itself exists all the same.
    EXPECT_EQ(dialog.GetTree().GetChildrenCount(dialog.GetTree().GetRootItem()), 0u);
}

} // namespace

} // namespace BackupTest
