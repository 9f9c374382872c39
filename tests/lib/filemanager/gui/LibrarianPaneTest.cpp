// Librarian panes connected straight to the protocol manager that reads the simulated
// instrument: title, bank chooser and bank list, category mode, the delayed search typed
// with synthesized keys, selection dependencies across two panes, item texts, upload,
// download, substitute and delete with scripted answers, and the pane's own transcode helper
// and restore object.
#include "tests/lib/filemanager/gui/LibrarianFixture.h"

namespace {

using namespace FileManagerGuiTest;

// One pane goes through its states in turn: filled, one bank, all banks, an extra record,
// disconnected and without a partition. The last step leaves the list with a single header column,
// so checks that need rows have to come before it.
TEST_F(LibrarianPaneTest, APaneShowsTheModelItsBanksAndTheirCounts) {
    // The drop-down chooser, as for a partition without a bank list.
    ShowPanes(Library(), {kSampLib},
              [](SConfig& config) { config.m_sampLibBankList = config.m_pianoBankList = false; });
    // A fatal assertion inside ShowPanes only returns from ShowPanes. Without this check the test
    // would run on, and Pane() would throw on an empty list of panes.
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    EXPECT_TRUE(pane.GetBankChoice().IsShown());
    // ShowPanes notes this title after SetConfig but before SetPartition and the connection to the
    // protocol manager, so it is the text of a pane that knows no instrument yet.
    EXPECT_EQ(m_titlesBefore[0], "Not Connected");
    EXPECT_EQ(pane.GetTitle(), Quarn::Product::Get()->GetName());
    EXPECT_EQ(pane.GetList().GetColumnCount(), 9);
    // Names() cuts the first two characters off each row's text before the comparison, so this
    // checks the names and their order but not what stands in front of them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Strings", "Brass", "Choir"}));

    // One entry per bank and "All", the count at the right, blanks filling the width less 44 pixels.
    const wxChoice& choice = pane.GetBankChoice();
    // This has to hold before the loop below, which reads entries 0 to 2 by index.
    ASSERT_EQ(choice.GetCount(), 3u);
    EXPECT_EQ(choice.GetSelection(), 2) << "All";
    wxClientDC dc(const_cast<wxChoice*>(&choice));
    // The extents must be measured in the chooser's own font. With another font the expected
    // number of blanks would not match the one the pane worked out.
    dc.SetFont(choice.GetFont());
    const auto& banks = m_manager->GetPartitionConst(kSampLib)->GetProps().banks;
    const std::vector<std::pair<wxString, wxString>> expected{{banks[0].GetBankName_UI(), "3 sounds"},
                                                              {banks[1].GetBankName_UI(), "0 sounds"},
                                                              {"All", "3 sounds"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const wxString entry = choice.GetString(static_cast<unsigned>(i));
        const auto& [name, count] = expected[i];
        ASSERT_TRUE(entry.StartsWith(name) && entry.EndsWith(count)) << Text(entry);
        // What is left between the name and the count must be blanks alone; their number is
        // checked separately below.
        const wxString blanks = entry.Mid(name.length(), entry.length() - name.length() - count.length());
        EXPECT_EQ(blanks.find_first_not_of(' '), wxString::npos) << Text(entry);
        // With a chooser 300 pixels wide, a name of 60 and a count of 54, 142 pixels remain. At 4
        // pixels a blank that is 35.5, and adding 0.5 before the cut to an integer gives 36
        // blanks. When the texts are wider than the chooser the result is negative and becomes 0.
        const float room = static_cast<float>(choice.GetSize().GetWidth() - dc.GetTextExtent(name).x -
                                              dc.GetTextExtent(count).x - 44);
        EXPECT_EQ(static_cast<int>(blanks.length()),
                  std::max(0, static_cast<int>(room / dc.GetTextExtent(" ").x + 0.5f)))
            << Text(entry);
    }

    // Bank 1 alone: no rows; the choice is a bank, not all of them.
    pane.SetBank(1);
    // The samples of Library() all lie in bank 0, so bank 1 exists but is empty.
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(pane.IsAllBanks());
    EXPECT_EQ(pane.GetCurrentBank(), 1u);
    pane.SetBank(kAllBanks);
    // GetBank gives the position in the chooser, where "All" follows the two banks as entry 2.
    // GetCurrentBank turns that position into kAllBanks, so the two values must not be mixed up.
    EXPECT_EQ(pane.GetBank(), 2u);
    EXPECT_EQ(pane.GetCurrentBank(), kAllBanks);

    TestSupport::SaveScreenshot(*m_paneFrame, "librarian-pane");

    // A bank list of the same partition: the banks, then "All".
    CBankListCtrl list(m_paneFrame);
    // The last argument is the row to select, as the check of the selected item below shows. The
    // list is a local child of the frame: it goes at the end of the test, before TearDown destroys
    // the frame, and takes itself off its parent.
    list.UpdateBankSelector(pane.GetPartInfo(), pane.GetFiles(), 1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{Text(banks[0].GetBankName_UI()),
                                                    Text(banks[1].GetBankName_UI()), "All"}));
    wxListItem column;
    ASSERT_TRUE(list.GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Bank");
    EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);

    // A record of a bank the partition does not have is listed but never counted.
    Quarn::Protocol::FileTransfer::CFilePtrList files;
    // The extra record joins a copy of the pane's present files, so the pane is handed the three
    // known samples and the stray together, as one new partition state.
    files.Copy(pane.GetFiles());
    auto* stray = new Quarn::Protocol::FileTransfer::CFile(SFileSpec(kSampLib, 9, 0));
    stray->GetMetaData().SetBank(9);
    stray->GetMetaData().SetName("Stray");
    files.Add(stray);
    pane.OnPartitionState(kSampLib, ICallback::kSuccess, pane.GetPartInfo(), files, "", false);
    files.Free();
    // The number of blanks depends on the pixel width, so only the last 8 characters, the length
    // of "3 sounds", are compared.
    EXPECT_EQ(Text(choice.GetString(2)).substr(Text(choice.GetString(2)).size() - 8), "3 sounds");
    // The match count follows the listed rows, three samples and the stray, while the chooser's
    // "All" entry above still says 3.
    EXPECT_EQ(pane.GetMatchCount(), 4);

    // Disconnected: no rows; the next partition state fills the chooser again.
    pane.OnState(kSampLib, ICallback::kStateDisconnected, "");
    EXPECT_TRUE(Names().empty());
    ReadAgain();
    EXPECT_EQ(choice.GetCount(), 3u);

    // Without a partition the header says so.
    pane.SetPartition(0xFFFFFFFF);
    // The column must exist before its header is read, hence the fatal check.
    ASSERT_EQ(pane.GetList().GetColumnCount(), 1);
    wxListItem header;
    pane.GetList().GetColumn(0, header);
    EXPECT_EQ(header.GetText(), "No valid datatype");
}

TEST_F(LibrarianPaneTest, ARecordNamingABankBeyondTheCountIsListedButNeverCounted) {
    SModel model = Library();
    AddSample(model, 1, 5, "Stray");
    // The file stays at location 1/5 of the instrument; only the bank named in its record changes.
    // Location and record now disagree, which is the case under test.
    model.File({kSampLib, 1, 5})->recordBank = 9;
    ShowPanes(model, {kSampLib},
              [](SConfig& config) { config.m_sampLibBankList = config.m_pianoBankList = false; });
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    Quarn::Protocol::FileTransfer::CFile* stray = nullptr;
    // The protocol manager files the record under the bank it names and keeps the slot, so it is
    // found at 9/5 and not at 1/5.
    ASSERT_EQ(m_manager->GetPartitionConst(kSampLib)->GetFile(SFileSpec(kSampLib, 9, 5), &stray), 0);
    EXPECT_EQ(stray->GetMetaData().GetBank(), 9u);

    // "All" lists it; the counts are those of the banks' own files.
    const std::vector<std::string> counts{"3 sounds", "0 sounds", "3 sounds"};
    // Bank 1 shows 0 sounds although the stray's location is 1/5, because the record's bank
    // decides. "All" adds up the banks, 3 + 0, and so leaves the stray out too.
    const std::vector<std::string> entries = Choices();
    ASSERT_EQ(entries.size(), counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_TRUE(entries[i].ends_with(counts[i])) << entries[i];
    EXPECT_EQ(Names(), (std::vector<std::string>{"Strings", "Brass", "Choir", "Stray"}));
    EXPECT_EQ(pane.GetMatchCount(), 4);
    pane.SetBank(1);
    EXPECT_TRUE(Names().empty());

    // Expanded, a row per location of the banks the partition has and one for the record;
    // the bank list has its rows.
    pane.SetBank(kAllBanks);
    pane.SetExpanded(true);
    const auto& banks = m_manager->GetPartitionConst(kSampLib)->GetProps().banks;
    // Empty locations get rows as well. Banks of 100 and 50 locations would give 150 rows, and the
    // stray, which belongs to neither, adds one more to make 151.
    EXPECT_EQ(pane.GetList().GetItemCount(),
              static_cast<int>(banks[0].GetEntryCnt() + banks[1].GetEntryCnt() + 1));
    CBankListCtrl list(m_paneFrame);
    // Rows come from the partition's banks and not from the files, so bank 9 gets none; row 2 is
    // "All".
    list.UpdateBankSelector(pane.GetPartInfo(), pane.GetFiles(), 2);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{Text(banks[0].GetBankName_UI()),
                                                    Text(banks[1].GetBankName_UI()), "All"}));
}

