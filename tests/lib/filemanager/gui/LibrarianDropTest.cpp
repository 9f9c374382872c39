// Files dropped from the desktop on librarian panes of an instrument that converts
// second-generation samples, delivered through the list's drop receiver as the toolkit hands
// them over: where samples land, zip archives good and bad, conversion of older samples, the
// substitute question, the restore of missing sounds of dropped programs, the download log,
// and drops that follow each other closely or reach a pane that is gone.
#include "converter/lumbra5_archive.h"
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "lib/soundlibrary/DownloadLog.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/LibrarianFixture.h"
#include "tests/lib/filemanager/gui/PointerScript.h"
#include "tests/lib/foundation/zip/ZipBuilder.h"
#include "tests/support/ProgramBuilder.h"

#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/panel.h>

namespace {

using namespace FileManagerGuiTest;
using Quarn::FileManager::View::CDroppedFilesStorage;
using TestSupport::CZipBuilder;

constexpr uint32_t kNone = 0xFFFFFFFF;

// The row of the list that shows the location; -1 for none.
long RowOf(CLibrarianCtrl& pane, const SFileSpec& spec) {
    CFileListCtrl& list = pane.GetList();
    for (long row = 0; row < list.GetItemCount(); ++row) {
        SFileSpec shown;
        list.DropIndex2FileSpec(static_cast<int>(row), shown);
        if (shown == spec)
            return row;
    }
    return -1;
}
// Where a row lies in the window that shows the rows; below the last row for -1.
wxPoint DropPoint(CLibrarianCtrl& pane, long row) {
    CFileListCtrl& list = pane.GetList();
    wxRect top, rect;
    if (list.GetItemCount() != 0)
        list.GetItemRect(list.GetTopItem(), top);
    if (row < 0)
        return wxPoint(120, list.GetClientSize().GetHeight() - top.y - 5);
    list.GetItemRect(row, rect);
    return wxPoint(rect.x + 120, rect.y - top.y + rect.height / 2);
}
// The files offered to the list at the row, as the toolkit's drop target hands them over.
wxDragResult Drop(CLibrarianCtrl& pane, long row, const std::vector<std::string>& paths) {
    wxFileDataObject data;
    for (const std::string& path : paths)
        data.AddFile(wxString::FromUTF8(path));
    const wxPoint at = DropPoint(pane, row);
    return pane.GetList().OnFilesDropped(at.x, at.y, &data, wxDragCopy);
}

// The converting model whose programs use its samples.
class CDropModel : public RepairTest::TConverting<FileManagerTest::CTestModel> {
public:
    CDropModel() : TConverting(RepairTest::ETakes::kVsmp4) { UseSamplesAsLayers(*this); }
};

class LibrarianDropTest : public LibrarianConversionTest {
protected:
    // The model's programs use samples, so that its samples have users.
    static void SetUpTestSuite() {
        LibrarianConversionTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            ProtocolManagerTest::kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CDropModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    // The instrument itself names Evening's samples, of which "Gone" is missing.
    SModel Model() const override {
        SModel model = Library();
        model.partitions[kPrograms].banks[0].files.at(2).deps = EveningDeps();
        return model;
    }
    std::vector<unsigned> Partitions() const override { return {kSampLib, kPrograms}; }
    void Adjust(SConfig& config) const override { config.m_references = true; }
    void SetUp() override {
        LibrarianConversionTest::SetUp();
        Quarn::SoundLibrary::CSoundLibrary::S_Get().ClearDownloadLog(Quarn::SoundLibrary::kClearAll);
        ForgetDrops();
    }
    // The store outlives the test: later ones must not be asked about these drops.
    void TearDown() override {
        ForgetDrops();
        LibrarianConversionTest::TearDown();
    }
    static void ForgetDrops() {
        CDroppedFilesStorage::S_Get().Reset();
        CDroppedFilesStorage::S_Get().SetEventSent(true);
    }
    CLibrarianCtrl& Samples() { return Pane(0); }
    CLibrarianCtrl& Programs() { return Pane(1); }

    // A sample of the generation the instrument takes, unless told another.
    std::string Sample(const std::string& file, const Quarn::Codec::SCodec& codec = CodecTest::kGeneration4) {
        const std::string path = m_scratch / file;
        EXPECT_NO_FATAL_FAILURE(RepairTest::WriteOldSample(wxString::FromUTF8(path), codec));
        return path;
    }
    std::string Program(const std::string& name) {
        const std::string path = m_scratch / (name + ".vprg");
        EXPECT_NO_FATAL_FAILURE(FileManagerTest::WriteInstrumentFile(path, wxString::FromUTF8(name),
                                                                     FileManagerTest::kProgramType, 100, 0));
        return path;
    }
    // A sound of that name anywhere in the sample library, and how many.
    size_t CountSound(const std::string& name) {
        const std::vector<std::string> names = SimNames();
        return static_cast<size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& shown) {
            return shown.ends_with(" " + name);
        }));
    }
    bool WaitForSound(const std::string& name) {
        return TestSupport::RunEventsUntil([&] { return m_manager->IsIdle() && CountSound(name) > 0; });
    }
    bool Lists(const std::string& name) {
        const std::vector<std::string> names = SimNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Runs the loop until the instrument lists the names and the file manager is idle.
    bool WaitForSounds(const std::vector<std::string>& names) {
        return TestSupport::RunEventsUntil([&] {
            return m_manager->IsIdle() && std::all_of(names.begin(), names.end(),
                                                      [&](const std::string& name) { return Lists(name); });
        });
    }
    std::vector<std::string> Statuses() const {
        std::vector<std::string> texts;
        for (const std::string& call : m_status.calls)
            if (call.rfind("status ", 0) == 0)
                texts.push_back(call.substr(7));
        return texts;
    }
    // The boxes that came up, as "caption: message".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& box : m_boxes.boxes)
            boxes.push_back(Text(box.caption) + ": " + Text(box.message));
        return boxes;
    }
    static std::string Dropped(const std::string& file) {
        return Text(Quarn::SoundLibrary::kDroppedFileUrlPrefix) + file;
    }
    std::vector<std::string> LoggedUrls() {
        std::vector<Quarn::SoundLibrary::SoundTaskData> log;
        Quarn::SoundLibrary::CSoundLibrary::S_Get().GetDownloadLog(log);
        std::vector<std::string> urls;
        for (const auto& record : log)
            urls.push_back(Text(record.url));
        return urls;
    }
};

