// Downloads of bundles into the simulated instrument through the wizard: refused bundles,
// add and replace, an instrument that holds everything already, and a converted bundle.
#include "converter/htmlReport.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"
#include "tests/lib/foundation/zip/ZipBuilder.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace BundleTest {

namespace {

using Quarn::FileManager::CLocalFileCollection;

// Each test runs with its own document opener, set through a static function and so shared by the
// whole process. A report the download opens is therefore recorded in m_opened, where a test can
// check its path.
class BundleDownloadTest : public BundleFixture {
protected:
    BundleDownloadTest() {
        // The lambda holds this fixture's address, so it must not stay set longer than the fixture
        // lives. Returning true tells the caller that the document was opened.
        programConverter::htmlReport::SetDocumentOpener([this](const wxString& path) {
            m_opened.push_back(path);
            return true;
        });
    }
    // An empty opener replaces the one that captured this fixture; without that, a report opened
    // after the test would write to a destroyed m_opened.
    ~BundleDownloadTest() override { programConverter::htmlReport::SetDocumentOpener({}); }

    // Keeps the order of the collection, so comparing with a list also checks the order in which
    // the files are handed over.
    static std::vector<std::string> Names(const CLocalFileCollection& files) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < files.GetCnt(); ++i)
            names.push_back(files.Get(i)->GetFullName().ToStdString());
        return names;
    }
    // The newest progress call, which for a box reads "dialog <title>: <text>". With no calls it
    // gives an empty string, so a test fails on the comparison instead of calling back() on an
    // empty vector.
    std::string LastDialog() const {
        return m_progress.calls.empty() ? std::string() : m_progress.calls.back();
    }

    std::vector<wxString> m_opened;
};

// Opens elements without closing them: Nested(2) is "<a><a>". Nested(20) inside the bundle element
// makes 21 levels, beyond the 16 allowed. The row that uses it expects the depth as the reason, so
// the reader has to stop there, before it meets the end tag that does not match.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    return text;
}