TEST_F(LibrarianPaneTest, AOneBankSampleLibraryOffersTheCataloguesCategories) {
    SModel model = Library();
    // With a single bank left there is nothing to choose between banks, and the pane offers
    // categories in their place. Both this and the bank list setting below are part of the case.
    model.partitions[kSampLib].banks.resize(1);
    AddSample(model, 0, 3, "Grand", 0, kKeys);
    ShowPanes(model, {kSampLib}, [](SConfig& config) { config.m_sampLibBankList = true; });
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    // Neither control is visible here, yet the bank list is filled and can be driven through
    // BankSelectionChanged.
    EXPECT_FALSE(pane.GetBankChoice().IsShown());
    EXPECT_FALSE(pane.GetBankList().IsShown());
    // The ids run parallel to the rows checked next: row 0 is Pads, row 1 is Keys and the last id,
    // 0xFFFFFFFF, belongs to "All". A row number is therefore enough to find the category.
    EXPECT_EQ(pane.GetCategoryIds(), (std::vector<uint32_t>{kPads, kKeys, 0xFFFFFFFF}));
    EXPECT_EQ(Rows(pane.GetBankList()), (std::vector<std::string>{"Pads", "Keys", "All"}));
    wxListItem column;
    ASSERT_TRUE(pane.GetBankList().GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Category");

    // Pads: Choir and the files without a category; "All" (the last row) every file.
    pane.BankSelectionChanged(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Strings", "Brass", "Choir"}));
    EXPECT_FALSE(pane.IsAllBanks());
    std::vector<Quarn::SoundLibrary::Category> categories;
    pane.GetCurrentCategories(categories);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(Text(categories[0].name), "Pads");
    pane.BankSelectionChanged(1);
    // Grand replaces Choir, while Strings and Brass, which have no category, stay listed under
    // either one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Strings", "Brass", "Grand"}));
    pane.BankSelectionChanged(2);
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_TRUE(pane.IsAllBanks());
    EXPECT_EQ(pane.GetCurrentBank(), kAllBanks);
    EXPECT_EQ(Quarn::FileManager::View::categoryNameFromSoundLibrary("Zezud", kPads), "")
        << "a category of another sound type";
}

TEST_F(LibrarianPaneTest, TypedSearchRunsOnceAfterTheLastKeyAndEscapeClearsIt) {
    SModel model = Library();
    AddSample(model, 1, 0, "Abc");
    AddSample(model, 1, 1, "CAB");
    AddSample(model, 1, 2, "a-b");
    ShowPanes(model, {kSampLib});
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    wxSearchCtrl& search = pane.GetSearchCtrl();
    // Synthesized keys go to the window that has the focus, so the search field is clicked in its
    // middle first.
    Click(search.GetScreenRect().GetPosition() + search.GetSize() / 2);
    // WaitForSearch accepts any status line already recorded. One left over from the first reading
    // would end the wait before the search had run.
    m_status.calls.clear();
    Type("ab");
    ASSERT_TRUE(WaitForSearch());
    // The search ignores case and finds the text anywhere in the name: "Abc" at its start, "CAB"
    // at its end. "a-b" fails because the letters are not adjacent.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Abc", "CAB"}));
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status Found 2 matches"}) << "one search";

    Type("q");
    m_status.calls.clear();
    ASSERT_TRUE(WaitForSearch());
    // The key adds to the text already there, so the search is now for "abq", which no name
    // contains.
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status Found no matches"});
    EXPECT_TRUE(Names().empty());

    m_status.calls.clear();
    m_input.Char(WXK_ESCAPE);
    // Six rows are the three samples of Library() and the three added above. Waiting for the rows,
    // and not for a status line, shows that the filter itself is gone.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return Names().size() == 6; }));
    EXPECT_TRUE(search.GetValue().empty());
    ASSERT_FALSE(m_status.calls.empty());
    // An empty status text wipes the earlier "Found no matches".
    EXPECT_EQ(m_status.calls.back(), "status ");
}

TEST_F(LibrarianPaneTest, SelectedProgramsMarkTheirSamplesInEveryPane) {
    ShowPanes(Library(), {kSampLib, kPrograms});
    ASSERT_FALSE(HasFatalFailure());
    // The dependencies are set on the protocol manager's own partition, so this has to follow
    // ShowPanes, which connects the manager and reads the programs.
    GiveTheProgramItsSamples();
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& samples = Pane(0);
    CLibrarianCtrl& programs = Pane(1);
    programs.GetList().SelectEntries({SFileSpec(kPrograms, 0, 2)});
    // The selection reaches the shared list only while the event loop runs. All three dependencies
    // arrive, the missing "Gone" among them, and the samples pane reads the same static list
    // although the selection was made in the other pane.
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([] { return Quarn::FileManager::View::s_selectedItemDeps.size() == 3; }));
    const std::string included = "Included in current Program/Preset selection";
    EXPECT_EQ(Text(samples.GetItemSelectedString(Item(0, SFileSpec(kSampLib, 0, 0)))), included)
        << "by location";
    EXPECT_EQ(Text(samples.GetItemSelectedString(Item(0, SFileSpec(kSampLib, 0, 1)))), included) << "by name";
    EXPECT_EQ(Text(samples.GetItemSelectedString(Item(0, SFileSpec(kSampLib, 0, 2)))), "");

    // Texts of the rows: references of samples, the missing sample of the program.
    unsigned count = 9;
    // The count starts at 9 so that a call that left it alone would be noticed. A used sample
    // gives its number of references and an empty text; one without references gives 0 and
    // "Unused".
    EXPECT_EQ(Text(samples.GetItemRefString(Item(0, SFileSpec(kSampLib, 0, 0)), &count)), "");
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Text(samples.GetItemRefString(Item(0, SFileSpec(kSampLib, 0, 2)), &count)), "Unused");
    EXPECT_EQ(count, 0u);
    // Only the dependency that cannot be resolved is named and counted: Strings is found by
    // location and Brass by name, which leaves "Gone" and a count of 1.
    const std::string missing = Text(programs.GetItemDepString(Item(1, SFileSpec(kPrograms, 0, 2)), &count));
    EXPECT_EQ(
        missing.rfind("Not found: " + Text(m_manager->GetPartitionConst(kSampLib)->GetName()) + " - ", 0), 0u)
        << missing;
    EXPECT_NE(missing.find("Gone"), std::string::npos) << missing;
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Text(samples.GetItemDepString(CItem(), &count)), "");
    EXPECT_EQ(count, 0u);
    const unsigned block = samples.GetPartInfo().props.blockSize;
    // Sizes are rounded up to whole blocks. With a block of 512 bytes, 1 and 512 both take 512,
    // and 513 takes 1024.
    EXPECT_EQ(samples.GetActualFileSize(1), block);
    EXPECT_EQ(samples.GetActualFileSize(block), block);
    EXPECT_EQ(samples.GetActualFileSize(block + 1), 2 * block);

    // While the frame is disabled the texts are empty.
    m_paneFrame->Disable();
    // The same item gave "Unused" above, so the disabled frame alone accounts for the empty text.
    EXPECT_EQ(Text(samples.GetItemRefString(Item(0, SFileSpec(kSampLib, 0, 2)), &count)), "");
    m_paneFrame->Enable();

    // Deselected: the program's samples leave the shared list.
    programs.GetList().SelectNone();
    // The event is queued, so the shared list is still filled when this call returns and is
    // emptied once the loop has run.
    programs.GetList().EmitEvent(EVT_FILELISTCTRL_ITEM_DESELECTED, CFileListCtrl::kQueued);
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([] { return Quarn::FileManager::View::s_selectedItemDeps.empty(); }));
}