// The way a user drops: files dragged from another program's window onto a row.
TEST_F(LibrarianDropTest, SamplesDraggedInFromAnotherWindowLandOnTheRowAndAreLogged) {
    Samples().SetExpanded(true);
    const std::string harp = Sample("Harp.vsmp4");
    const std::string bells = Sample("Bells.vsmp4");
    // Beside the panes, so that the pointer crosses no list's scrolling edge on its way.
    auto* outside = new wxFrame(nullptr, wxID_ANY, "desktop", wxPoint(1550, 150), wxSize(300, 200));
    auto* source = new wxPanel(outside);
    source->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        if (!event.LeftIsDown())
            return;
        wxFileDataObject files;
        files.AddFile(wxString::FromUTF8(harp));
        wxDropSource drag(files, source);
        drag.DoDragDrop(wxDrag_CopyOnly);
    });
    outside->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return outside->IsShownOnScreen(); }));
    Settle();
    const long row = RowOf(Samples(), SFileSpec(kSampLib, 0, 6));
    ASSERT_GE(row, 0);
    wxRect rect;
    Samples().GetList().GetItemRect(row, rect);
    CPointerScript script;
    script.Drag(source->GetScreenRect().GetPosition() + wxPoint(100, 80),
                Samples().GetList().ClientToScreen(wxPoint(rect.x + 150, rect.y + rect.height / 2)));
    ASSERT_TRUE(script.Run());
    ASSERT_TRUE(WaitForSounds({"0/6 Harp"})) << testing::PrintToString(SimNames());
    outside->Destroy();
    EXPECT_EQ(LoggedUrls(),
              std::vector<std::string>{Text(Quarn::SoundLibrary::kDroppedFileUrlPrefix) + "Harp.vsmp4"});

    // The same through the list's drop receiver, on a row of the other bank.
    EXPECT_EQ(Drop(Samples(), RowOf(Samples(), SFileSpec(kSampLib, 1, 3)), {bells}), wxDragCopy);
    ASSERT_TRUE(WaitForSounds({"1/3 Bells"})) << testing::PrintToString(SimNames());
}