// Bundles the connected instrument cannot take are refused before anything reaches it,
// with the reason a description is refused.
TEST_F(BundleDownloadTest, RefusedBundles) {
    Connect(Instrument());
    // A well-formed entry for the first two rows, so that only the version or the product number
    // gives a reason to refuse them.
    const std::string file = "<file name=\"Program/Programs/Evening.vprg\" depCnt=\"0\"/>";
    const struct {
        const char* name;
        std::string meta;
        uint32_t result;
        std::string status, text;
        // The path of the archive stands between text and reason and differs with the scratch
        // directory, so the box is checked only at its two ends. A row without a reason passes the
        // second check, as every string ends with the empty one.
        std::string reason = {}; // ends the box's text
    } cases[] = {
        {"newer.vbnd", "<bundle version=\"2\" product=\"0\" source=\"0\">" + file + "</bundle>",
         CBundle::kMetaError, "Bunde Not Supported",
         "The bundle seems like it is created by a newer version of Vesk Sound Manager.\nThe bundle version "
         "(v2) is "
         "not supported.\n\nPlease update Vesk Sound Manager, or try another program bundle."},
        {"other.vbnd", "<bundle version=\"1\" product=\"4242\" source=\"0\">" + file + "</bundle>",
         CBundle::kMetaError, "Bundle Not Supported",
         "The bundle was uploaded from a unknown Vesk instrument, downloading it into a Korvo 3 is not "
         "supported.\n\nPlease try another bundle."},
        {"broken.vbnd", "<bundle version=\"1\" product=\"0\" source=\"0\"></bundle>", CBundle::kMetaError,
         "Bunde Read Error", "An error occured loading program bundle meta data from \"",
         "\": it names no file."},
        {"deep.vbnd", "<bundle version=\"1\" product=\"0\" source=\"0\">" + Nested(20) + "</bundle>",
         CBundle::kMetaError, "Bunde Read Error", "An error occured loading program bundle meta data from \"",
         "\": the document nests elements more than 16 deep."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CLocalFileCollection files;
        // The archive gets only the description and not the program it names, so the expected
        // kMetaError has to come from the description.
        EXPECT_EQ(DownloadBundle(WriteArchive(row.name, row.meta), files), static_cast<int>(row.result));
        EXPECT_TRUE(HeardStatus(row.status)) << testing::PrintToString(m_app.calls);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; any other text gives npos.
        EXPECT_EQ(LastDialog().rfind("dialog Bundle Download Failed: " + row.text, 0), 0u) << LastDialog();
        EXPECT_TRUE(LastDialog().ends_with(row.reason)) << LastDialog();
        EXPECT_EQ(files.GetCnt(), 0u);
        // The state is back at 0 after a refusal, so the next row starts from the same point on
        // the same connection.
        EXPECT_EQ(Bundle().GetState(), 0u);
    }
    // Counted once after all the rows: a program added or removed by any of them would show here,
    // unless another row made up for it.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), 3u);
}

// An archive beyond the unpacking bounds is refused before anything reaches the instrument,
// and the box says why.
TEST_F(BundleDownloadTest, ABombIsRefusedWithItsReason) {
    Connect(Instrument());
    // 8 MiB of zero bytes, which deflate shrinks by far more than 100 to 1. The entry has to be
    // deflated: stored as it is, its ratio would be 1 to 1 and the bound would not be met.
    TestSupport::SZipEntry bomb{"Program/Programs/Evening.vprg", std::string(8 << 20, '\0')};
    bomb.deflate = true;
    const std::string archive = m_scratch / "bomb.vbnd";
    // The description is valid and names the oversized entry, so the refusal comes from unpacking,
    // as kArchiveError and not kMetaError.
    TestSupport::WriteFileBytes(
        archive,
        TestSupport::CZipBuilder()
            .Add({"meta.xml", "<bundle version=\"1\" product=\"0\" source=\"0\">"
                              "<file name=\"Program/Programs/Evening.vprg\" depCnt=\"0\"/></bundle>"})
            .Add(bomb)
            .Bytes());
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(wxString::FromUTF8(archive), files), static_cast<int>(CBundle::kArchiveError));
    // Used twice: it is the whole status line and also the opening of the box, which adds the
    // reason after a blank line.
    const std::string text = "Unable to extract program bundle " + archive;
    EXPECT_TRUE(HeardStatus(text)) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(LastDialog(),
              "dialog Bundle Download Failed: " + text + "\n\nThe archive \"" + archive +
                  "\" was not unpacked: the entry \"Program/Programs/Evening.vprg\" is compressed "
                  "more than 100 to 1.");
    EXPECT_EQ(files.GetCnt(), 0u);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), 3u);
}

// Into an empty instrument: one page, the sounds first (ordered by their target address),
// then the programs into the bank the bundle came from.
TEST_F(BundleDownloadTest, IntoAnEmptyInstrument) {
    const wxString archive = MakeBundle("Evening.vbnd");
    Connect(EmptyInstrument());
    // The clicker has to exist before the download starts, because the wizard is answered within
    // that call. The callback looks at the page: with nothing to go back to, Previous is hidden
    // and Next already reads "Download". Replacing the bank is the choice without any click on it.
    m_clicker = std::make_unique<CWizardClicker>(
        std::vector<int>{CDlgBundleDownload::kIdNext}, [](CDlgBundleDownload& wizard, size_t) {
            EXPECT_EQ(wizard.FindWindow(CDlgBundleDownload::kIdNext)->GetLabel(), "Download");
            EXPECT_FALSE(wizard.FindWindow(CDlgBundleDownload::kIdPrevious)->IsShown());
            EXPECT_TRUE(wizard.IsReplaceBank());
        });
    // As the user drops the bundle on the program list.
    CLocalFileCollection dropped;
    dropped.Add(archive);
    EXPECT_EQ(m_manager->DownloadAsyncEx({SFileSpec(kPrograms, 0)}, dropped,
                                         Quarn::FileManager::ICommand::kReplaceNever),
              Quarn::FileManager::ICommand::kSuccess);
    EXPECT_EQ(m_clicker->clicks, 1u);
    CLocalFileCollection files;
    // DownloadAsyncEx returns only a result code, so the list of files is fetched from the manager
    // afterwards.
    m_manager->GetFilesFromLatestDownloadBundle(files);
    EXPECT_EQ(Names(files), (std::vector<std::string>{"Strings.vsmp", "Brass.vsmp", "Evening.vprg",
                                                      "Layered.vprg", "Night.vprg"}));
    // The transfer goes on after the call has returned, so the model and the final status are read
    // only once the manager is idle.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << testing::PrintToString(m_app.calls);
    const auto& model = m_sim->Instrument().Model();
    EXPECT_EQ(model.FileNames(kSampLib).size(), 2u);
    EXPECT_EQ(model.FileNames(kPrograms).size(), 3u);
    // Nothing is left to repair, as the bundle brought both sounds itself.
    EXPECT_TRUE(Bundle().GetRepairRequests().empty());
}