TEST_F(LibrarianPaneTest, DeleteAsksWarnsOfReferencesAndRemovesTheFiles) {
    ShowPanes(Library(), {kSampLib}, [](SConfig& config) {
        config.m_references = true;
        config.m_relatedNamePlural = "programs";
    });
    ASSERT_FALSE(HasFatalFailure());
    GiveTheProgramItsSamples();
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    const std::string tip =
        "\n\nTip: If you want to replace a sound with another, and relink the programs using the "
        "old sound to use the new sound, please use the \"Substitute\" command from the toolbar.";

    // The refused deletion comes first because it must leave all three samples in place for the
    // second part.
    m_boxes.answers = {wxNO};
    EXPECT_FALSE(pane.DeleteFiles({SFileSpec(kSampLib, 0, 0)}));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    // The plural is the configured m_relatedNamePlural and is used for a single program too.
    EXPECT_EQ(
        Text(m_boxes.boxes[0].message),
        "Are you sure you want to delete the sound \"Strings\"?\n\nThis sound is in use. If you proceed, "
        "the 1 programs using this sound will be incomplete." +
            tip);
    EXPECT_EQ(Text(m_boxes.boxes[0].caption), "Delete");
    // No is the default button, so pressing Enter without reading does not delete.
    EXPECT_EQ(m_boxes.boxes[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    EXPECT_EQ(m_status.calls.back(), "status Delete cancelled.");

    m_boxes.answers = {wxYES};
    pane.GetList().SelectEntries(
        {SFileSpec(kSampLib, 0, 0), SFileSpec(kSampLib, 0, 1), SFileSpec(kSampLib, 0, 2)});
    EXPECT_TRUE(pane.DeleteSelection());
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    // Of the three chosen sounds, Strings and Brass are used by the program and Choir is not,
    // hence 2 in use.
    EXPECT_EQ(
        Text(m_boxes.boxes[1].message),
        "Are you sure you want to delete these 3 sounds?\n\n 2 of these sounds are in use. If you proceed, "
        "the 2 programs using these sounds will be incomplete." +
            tip);
    // DeleteSelection returns once the command is accepted. The instrument and the pane may be
    // compared only after the manager is ready and the partition has been read again.
    ASSERT_TRUE(WaitForReady());
    ReadAgain();
    EXPECT_TRUE(SimNames().empty()) << testing::PrintToString(SimNames());
    EXPECT_TRUE(Names().empty());
}

TEST_F(LibrarianPaneTest, DownloadChoosesFilesAndTheTargetsAreSelectedOnceReady) {
    // The pane's commands go to the log, which records them and answers in place of the protocol
    // manager, so nothing is transferred in this test.
    ShowPanes(Library(), {kSampLib}, {}, &m_log);
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    // With the log as its command interface, the pane is handed the partition's state directly;
    // the selections below need the rows this gives it.
    pane.OnPartitionState(kSampLib, ICallback::kSuccess, m_manager->GetPartitionConst(kSampLib)->GetInfo(),
                          m_manager->GetPartitionConst(kSampLib)->GetFileListConst(), "", false);
    TestSupport::CScratchDir folder;
    TestSupport::WriteFileBytes(folder / "Pad.vsmp", "not read here");
    wxArrayString chosen;
    chosen.Add(folder / "Pad.vsmp");

    // Cancelled: nothing sent; chosen: one download of the file.
    m_log.calls.clear();
    // No files are scripted for the first chooser, which therefore counts as cancelled. The second
    // returns one file, so two choosers lead to a single "download 1".
    pane.Download();
    m_boxes.files = {chosen};
    pane.Download();
    ASSERT_EQ(m_boxes.choosers.size(), 2u);
    EXPECT_EQ(Text(m_boxes.choosers[0].message), "Sound Download");
    EXPECT_NE(Text(m_boxes.choosers[0].wildcard).find("*.vsmp"), std::string::npos);
    EXPECT_NE(m_boxes.choosers[0].style & wxFD_MULTIPLE, 0);
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"download 1"});

    // The target of a completed download is selected at the next ready state, not before.
    pane.OnCommandCompleted(ICallback::SCmdInfo(kSampLib, ICallback::kCmdDownload, ICallback::kSuccess,
                                                SFileSpec(kSampLib, 0, 2), "", ""));
    // The target is only remembered here. Selecting it has to wait, since a newly downloaded file
    // may not be in the list until the manager is ready again.
    EXPECT_TRUE(pane.Focus_HasPendingUpdate());
    EXPECT_EQ(pane.GetList().GetSelectedItemCount(), 0);
    pane.OnState(kSampLib, ICallback::kStateReady, "");
    std::vector<SFileSpec> selection;
    pane.GetSelectedEntries(selection);
    EXPECT_EQ(selection, std::vector<SFileSpec>{SFileSpec(kSampLib, 0, 2)});

    // A copy into another bank than the one shown selects nothing.
    pane.SetBank(1);
    pane.OnCommandCompleted(ICallback::SCmdInfo(kSampLib, ICallback::kCmdCopy, ICallback::kSuccess,
                                                SFileSpec(kSampLib, 0, 1), "", ""));
    // Bank 1 is shown and the copy went to 0/1, a row that is not listed, so nothing is left
    // pending.
    EXPECT_FALSE(pane.Focus_HasPendingUpdate());

    // Substitute goes up to the owner at once.
    int replaces = 0;
    // Command events climb from a window to its parents, so a handler on the frame stands in for
    // the owner. The count is checked without running the loop, which shows that the event is not
    // queued.
    m_paneFrame->Bind(EVT_LIBRARIANCTRL_SELECTION_REPLACE, [&](wxCommandEvent&) { ++replaces; });
    pane.ReplaceSelection();
    EXPECT_EQ(replaces, 1);
    TestSupport::SaveScreenshot(*m_paneFrame, "librarian-pane-download");
}