// A collapsed pane lets the file manager choose the entry, and the bank unless one bank is shown.
TEST_F(LibrarianDropTest, TheDownloadLocationFollowsTheModeAndTheBankShown) {
    struct SCase {
        bool expanded;
        uint32_t bank; // shown; kAllBanks for all
        bool anyBank;
        SFileSpec drop;
        SFileSpec expected;
    };
    const std::vector<SCase> cases{
        {true, kAllBanks, false, {kSampLib, 1, 4}, {kSampLib, 1, 4}},
        {false, 1, false, {kSampLib, 1, 4}, {kSampLib, 1, kNone}},
        {false, 1, false, {kSampLib, kNone, kNone}, {kSampLib, kNone, kNone}},
        {false, 1, true, {kSampLib, 1, 4}, {kSampLib, kNone, kNone}},
        {false, kAllBanks, false, {kSampLib, 1, 4}, {kSampLib, kNone, kNone}},
    };
    for (const SCase& c : cases) {
        SConfig config;
        Quarn::Product::Get()->GetPartition(kSampLib)->GetConfig(
            m_manager->GetPartitionConst(kSampLib)->GetInfo(), 6, config);
        config.m_anyBankDownload = c.anyBank;
        Samples().SetConfig(config);
        Samples().SetExpanded(c.expanded);
        Samples().SetBank(c.bank);
        EXPECT_EQ(Samples().OnFilesDropped_RefineDownloadLocation_(c.drop), c.expected)
            << c.expanded << " " << c.bank << " " << c.anyBank;
    }

    // Dropped below the rows of bank 1, a sample goes into that bank.
    Samples().SetExpanded(false);
    Samples().SetBank(1);
    const std::string harp = Sample("Harp.vsmp4");
    EXPECT_EQ(Drop(Samples(), -1, {harp}), wxDragCopy);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        const std::vector<std::string> names = SimNames();
        return m_manager->IsIdle() && std::any_of(names.begin(), names.end(), [](const std::string& name) {
                   return name.starts_with("1/") && name.ends_with(" Harp");
               });
    })) << testing::PrintToString(SimNames());
}

TEST_F(LibrarianDropTest, OneZipOfSamplesIsUnpackedAndDownloaded) {
    const std::string one = TestSupport::ReadFileBytes(Sample("Zip One.vsmp4"));
    const std::string two = TestSupport::ReadFileBytes(Sample("Zip Two.vsmp4"));
    const std::string archive = m_scratch / "Samples.zip";
    TestSupport::WriteFileBytes(
        archive, CZipBuilder().Add({"Zip One.vsmp4", one}).Add({"Zip Two.vsmp4", two}).Bytes());
    m_status.calls.clear();
    EXPECT_EQ(Drop(Samples(), -1, {archive}), wxDragCopy);
    ASSERT_TRUE(WaitForSound("Zip One") && WaitForSound("Zip Two")) << testing::PrintToString(SimNames());
    const std::vector<std::string> statuses = Statuses();
    const auto unzipping = std::find(statuses.begin(), statuses.end(), "Unzipping...");
    ASSERT_NE(unzipping, statuses.end()) << testing::PrintToString(statuses);
    ASSERT_NE(unzipping + 1, statuses.end());
    EXPECT_EQ(unzipping[1], "") << "the status line is cleared once unpacked";

    // Only one dropped file with the extension "zip", in any case, is unpacked.
    struct SCase {
        std::vector<std::string> files;
        bool zip;
    };
    const std::vector<SCase> cases{{{"a.zip"}, true},
                                   {{"a.ZIP"}, true},
                                   {{"a.zip", "b.zip"}, false},
                                   {{"a.vsmp4"}, false},
                                   {{"azip"}, false}};
    for (const SCase& c : cases) {
        Quarn::FileManager::CLocalFileCollection files;
        for (const std::string& file : c.files)
            files.Add(wxString::FromUTF8(m_scratch / file));
        EXPECT_EQ(CLibrarianCtrl::IsZip(files), c.zip) << testing::PrintToString(c.files);
    }
}

