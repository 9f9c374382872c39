// The small file list of the dialogs, filled from the simulated instrument's sample library
// and program partition: every file of a partition, the dependencies of a program and the
// programs that use a sample; its rows keep their addresses across a refresh of the cache.
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/filemanager/gui/Colors.h"
#include "tests/lib/filemanager/gui/ListFixture.h"
#include "tests/lib/filemanager/gui/Theme.h"

#include <wx/panel.h>

namespace {

using namespace FileManagerGuiTest;
using Dufa::Protocol::FileTransfer::SDepSpec;

// Runs the list in a real window and reads its cells, headings, widths and colours back through
// Row and Heading. ConnectInstrument comes first in each test, because Populate and ProgramFile
// read the cache behind m_manager; MakeList then builds the window, and Populate fills it as often
// as a test needs. Samples and programs reach the cache through the simulated instrument, whereas
// the program's dependencies are written into the cached partition directly. A change to the model
// therefore shifts expected rows in all three tests.
class FileListSimpleTest : public FileListTest {
protected:
    // The window goes before the fixture's own teardown. m_dialog is still null when a test
    // stopped before MakeList.
    void TearDown() override {
        if (m_dialog)
            m_dialog->Destroy();
        m_dialog = nullptr;
        FileListTest::TearDown();
    }
    // The instrument: three samples, one of a single byte; a program that uses two of them,
    // names one that is gone, and has a slot not in use and one without a partition.
    void ConnectInstrument() {
        SModel model = SampleModel();
        model.partitions[kPrograms].info.depsSupported = true;
        // Only the byte counts of these files matter, not their content: 1 and 100 bytes both show
        // as one block of 4096 in the partition fill, while the dependency fill shows the 1 as it
        // is.
        model.AddFile({kSampLib, 0, 0}, "Strings", std::vector<uint8_t>(1, 7)).type = 1;
        model.AddFile({kSampLib, 0, 1}, "Brass", std::vector<uint8_t>(5000, 7));
        model.AddFile({kSampLib, 1, 4}, "Spare", std::vector<uint8_t>(100, 7));
        model.AddFile({kPrograms, 0, 2}, "Evening", std::vector<uint8_t>(10, 7));
        Connect(model);
        // A fatal assertion inside Connect leaves only Connect, so it is checked here before
        // m_manager is used.
        ASSERT_FALSE(HasFatalFailure());
        std::vector<SDepSpec> deps(5);
        deps[0] = SDepSpec(SFileSpec(kSampLib, 0, 0));
        deps[0].status = 0;
        // This slot gets no row, so each later slot moves up by one: deps[2] is row 1, deps[3] row
        // 2 and deps[4] row 3.
        deps[1].partition = 0xFFFFFFFF;
        deps[2].partition = kSampLib;
        deps[2].status = 0;
        // Named instead of addressed, and no sample has this name, which makes it the missing
        // dependency.
        Dufa::Protocol::FileTransfer::SetName(deps[2].name, "Gone");
        deps[3].partition = kSampLib;
        // The nonzero status is what turns this slot into a "(No sound)" row that GetDepCnt leaves
        // out.
        deps[3].status = 3;
        deps[4] = SDepSpec(SFileSpec(kSampLib, 0, 1));
        deps[4].status = 0;
        ASSERT_EQ(m_manager->GetPartition(kPrograms)->PostExec_SetDeps(
                      Program(), Quarn::Protocol::FileTransfer::CFile::kDepsValid, deps),
                  0);
    }
    static SFileSpec Program() { return SFileSpec(kPrograms, 0, 2); }
    // Needs ConnectInstrument to have put Evening at this address; without it the pointer stays
    // null. Use the reference before the next refresh, which replaces the cached records.
    const Quarn::Protocol::FileTransfer::CFile& ProgramFile() {
        Quarn::Protocol::FileTransfer::CFile* file = nullptr;
        m_manager->GetPartitionConst(kPrograms)->GetFile(Program(), &file);
        return *file;
    }
    // Call it once per test, since m_dialog remembers a single frame. The frame owns the panel and
    // the panel owns the list, so the returned reference ends with the dialog.
    CFileListSimple& MakeList(CFileListSimple::SConfig config) {
        m_dialog = new wxFrame(nullptr, wxID_ANY, "dialog", wxPoint(0, 0), wxSize(700, 260));
        auto* panel = new wxPanel(m_dialog);
        auto* list = new CFileListSimple(panel, wxID_ANY, wxSize(680, 200), config, *wxNORMAL_FONT);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND | wxALL, 10);
        panel->SetSizer(sizer);
        m_dialog->Show();
        // Item rectangles and screenshots need a window that is really on screen. ASSERT_TRUE
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_dialog->IsShownOnScreen(); }));
        return *list;
    }
    // Starts at kColSlot and so skips the first column, which has no heading. Indices in the
    // result are one lower than the column's: 0 slot, 1 bank, 2 location, 3 name, 4 size, 5
    // category, 6 info.
    static std::vector<std::string> Row(const CFileListSimple& list, long row) {
        std::vector<std::string> texts;
        for (int col = CFileListSimple::kColSlot; col < CFileListSimple::kColCnt; ++col)
            texts.push_back(Text(list.GetItemText(row, col)));
        return texts;
    }
    static std::string Heading(const CFileListSimple& list, int col) {
        wxListItem item;
        // GetColumn fills in only the fields named by the mask; without it the text would stay
        // empty.
        item.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(col, item);
        return Text(item.GetText());
    }

    wxFrame* m_dialog = nullptr;
};