// A real model's program partition: the chooser offers its own extension and the older ones
// the program converter turns into it.
struct SConvertingModel {
    // Goes into the model to pick the product, and also names the test instance.
    uint16_t productId;
    std::string name;
    // The part of the file dialog's wildcard after the description. It is compared as a whole, so
    // the order counts: the model's own extension first, then the older ones.
    std::string patterns;
};

class LibrarianChooserTest : public LibrarianPaneTest,
                             public testing::WithParamInterface<SConvertingModel> {};

TEST_P(LibrarianChooserTest, TheDownloadChooserOffersTheConvertibleProgramExtensions) {
    SModel model = SampleModel();
    model.productId = GetParam().productId;
    ShowPanes(model, {kPrograms});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Text(Pane().GetTitle()), GetParam().name);
    // The chooser is cancelled for want of scripted files; its recorded wildcard is all this test
    // needs.
    Pane().Download();
    ASSERT_EQ(m_boxes.choosers.size(), 1u);
    const std::string wildcard = Text(m_boxes.choosers[0].wildcard);
    // Everything after the first bar must equal the patterns, so a second filter in the chooser
    // would fail here as well.
    EXPECT_EQ(wildcard.substr(wildcard.find('|') + 1), GetParam().patterns) << wildcard;
}

INSTANTIATE_TEST_SUITE_P(Models, LibrarianChooserTest,
                         testing::Values(SConvertingModel{57, "Vesk Lumbra 6", "*.vl6p;*.vh2p;*.vl5p"},
                                         SConvertingModel{46, "Vesk Korvo 4", "*.vk4p;*.vk3f"}),
                         [](const testing::TestParamInfo<SConvertingModel>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The product names contain blanks, so the number is used.
                             return std::to_string(info.param.productId);
                         });