// The queue opens each file only when it sends it: a second zip dropped while the first
// one's samples wait in the queue leaves them in place, and so does the end of a queue
// heard while they wait, as that of an earlier queue is when a drop was queued behind it.
TEST_F(LibrarianDropTest, ASecondZipDropLeavesTheFirstDropsFilesUntilTheyAreSent) {
    const auto archive = [&](const std::string& zip, const std::vector<std::string>& sounds) {
        CZipBuilder builder;
        for (const std::string& sound : sounds) {
            const std::string file = sound + ".vsmp4";
            builder.Add({file, TestSupport::ReadFileBytes(Sample(file))});
            std::filesystem::remove(m_scratch / file);
        }
        const std::string path = m_scratch / zip;
        TestSupport::WriteFileBytes(path, builder.Bytes());
        return path;
    };
    const std::string first = archive("First.zip", {"First One", "First Two", "First Three"});
    const std::string second = archive("Second.zip", {"Second One"});
    m_status.calls.clear();
    EXPECT_EQ(Drop(Samples(), -1, {first}), wxDragCopy);
    EXPECT_EQ(Drop(Samples(), -1, {second}), wxDragCopy);
    // Both drops unpacked and handed to the queue.
    ASSERT_TRUE(TestSupport::RunEventsUntilSeen([&] {
        const std::vector<std::string> statuses = Statuses();
        return std::count(statuses.begin(), statuses.end(), "") == 2;
    })) << testing::PrintToString(m_status.calls);
    Samples().OnState(kSampLib, Quarn::FileManager::ICallback::kStateReady, wxString());
    const std::vector<std::string> sounds{"First One", "First Two", "First Three", "Second One"};
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        return m_manager->IsIdle() && std::all_of(sounds.begin(), sounds.end(),
                                                  [&](const std::string& name) { return CountSound(name); });
    })) << testing::PrintToString(SimNames())
        << testing::PrintToString(m_status.calls);
    for (const std::string& call : m_status.calls)
        EXPECT_EQ(call.find("Unable to open"), std::string::npos) << call;
}