// Replacing the bank that holds the programs asks first; No leaves the instrument as it
// was, Yes empties the bank and brings the programs back.
TEST_F(BundleDownloadTest, ReplaceAsksBeforeEmptyingTheBank) {
    const wxString archive = MakeBundle("Evening.vbnd");
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer);
        // Each answer gets a newly connected instrument, so the Yes round does not depend on what
        // the No round left.
        Connect(Instrument());
        // Boxes recorded earlier, such as those of the previous round, would otherwise take the
        // place of the question at boxes[0].
        m_script.boxes.clear();
        m_script.answers = {answer};
        m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
        CLocalFileCollection files;
        EXPECT_EQ(DownloadBundle(archive, files), answer == wxYES ? 0 : 1);
        ASSERT_TRUE(WaitIdle());
        ASSERT_FALSE(m_script.boxes.empty());
        EXPECT_EQ(m_script.boxes[0].message,
                  "The entire contents of Programs will be replaced.\n\nDo you wish to "
                  "continue?");
        EXPECT_EQ(m_script.boxes[0].caption, "Program bundle Download");
        const std::vector<std::string> programs = m_sim->Instrument().Model().FileNames(kPrograms);
        // Three programs are expected for both answers: untouched after No, emptied and refilled
        // after Yes. The count alone cannot tell the two apart; the result and the status line do.
        EXPECT_EQ(programs.size(), 3u);
        EXPECT_TRUE(
            HeardStatus(answer == wxYES ? "Bundle downloaded successfully." : "Bundle download cancelled."))
            << testing::PrintToString(m_app.calls);
    }
}

// Added to an instrument that holds every file unchanged: nothing to do.
TEST_F(BundleDownloadTest, InstrumentAlreadyUpToDate) {
    const wxString archive = MakeBundle("Evening.vbnd");
    Connect(Instrument());
    // Two clicks: the first switches from replacing to adding. With Next alone the same instrument
    // would get the question about replacing the bank, as in the test above.
    m_clicker = std::make_unique<CWizardClicker>(
        std::vector<int>{Quarn::FileManager::Feature::BundleDialog::CBankSelectionPage::kIdAddToBank,
                         CDlgBundleDownload::kIdNext},
        nullptr);
    m_script.boxes.clear();
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kNoMoreFiles);
    EXPECT_TRUE(HeardStatus("Instrument is up to date.")) << testing::PrintToString(m_app.calls);
    // Exactly one box, so the question about replacing was not asked on the way.
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].message, "All files are already downloaded to instrument.");
    EXPECT_EQ(m_script.boxes[0].caption, "Program bundle Download");
    EXPECT_EQ(Bundle().GetState(), 0u);
}