TEST_F(LibrarianPaneTest, RefusedCommandsSayWhy) {
    CCommandLog& log = m_log;
    ShowPanes(Library(), {kSampLib}, {}, &log);
    ASSERT_FALSE(HasFatalFailure());
    CLibrarianCtrl& pane = Pane();
    pane.OnPartitionState(kSampLib, ICallback::kSuccess, m_manager->GetPartitionConst(kSampLib)->GetInfo(),
                          m_manager->GetPartitionConst(kSampLib)->GetFileListConst(), "", false);
    Quarn::FileManager::CLocalFileCollection files;
    struct SCase {
        ICommand::EResult answer;
        std::vector<std::string> calls;
    };
    // Each answer is paired with everything the pane says about it, in order. Success is silent, a
    // cancelled or needless download gets a status line only, and a real failure gets a status
    // line with the error's number, then a dialog with the detailed text.
    const std::vector<SCase> cases{
        {ICommand::kSuccess, {}},
        {ICommand::kCancelled, {"status Download cancelled."}},
        {ICommand::kUpToDate, {"status All files already downloaded."}},
        {ICommand::kFileSystemFull,
         {"status Download failed: error 15",
          "dialog Download Failed: " + Text(log.GetDetailedErrorString())}},
    };
    for (const SCase& c : cases) {
        log.answer = c.answer;
        m_status.calls.clear();
        // The answer comes back unchanged, so a caller can still tell the cases apart after the
        // pane has reported them.
        EXPECT_EQ(pane.DownloadAsyncEx_(SFileSpec(kSampLib), files, ICommand::kReplaceAsk), c.answer);
        EXPECT_EQ(m_status.calls, c.calls) << c.answer;
    }

    log.answer = ICommand::kNotReady;
    pane.GetList().SelectEntries({SFileSpec(kSampLib, 0, 0), SFileSpec(kSampLib, 0, 1)});
    m_status.calls.clear();
    pane.UploadSelection();
    pane.FocusSelection();
    // The refused upload accounts for the only line. FocusSelection adds nothing, because it does
    // not act on a selection of two.
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status Upload failed: error 1"})
        << "two files are not focused";
    m_boxes.answers = {wxYES};
    // The question is answered with yes, so the deletion gets as far as the command, which still
    // answers kNotReady.
    EXPECT_FALSE(pane.DeleteFiles({SFileSpec(kSampLib, 0, 1)}));
    EXPECT_EQ(m_status.calls.back(), "dialog Delete Failed: " + Text(log.GetDetailedErrorString()));
}