// The foundation's archive refuses entries that would land outside the pane's folder and a zip
// bomb: nothing is written anywhere, the status line says why, and the drop goes on with the
// archive itself, which no partition takes.
TEST_F(LibrarianDropTest, AnArchiveReachingOutsideItsFolderOrBeyondItsBoundsIsNotUnpacked) {
    const std::string sample = TestSupport::ReadFileBytes(Sample("Escaped.vsmp4"));
    std::filesystem::remove(m_scratch / "Escaped.vsmp4");
    const std::filesystem::path temp = wxFileName::GetTempDir().utf8_string();
    const std::string absolute = (m_scratch.Path() / "Absolute.vsmp4").string();
    const std::string bomb = "Bomb.vsmp4";
    const std::vector<std::string> names{"../Escaped.vsmp4", "Samples/../../Escaped.vsmp4", absolute, bomb};
    const std::vector<std::string> before = SimNames();
    for (const std::string& name : names) {
        const std::string archive = m_scratch / "Bad.zip";
        TestSupport::SZipEntry bad{name, sample};
        if (name == bomb) {
            bad.data.assign(8 << 20, '\0');
            bad.deflate = true;
        }
        TestSupport::WriteFileBytes(archive, CZipBuilder().Add({"Fine.vsmp4", sample}).Add(bad).Bytes());
        const std::string reason =
            name == absolute ? "it holds an absolute name or a link"
            : name == bomb   ? "the entry \"" + name + "\" is compressed more than 100 to 1"
                             : "the entry \"" + name + "\" cannot be written safely inside the folder";
        m_status.calls.clear();
        Drop(Samples(), -1, {archive});
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            const std::vector<std::string> statuses = Statuses();
            return statuses.size() >= 3 && m_manager->IsIdle();
        })) << name
            << testing::PrintToString(m_status.calls);
        const std::vector<std::string> statuses = Statuses();
        EXPECT_EQ(statuses[0], "Unzipping...") << name;
        EXPECT_EQ(statuses[1], "Unzip failed: Archive extraction error: The archive \"" + archive +
                                   "\" was not unpacked: " + reason + ".")
            << name;
        EXPECT_FALSE(std::filesystem::exists(temp / "Escaped.vsmp4")) << name;
        EXPECT_FALSE(std::filesystem::exists(temp.parent_path() / "Escaped.vsmp4")) << name;
        EXPECT_FALSE(std::filesystem::exists(absolute)) << name;
    }
    Settle();
    EXPECT_EQ(SimNames(), before);
}

TEST_F(LibrarianDropTest, SamplesOfAGenerationTheInstrumentCannotTakeAreConvertedFirst) {
    const std::string pad = Sample("Pad.vsmp", RepairTest::kSecondGeneration);
    // Declined: nothing is downloaded and the status line is left alone.
    m_boxes.answers = {wxNO};
    m_status.calls.clear();
    Drop(Samples(), -1, {pad});
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_boxes.boxes.size() == 1; }));
    EXPECT_EQ(Text(m_boxes.boxes[0].caption), "Sample Conversion Required");
    Settle();
    EXPECT_EQ(CountSound("Pad"), 0u);
    EXPECT_TRUE(Statuses().empty()) << testing::PrintToString(m_status.calls);

    m_boxes.answers = {wxYES};
    Drop(Samples(), -1, {pad});
    ASSERT_TRUE(WaitForSound("Pad")) << testing::PrintToString(m_status.calls);
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_TRUE(StatusSaid("Conversion finished")) << testing::PrintToString(m_status.calls);
}

// One file on a row whose sound is there: Cancel keeps everything, Substitute asks the panel to
// replace the sound with the file, Just Download downloads it as any drop.
TEST_F(LibrarianDropTest, OneFileOnASoundOffersToSubstituteIt) {
    Samples().SetExpanded(true);
    const std::string harp = Sample("Harp.vsmp4");
    std::vector<std::string> replaced;
    m_paneFrame->Bind(EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE,
                      [&](wxCommandEvent& event) { replaced.push_back(Text(event.GetString())); });
    const std::string used =
        "Substitute: The sample \"Strings\" is used by 1 programs.\n\nPress Substitute to "
        "replace it with \"Harp\", and relink the programs to use the new sample instead.";
    const std::string unused =
        "Substitute: The sample \"Choir\" is currently unused.\n\nDo you wish to replace "
        "this sample with \"Harp\"?";
    struct SCase {
        SFileSpec row;
        int answer;
        std::string box;
        std::vector<std::string> replaced;
    };
    const std::vector<SCase> cases{
        {{kSampLib, 0, 2}, wxCANCEL, unused, {}},
        {{kSampLib, 0, 0}, wxYES, used, {harp}},
    };
    for (const SCase& c : cases) {
        m_boxes.boxes.clear();
        m_boxes.answers = {c.answer};
        replaced.clear();
        Drop(Samples(), RowOf(Samples(), c.row), {harp});
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_boxes.boxes.size() == 1; }));
        Settle();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(Text(m_boxes.boxes[0].yesLabel), "Substitute");
        EXPECT_EQ(Text(m_boxes.boxes[0].noLabel), "Just Download");
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(CountSound("Harp"), 0u);
    }
    std::vector<SFileSpec> selection;
    Samples().GetSelectedEntries(selection);
    EXPECT_EQ(selection, std::vector<SFileSpec>{SFileSpec(kSampLib, 0, 0)}) << "the substituted row";

    // Just Download.
    m_boxes.boxes.clear();
    m_boxes.answers = {wxNO};
    Drop(Samples(), RowOf(Samples(), SFileSpec(kSampLib, 0, 2)), {harp});
    ASSERT_TRUE(WaitForSound("Harp"))
        << testing::PrintToString(SimNames()) << testing::PrintToString(Boxes());
    EXPECT_EQ(Boxes().at(0), unused);
}