// A bundle the program conversion made shows its counts and, on request, its report.
TEST_F(BundleDownloadTest, ConvertedBundleShowsItsResult) {
    Connect(EmptyInstrument());
    FileManagerTest::WriteInstrumentFile(m_scratch / "Dawn.vprg", "Dawn", FileManagerTest::kProgramType, 100,
                                         0);
    // Binary mode and stream buffer iterators keep every byte, whitespace and line ends included.
    // The extra parentheses around the first iterator stop the next line from being read as a
    // function declaration.
    std::ifstream program(m_scratch / "Dawn.vprg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    // The counts shown come from the attributes, not from the files in the archive, which holds a
    // single program: 3 converted less 1 with issues gives the 2 "with no issues" in the box.
    const wxString archive = WriteArchive(
        "converted.vbnd",
        "<bundle version=\"1\" product=\"0\" source=\"0\" isConverted=\"1\" conversionCount=\"3\" "
        "issueCount=\"1\"><file name=\"Program/Programs/Dawn.vprg\" depCnt=\"0\"/></bundle>",
        {{"Program/Programs/Dawn.vprg", bytes}, {"conversion-report.html", "<html></html>"}});
    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    // Yes to the box is the request to see the log, which reaches the opener set by the fixture.
    m_script.answers = {wxYES};
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), 0)
        << testing::PrintToString(m_app.calls) << testing::PrintToString(m_progress.calls);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Program Converter");
    EXPECT_EQ(m_script.boxes[0].message,
              "Done!\n\n2 programs converted with no issues.\n1 program converted with "
              "minor issues.\n\nView log for details");
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].EndsWith("conversion-report.html"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms), (std::vector<std::string>{"0/0 Dawn"}));
}

// A sound the bundle lists without holding it is brought from the sound library's cache
// once the download is done.
TEST_F(BundleDownloadTest, ListedSoundComesFromTheSoundLibrary) {
    Connect(EmptyInstrument());
    Quarn::SoundLibrary::CSoundLibrary& library = Quarn::SoundLibrary::CSoundLibrary::S_Get();
    // The library is a single shared object, so it has to be given this test's manager before it
    // can send the sound to this instrument.
    library.SetProtocolManager(m_manager.get());
    // With an empty directory the file below would be written relative to the working directory,
    // so the test stops here instead.
    ASSERT_FALSE(library.GetCacheDir().empty());
    std::filesystem::create_directories(library.GetCacheDir().ToStdString());
    // The name is appended without a separator, so the cache directory has to end in one. The file
    // name matches the end of the dependency path in the description.
    FileManagerTest::WriteInstrumentFile((library.GetCacheDir() + "Ghost.vsmp").ToStdString(), "Ghost",
                                         Quarn::FileSystem::CFileType::s_kVSMP, 100);
    FileManagerTest::WriteInstrumentFile(m_scratch / "Dawn.vprg", "Dawn", FileManagerTest::kProgramType, 100,
                                         0);
    std::ifstream program(m_scratch / "Dawn.vprg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    const wxString archive = WriteArchive("ghost.vbnd",
                                          "<bundle version=\"1\" product=\"0\" source=\"0\"><file "
                                          "name=\"Program/Programs/Dawn.vprg\" depCnt=\"1\" dep0=\"Samp "
                                          "Lib/Bank A/Ghost.vsmp\"/></bundle>",
                                          {{"Program/Programs/Dawn.vprg", bytes}});
    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    CLocalFileCollection files;
    ASSERT_EQ(DownloadBundle(archive, files), 0) << testing::PrintToString(m_app.calls);
    // The missing sound is not among the files handed over; it appears only as a repair request.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"Dawn.vprg"}));
    // An assertion and not an expectation, since the next line dereferences begin().
    ASSERT_EQ(Bundle().GetRepairRequests().size(), 1u);
    EXPECT_EQ(Bundle().GetRepairRequests().begin()->first, kSampLib);
    // Being idle does not show that the sound has arrived, and its arrival does not show that the
    // manager has finished, so both are waited for.
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return m_sim->Instrument().Model().FileNames(kSampLib).size() == 1 && m_manager->IsIdle(); }));
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib), (std::vector<std::string>{"0/0 Ghost"}));
}

} // namespace

} // namespace BundleTest