// A dropped second-generation sample passes through the pane's transcode helper: the question
// goes through the dialog service, the texts and the progress reach the pane's status line and
// the converted sample goes into the instrument.
TEST_F(LibrarianConversionTest, ADroppedOldSampleIsConvertedThenDownloaded) {
    const std::string source = m_scratch / "Pad.vsmp";
    ASSERT_NO_FATAL_FAILURE(RepairTest::WriteOldSample(wxString::FromUTF8(source)));
    // Counted before the drop, since WaitForNewSound recognises the end of the transfer by a
    // larger number of sounds on an idle manager.
    const size_t before = SimNames().size();
    Quarn::FileManager::CLocalFileCollection files;
    files.Add(wxString::FromUTF8(source));
    m_boxes.answers = {wxYES};
    m_status.calls.clear();
    // The question is asked and answered inside this call, so its answer must be scripted
    // beforehand. kStarted means only that the conversion has begun; the sound arrives later.
    ASSERT_EQ(Pane().GetTranscodeHelper().OnFilesDropped(
                  files, Quarn::FileManager::Util::CTranscodeHelper::kModeAsk),
              Quarn::FileManager::Util::ITranscodeHelper::kStarted);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(Text(m_boxes.boxes[0].caption), "Sample Conversion Required");
    ASSERT_TRUE(WaitForNewSound(before)) << testing::PrintToString(m_status.calls);
    EXPECT_TRUE(StatusSaid("Converting sample...")) << testing::PrintToString(m_status.calls);
    EXPECT_TRUE(StatusSaid("Conversion finished")) << testing::PrintToString(m_status.calls);
    EXPECT_EQ(m_status.last.m_percent, 100.0);
    EXPECT_EQ(m_status.last.m_command, 20u);
    const std::vector<std::string> names = SimNames();
    // The simulated instrument's entries carry more than the name, so only their ends are
    // compared. The leading blank keeps a longer word ending in "Pad" from passing.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.ends_with(" Pad");
    })) << testing::PrintToString(names);
    m_app.calls.clear(); // the download's own states
    ReadAgain();
    const std::vector<std::string> rows = Names();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Pad"), rows.end()) << testing::PrintToString(rows);
    TestSupport::SaveScreenshot(*m_paneFrame, "librarian-pane-converted-sample");

    // A conversion that fails says so on the status line and downloads nothing.
    m_status.calls.clear();
    // The end of a conversion is reported by hand, with the same files as before. The exact
    // comparison leaves room for no line besides the failure.
    Pane().TranscodeHelper_OnDone(Quarn::FileManager::Util::ITranscodeHelper::kFailed, files);
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status An error occured: File convert failed!"});
}