// The instrument unplugged while the substitute question is open: the pane, disposed of by
// its owner meanwhile, sends nothing once the box returns.
TEST_F(LibrarianDropTest, AnUnplugInsideTheSubstituteQuestionEndsTheDrop) {
    Samples().SetExpanded(true);
    const std::string harp = Sample("Harp.vsmp4");
    const std::vector<std::string> before = SimNames();
    {
        CBoxesDoingMeanwhile boxes([&] {
            m_sim->Instrument().Unplug();
            ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
            Samples().Dispose();
        });
        boxes.answers = {wxNO};
        Drop(Samples(), RowOf(Samples(), SFileSpec(kSampLib, 0, 2)), {harp});
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return boxes.boxes.size() == 1; }));
        Settle();
        EXPECT_FALSE(Samples().IsInNestedLoop());
    }
    Quarn::SetDialogService(&m_boxes);
    EXPECT_EQ(SimNames(), before);
    for (const std::string& call : m_status.calls)
        EXPECT_EQ(call.find("Download"), std::string::npos) << call;
}

// Two programs dropped, one of them one the instrument holds already and which lacks a sound:
// the file manager refuses the download, and once the partition state lists the program, one
// question comes, and the restore object is handed that sound once (the sound library does not
// know it, which it says in a box of its own).
TEST_F(LibrarianDropTest, DroppedProgramsMissingSoundsAskOnceAndAreRestored) {
    const std::string evening = Program("Evening");
    const std::string dawn = Program("Dawn");
    m_boxes.answers = {wxYES};
    Drop(Programs(), -1, {evening, dawn});
    const auto restoreBox = [&] {
        return std::count_if(m_boxes.boxes.begin(), m_boxes.boxes.end(), [](const auto& box) {
            return Text(box.message).starts_with("The following missing dependencies");
        });
    };
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return StatusSaid("Download cancelled."); }))
        << testing::PrintToString(m_status.calls);
    EXPECT_EQ(m_dialogs.boxes, std::vector<std::string>{"Download: The program \"Evening\" already exists in "
                                                        "instrument and will not be downloaded."});
    ReadAgain(kPrograms);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return restoreBox() == 1; }))
        << testing::PrintToString(Boxes());
    Settle();
    EXPECT_EQ(
        Boxes(),
        (std::vector<std::string>{
            "Restore missing files: The dropped files have missing dependencies. Do you want to try "
            "to restore them?",
            ": The following missing dependencies could not be found in the Sound Library \n\nGone\n"}));
    EXPECT_EQ(CDroppedFilesStorage::S_Get().GetCnt(), 0u);
    EXPECT_EQ(LoggedUrls(), (std::vector<std::string>{Dropped("Evening.vprg"), Dropped("Dawn.vprg")}));

    // Later partition states ask nothing more.
    ReadAgain(kPrograms);
    Settle();
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
}