TEST_F(FileListSimpleTest, PartitionFillShowsOccupiedSizesAndUnusedSamples) {
    ConnectInstrument();
    CFileListSimple::SConfig config(CFileListSimple::kModeSingle);
    config.m_showSize = true;
    config.m_showCategory = true;
    config.m_showInfo = true;
    CFileListSimple& list = MakeList(config);
    list.Populate(*m_manager, kSampLib);
    EXPECT_FALSE(list.IsError());
    ASSERT_EQ(list.GetItemCount(), 3);
    const std::vector<std::string> headings = {"", "Slot", "Bank", "Loc", "Name", "Size", "Category", "Info"};
    for (int col = 0; col < CFileListSimple::kColCnt; ++col)
        EXPECT_EQ(Heading(list, col), headings[static_cast<size_t>(col)]);
    // Expected sizes and categories come from the product's own formatters, so the test does not
    // depend on their wording. The leading space is added by the list.
    const Quarn::Product::SPartition& samples = *Quarn::Product::Get()->GetPartition(kSampLib);
    const std::string category = " " + Text(samples.FormatCategory(0xFFFFFFFF));
    // One byte takes a block of 4096; only Spare is used by no program.
    EXPECT_EQ(Row(list, 0), (std::vector<std::string>{"", "Bank A", " 1", "Strings",
                                                      " " + Text(samples.FormatSize(4096)), category, ""}));
    EXPECT_EQ(Row(list, 1)[3], "Brass");
    EXPECT_EQ(Row(list, 1)[6], "");
    // Locations count from one, so entry 4 reads " 5".
    EXPECT_EQ(Row(list, 2),
              (std::vector<std::string>{"", "Bank B", " 5", "Spare", " " + Text(samples.FormatSize(4096)),
                                        category, "Not used by any program"}));
    // The slot column keeps its heading in a partition fill but is hidden by a width of zero.
    EXPECT_EQ(list.GetColumnWidth(CFileListSimple::kColSlot), 0);
    EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColBank), 0);
    TestSupport::SaveScreenshot(*m_dialog, "filelist-simple-partition");

    // The rows hold their own addresses: a refresh that replaces every cached record leaves
    // the selection readable.
    list.Select(2);
    ASSERT_TRUE(list.IsItemSelected());
    // Renamed in the instrument and not in the cache, so the new name can only arrive by reading
    // the partition again.
    m_sim->Instrument().Model().File({kSampLib, 1, 4})->name = "Renamed";
    ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(kSampLib), Quarn::FileManager::ICommand::kSuccess);
    // The refresh is asynchronous; looking before it ends would find the old record.
    ASSERT_TRUE(WaitForNextCall("ready 0"));
    Quarn::Protocol::FileTransfer::CFile* renamed = nullptr;
    ASSERT_EQ(m_manager->GetPartitionConst(kSampLib)->GetFile(SFileSpec(kSampLib, 1, 4), &renamed), 0);
    EXPECT_EQ(renamed->GetMetaData().GetName(), "Renamed") << "the cache was read again";
    ASSERT_NE(list.GetSelectedItem(), nullptr);
    EXPECT_EQ(*list.GetSelectedItem(), SFileSpec(kSampLib, 1, 4));

    // Row 2 is still selected from before, and selecting row 0 now adds to it. The result follows
    // the rows, not the order of selection.
    list.EnableMultiSelection(true);
    list.Select(0);
    std::vector<SFileSpec> selected;
    list.GetSelectedItems(selected);
    EXPECT_EQ(selected, (std::vector<SFileSpec>{{kSampLib, 0, 0}, {kSampLib, 1, 4}}));
}