// The restore object works through the command interface the pane was handed: a missing
// sound found only in the sound library's cache is converted, its texts reach the pane's
// status line, and it is transferred to the instrument.
TEST_F(LibrarianConversionTest, TheRestoreObjectRepairsThroughThePanesCommandInterface) {
    const std::set<Quarn::FileManager::Util::CRestore::SRepairFile> missing{{"Old Pad", kSampLib}};
    {
        // This pane gets no ConnectFileManagerCommand, so its restore object has nothing to work
        // through and returns 2. The block ends its life before the real repair starts.
        CLibrarianCtrl unconnected(m_paneFrame, wxID_ANY, nullptr);
        EXPECT_EQ(unconnected.GetRestore().RestoreFiles(missing, {}, kSampLib), 2) << "no command interface";
    }
    // SetUp made "cache" in the scratch folder the file cache, so a sample put into its Data
    // folder is one the sound library can find. The file must bear the missing sound's name, "Old
    // Pad".
    const std::string data = m_scratch / "cache/Data";
    std::filesystem::create_directories(data);
    ASSERT_NO_FATAL_FAILURE(RepairTest::WriteOldSample(wxString::FromUTF8(data + "/Old Pad.vsmp")));
    const size_t before = SimNames().size();
    m_status.calls.clear();
    // 0 says that the repair was started; conversion and transfer finish while the loop runs,
    // which is why the next line waits.
    EXPECT_EQ(Pane().GetRestore().RestoreFiles(missing, {}, kSampLib), 0);
    ASSERT_TRUE(WaitForNewSound(before)) << testing::PrintToString(m_status.calls);
    // Unlike a dropped sample, a restored one is converted without a question.
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(StatusSaid("Converting sample...")) << testing::PrintToString(m_status.calls);
    EXPECT_TRUE(StatusSaid("Conversion finished")) << testing::PrintToString(m_status.calls);
    EXPECT_EQ(m_status.last.m_command, 20u);
    const std::vector<std::string> names = SimNames();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.ends_with(" Old Pad");
    })) << testing::PrintToString(names);
}

} // namespace