// What the restore command hands the restore object: the dropped files' sounds first (asked, or
// silently when requested), else those of the selected rows, else every sound found missing.
TEST_F(LibrarianDropTest, RestoreTakesTheDroppedFilesThenTheSelectionThenAll) {
    const std::string gone =
        ": The following missing dependencies could not be found in the Sound Library \n\nGone\n";
    const std::string question =
        "Restore missing files: The dropped files have missing dependencies. Do you want to "
        "try to restore them?";
    Quarn::FileManager::CLocalFileCollection evening;
    evening.Add(wxString::FromUTF8(Program("Evening")));
    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    struct SCase {
        const char* what;
        std::function<void()> prepare;
        std::vector<int> answers;
        std::vector<std::string> boxes;
    };
    const std::vector<SCase> cases{
        {"dropped, asked", [&] { store.Set(evening); }, {wxYES}, {question, gone}},
        {"dropped, declined", [&] { store.Set(evening); }, {wxNO}, {question}},
        {"dropped, silent",
         [&] {
             store.Set(evening);
             store.RequestSilentRepair();
         },
         {},
         {gone}},
        {"selection", [&] { Programs().GetList().SelectEntries({SFileSpec(kPrograms, 0, 2)}); }, {}, {gone}},
        {"all", [&] { Programs().ListCtrlSelectNone(); }, {}, {gone}},
    };
    for (const SCase& c : cases) {
        c.prepare();
        m_boxes.boxes.clear();
        m_boxes.answers.assign(c.answers.begin(), c.answers.end());
        m_panes.at(1)->RestoreDependencies();
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(store.GetCnt(), 0u) << c.what;
    }
    EXPECT_EQ(Programs().GetRepairFiles().size(), 1u);

    // The store takes out the first file of a name only.
    store.Reset();
    store.Add(evening.Get(0)->GetFullPath());
    store.Add(evening.Get(0)->GetFullPath());
    store.Remove("Evening");
    EXPECT_EQ(store.GetCnt(), 1u);
    EXPECT_EQ(getDroppedFileNames(), std::vector<wxString>{"Evening"});

    SDepSpec byAddress(SFileSpec(1, 2, 3));
    SDepSpec byName;
    byName.partition = 0;
    Dufa::Protocol::FileTransfer::SetName(byName.name, "Brass");
    SDepSpec other;
    other.kind = 7;
    EXPECT_EQ(Text(DepSpecToString(byAddress)), "Partiton: 1, Bank: 2, Entry: 3");
    EXPECT_EQ(Text(DepSpecToString(byName)), "Name: Brass, Partition: 0");
    EXPECT_EQ(Text(DepSpecToString(other)), "UNKNOWN");
}

// Each drop carries its own files: two in quick succession are two downloads, each once.
TEST_F(LibrarianDropTest, TwoQuickDropsAreHandledOnceEach) {
    const std::string harp = Sample("Harp.vsmp4");
    const std::string bells = Sample("Bells.vsmp4");
    EXPECT_EQ(Drop(Samples(), -1, {harp}), wxDragCopy);
    EXPECT_EQ(Drop(Samples(), -1, {bells}), wxDragCopy);
    ASSERT_TRUE(WaitForSound("Harp") && WaitForSound("Bells")) << testing::PrintToString(SimNames());
    Settle();
    EXPECT_EQ(CountSound("Harp"), 1u);
    EXPECT_EQ(CountSound("Bells"), 1u);
    EXPECT_EQ(LoggedUrls(), (std::vector<std::string>{Dropped("Harp.vsmp4"), Dropped("Bells.vsmp4")}));
}