TEST_F(FileListSimpleTest, DependencyAndReferenceFills) {
    ConnectInstrument();
    CFileListSimple::SConfig config(CFileListSimple::kModeSingle);
    config.m_showSize = true;
    CFileListSimple& list = MakeList(config);
    list.Populate(ProgramFile(), *m_manager, CFileListSimple::kDependencies);
    // In the program's order, without the slot that names no partition.
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(Heading(list, CFileListSimple::kColSlot), "Layer");
    EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColSlot), 0);
    EXPECT_EQ(Row(list, 0)[0], "A");
    EXPECT_EQ(Row(list, 0)[3], "Strings");
    EXPECT_EQ(Row(list, 0)[4], " 1 B") << "the file's own size";
    EXPECT_EQ(Row(list, 1)[3], "Not found: Gone");
    EXPECT_EQ(Row(list, 1)[1], "");
    EXPECT_EQ(Row(list, 2), (std::vector<std::string>{"", "", "", "(No sound)", "", "", ""}));
    EXPECT_EQ(Row(list, 3)[3], "Brass");
    EXPECT_EQ(list.GetDepCnt(), 3u) << "in use, the missing one included";
    // The missing file is marked by colour as well as by its text.
    EXPECT_EQ(list.GetItemBackgroundColour(1), CColors::S_Get().Get(CColors::kWarningRow));
    list.Select(1);
    EXPECT_EQ(list.GetSelectedItem(), nullptr) << "a missing file has no address";
    list.Select(3);
    EXPECT_EQ(*list.GetSelectedItem(), SFileSpec(kSampLib, 0, 1));
    TestSupport::SaveScreenshot(*m_dialog, "filelist-simple-dependencies");

    Quarn::Protocol::FileTransfer::CFile* brass = nullptr;
    m_manager->GetPartitionConst(kSampLib)->GetFile(SFileSpec(kSampLib, 0, 1), &brass);
    // Filling again replaces the four dependency rows and undoes the "Layer" heading and the
    // visible slot column.
    list.Populate(*brass, *m_manager, CFileListSimple::kReferences);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetDepCnt(), 1u);
    EXPECT_EQ(list.GetColumnWidth(CFileListSimple::kColSlot), 0);
    EXPECT_EQ(Heading(list, CFileListSimple::kColSlot), "Slot");
    EXPECT_EQ(Row(list, 0)[3], "Evening");
    EXPECT_EQ(Row(list, 0)[1], "Programs");

    // Given a single file, this kind of fill lists nothing, and the row from the fill before is
    // gone too.
    list.Populate(*brass, *m_manager, CFileListSimple::kPartitionFiles);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(FileListSimpleTest, DisplayModeFitsItsRowsAndHidesWhenEmpty) {
    ConnectInstrument();
    CFileListSimple::SConfig config(CFileListSimple::kModeDisplay);
    CFileListSimple& list = MakeList(config);
    list.Populate(*m_manager, kSampLib);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_FALSE(list.IsEnabled());
    EXPECT_TRUE(list.IsShown());
    wxRect last;
    ASSERT_TRUE(list.GetItemRect(2, last));
    // Equal minimum and maximum pin the height, so the sizer cannot stretch the list although it
    // was added with a proportion of 1.
    EXPECT_EQ(list.GetMinSize().GetHeight(), list.GetMaxSize().GetHeight());
    EXPECT_GE(list.GetColumnWidth(CFileListSimple::kColName), 50);
    // Rows take the parent's background, so the disabled list blends into the dialog.
    EXPECT_EQ(list.GetItemBackgroundColour(0), list.GetParent()->GetBackgroundColour());
    // Populate changed the size limits after the sizer had placed the list, so the layout is run
    // again before the picture is taken.
    m_dialog->Layout();
    TestSupport::SaveScreenshot(*m_dialog, "filelist-simple-display");

    if (kThemeSwitchRuns) {
        ASSERT_TRUE(SwitchTheme(true));
        TestSupport::RunEventsUntil([&] { return CColors::S_Get().IsDark(); });
        Settle();
        TestSupport::SaveScreenshot(*m_dialog, "filelist-simple-display-dark");
        // Back to the light theme, so that the rest of the run does not inherit the dark one.
        ASSERT_TRUE(SwitchTheme(false));
    }

    // A partition without files.
    m_manager->GetPartition(kSampLib)->FreeFileList();
    list.Populate(*m_manager, kSampLib);
    EXPECT_FALSE(list.IsShown());
}

} // namespace