// A drop that comes while the files of the one before are transcoded waits for them: each
// drop's files land where that drop went.
TEST_F(LibrarianDropTest, ADropWhileTheOneBeforeIsTranscodedKeepsItsOwnPlace) {
    Samples().SetExpanded(true);
    Settle();
    const std::string pad = Sample("Pad.vsmp", RepairTest::kSecondGeneration);
    const std::string tom = Sample("Tom.vsmp", RepairTest::kSecondGeneration);
    m_boxes.answers = {wxYES, wxYES};
    EXPECT_EQ(Drop(Samples(), RowOf(Samples(), SFileSpec(kSampLib, 0, 6)), {pad}), wxDragCopy);
    EXPECT_EQ(Drop(Samples(), RowOf(Samples(), SFileSpec(kSampLib, 1, 4)), {tom}), wxDragCopy);
    ASSERT_TRUE(WaitForSounds({"0/6 Pad", "1/4 Tom"})) << testing::PrintToString(SimNames());
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
}

// A pane destroyed while its drop waits (a disconnect makes new views) receives nothing.
TEST_F(LibrarianDropTest, ADropOnAPaneThatIsGoneIsDropped) {
    auto* gone = new CLibrarianCtrl(m_paneFrame, wxID_ANY, nullptr);
    SConfig config;
    Quarn::Product::Get()->GetPartition(kSampLib)->GetConfig(
        m_manager->GetPartitionConst(kSampLib)->GetInfo(), 6, config);
    gone->SetConfig(config);
    gone->SetPartition(kSampLib);
    gone->ConnectFileManagerCommand(&m_log);
    gone->Hack_ConnectCommandEx(m_manager.get());
    gone->ConnectProgress(&m_status);
    const CPartition& cached = *m_manager->GetPartitionConst(kSampLib);
    gone->OnPartitionState(kSampLib, ICallback::kSuccess, cached.GetInfo(), cached.GetFileListConst(), "",
                           false);
    m_log.calls.clear();
    Drop(*gone, -1, {Sample("Lost.vsmp4")});
    gone->Destroy();
    // A drop on the pane that stays, made after, is handled after.
    Drop(Samples(), -1, {Sample("Harp.vsmp4")});
    ASSERT_TRUE(WaitForSound("Harp"));
    Settle();
    EXPECT_TRUE(m_log.calls.empty()) << testing::PrintToString(m_log.calls);
    EXPECT_EQ(CountSound("Lost"), 0u);
}

// A Lumbra 6 whose sample library takes what its model says: dropped Lumbra 5 programs are
// converted, the result dialog answered, and the converted programs downloaded.
class LibrarianLumbraDropTest : public LibrarianDropTest {
protected:
    SModel Model() const override {
        SModel model = Library();
        model.productId = 57;
        return model;
    }
    std::vector<unsigned> Partitions() const override { return {kPrograms}; }
};

TEST_F(LibrarianLumbraDropTest, Lumbra5ProgramsAreConvertedThenDownloaded) {
    ASSERT_EQ(Text(Pane().GetTitle()), "Vesk Lumbra 6");
    const std::string program =
        TestSupport::CProgramBuilder(lumbra5::ArchiveConfig).Save(m_scratch / "Sunrise.vl5p");
    const auto programs = [&] { return m_sim->Instrument().Model().FileNames(kPrograms); };
    const size_t before = programs().size();
    m_boxes.answers = {wxNO}; // "Ok" of the result dialog
    m_status.calls.clear();
    Drop(Pane(), -1, {program});
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        return programs().size() > before && m_manager->IsIdle();
    })) << testing::PrintToString(m_status.calls)
        << testing::PrintToString(m_boxes.boxes.size());
    EXPECT_FALSE(m_boxes.boxes.empty()) << "the converter's result dialog";
    const std::vector<std::string> names = programs();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.ends_with("Sunrise");
    })) << testing::PrintToString(names);

    // Cancelled at the result dialog: nothing more is downloaded.
    m_boxes.answers = {wxCANCEL};
    m_status.calls.clear();
    Drop(Pane(), -1, {program});
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return StatusSaid("Conversion cancelled."); }))
        << testing::PrintToString(m_status.calls);
    Settle();
    EXPECT_EQ(programs().size(), before + 1);
}

} // namespace
