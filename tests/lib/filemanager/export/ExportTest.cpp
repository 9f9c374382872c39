// The sound-list export through the protocol manager's export feature against the simulated
// instrument: one HTML table per visible partition with its cells, the overwrite question's
// answers, failures listed in one box, and names that cannot leave the chosen folder.
#include "lib/filemanager/export/Export.h"
#include "lib/filemanager/export/ExportWriters.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/datetime.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ExportTest {

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CExport;
using Quarn::FileManager::Feature::Export::CExportBase;
using Quarn::FileManager::Feature::Export::CExportCSV;
namespace FT = Dufa::Protocol::FileTransfer;

// Indices of the partitions in the simulated instrument. Songs and settings get theirs from the
// order in which Instrument adds them after the partitions of SampleModel, so these values and
// that order must change together.
constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;
constexpr uint32_t kSongs = 2;
constexpr uint32_t kSettings = 3;

// The file manager tests' model with its partitions shown, programs that use two sounds,
// and a visible partition whose name tries to climb out of a folder.
class CExportModel : public FileManagerTest::CTestModel {
public:
    // The base class has already filled the partition map when this body runs, so "Samp Lib" and
    // "Program" can be looked up and dereferenced at once.
    CExportModel() {
        caps = {kOwnFamilyId, 307, 12};
        Quarn::Product::SPartition& samples = *Get("Samp Lib");
        Quarn::Product::SPartition& programs = *Get("Program");
        // Two dependencies on the same partition make two slots, not one entry repeated by
        // mistake. Each slot becomes a column of its own in the program table, which is why that
        // test expects the "Samp Lib" heading twice in a row.
        programs.AddDepAsym(samples, "");
        programs.AddDepAsym(samples, "");
        auto songs =
            std::make_unique<Quarn::Product::SPartition>(Quarn::Product::kPartitionSong, "../Up", "song");
        // Ownership passes to the model here. The call has to come before the loop below, or the
        // loop would not reach the song partition.
        Add(std::move(songs));
        for (auto& [name, partition] : partitions)
            partition->isHidden = false;
    }
};

// Reads in binary so that line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty string, so a missing table shows up as missing text and not as an exception.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page without its line breaks and indentation, so that cells of one row stand side by side.
std::string Compact(const std::string& html) {
    // A line "ab" followed by an indented line "  c d" comes out as "abc d": the break and the
    // indentation go, the blank inside the text stays. Indentation of the very first line is kept,
    // because no break comes before it.
    std::string compact;
    bool lineStart = false;
    for (char c : html) {
        if (c == '\n') {
            lineStart = true;
            continue;
        }
        // The flag stays set through a run of blanks and is cleared by the first other character,
        // so blanks within a cell such as "Bank A" survive.
        if (lineStart && c == ' ')
            continue;
        lineStart = false;
        compact += c;
    }
    return compact;
}

class ExportTest : public FileManagerTest::FeatureManagerTest {
protected:
    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        // The instrument's family is mapped to the model above, so that connecting yields
        // partitions that are visible and carry the two program slots. The second member of the
        // registration is left null.
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CExportModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        // The maker must be registered before a test connects, since ConnectExport asks the
        // manager's feature handler for the finished feature.
        Quarn::FileManager::Feature::RegisterExportFeature();
    }
    // The makers live in a registry that outlasts this suite. Emptying it keeps the export feature
    // out of managers that later suites in the same process create.
    static void TearDownTestSuite() { Quarn::FileManager::Feature::FeatureMakers() = {}; }
    // m_manager belongs to the base class and would outlive m_script and m_scratch, which are
    // destroyed first. Resetting it here ends the manager while the scripted dialogs and the
    // folder still exist.
    void TearDown() override { m_manager.reset(); }

    // Sounds in two banks (one named with markup, one unused), a program that uses one of
    // them and names one that is gone, a song partition and a settings partition the model
    // does not know.
    static SModel Instrument() {
        SModel model = SampleModel();
        model.partitions[kPrograms].info.depsSupported = true;
        model.partitions[kPrograms].info.flags[5] = true;
        // Version and size are picked for their cells: 305 is shown as "3.05", and a single byte
        // rounds down to "0.0 MB".
        model.AddFile({kSampLib, 0, 0}, "Strings", std::vector<uint8_t>(1, 7)).version = 305;
        // The size is exactly 1024 * 1024 bytes, the "1.0 MB" cell, and 99 is the highest version
        // shown without a decimal point. The name carries markup that must reach the page as text.
        model.AddFile({kSampLib, 0, 1}, "<b>Brass</b>", std::vector<uint8_t>(1048576, 7)).version = 99;
        // Version 100 is the lowest that gets a point, "1.00". No program names this sound, so its
        // info cell reads "Unused".
        model.AddFile({kSampLib, 1, 4}, "Spare", std::vector<uint8_t>(100, 7)).version = 100;
        TestSupport::Sim::SFile& program =
            model.AddFile({kPrograms, 0, 2}, "Evening", std::vector<uint8_t>(10, 7));
        // One entry for each of the two slots the model declares. The first points at the
        // "Strings" sound by its place, which also makes that sound "Used by 1 program".
        program.deps.resize(2);
        program.deps[0] = FT::SDepSpec(SFileSpec(kSampLib, 0, 0));
        program.deps[0].status = 0;
        FT::SetName(program.deps[0].name, "Strings");
        // Here only the partition and a name are set, and no sound called "Gone" is ever added.
        // The program table therefore shows "Not found: Gone" in the second slot and counts one
        // missing sound.
        program.deps[1].partition = kSampLib;
        program.deps[1].status = 0;
        FT::SetName(program.deps[1].name, "Gone");
        // The name has to equal the one in CExportModel for the partition to be shown. "Settings"
        // has no counterpart there and so gets no table.
        model.AddPartition("../Up", {{"Songs", 8}});
        model.AddPartition("Settings", {{"All", 8}});
        return model;
    }
    void ConnectExport(const SModel& model = Instrument()) {
        ConnectOnDisplay(model, kFeatureExport);
        ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureExport), nullptr);
    }
    // Casting to a reference throws std::bad_cast if the handler holds some other feature under
    // this id, so a wrong registration fails loudly.
    CExport& Export() { return dynamic_cast<CExport&>(*m_manager->GetFeatureHandler().Get(kFeatureExport)); }
    // Exports into the folder and waits for the end of the run.
    void RunExport(const std::filesystem::path& folder) {
        // The folder is queued before the export starts because the chooser takes its answer while
        // Export runs. With nothing queued the choice counts as cancelled, which
        // CancelledFolderChoiceStartsNothing relies on.
        m_script.folders.push_back(wxString::FromUTF8(folder.string()));
        Export().Export();
        // The run goes on in the event loop after Export returns. Both conditions are needed: the
        // feature must be back in its idle state and the manager must have no work left, or a test
        // could read half the results.
        ASSERT_TRUE(TestSupport::RunEventsUntil(
            [&] { return Export().GetState() == CExport::kIdle && m_manager->IsIdle(); }));
    }
    std::filesystem::path Table(const std::string& partition) const {
        // The partition has to be given as it appears in the file name, so the songs are asked for
        // as ".._Up" and not "../Up".
        return m_scratch.Path() / ("Korvo 3 " + partition + " " + Today() + ".html");
    }
    static std::string Today() { return wxDateTime::Today().FormatISODate().ToStdString(); }
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. "label0 " has 7 characters, so cutting off 7 leaves the bare status text,
        // in the order it was shown.
        for (const std::string& call : m_app.calls)
            if (call.rfind("label0 ", 0) == 0)
                statuses.push_back(call.substr(7));
        return statuses;
    }
    std::vector<std::string> ErrorBoxes() const {
        std::vector<std::string> boxes;
        // The same prefix test, on the progress recorder instead of the application's. "dialog "
        // is 7 characters long as well.
        for (const std::string& call : m_progress.calls)
            if (call.rfind("dialog ", 0) == 0)
                boxes.push_back(call.substr(7));
        return boxes;
    }
    static std::vector<std::string> Files(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted for comparison. A dot
        // sorts before the letters, which puts ".._Up" ahead of "Program" and "Samp Lib".
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::CScriptedDialogs m_script;
    TestSupport::CScratchDir m_scratch;
};

TEST_F(ExportTest, WritesOneTablePerVisiblePartitionIntoTheChosenFolder) {
    ConnectExport();
    RunExport(m_scratch.Path());
    ASSERT_EQ(m_script.choosers.size(), 1u);
    EXPECT_EQ(m_script.choosers[0].message,
              "Please select the folder where the exported sound lists will be placed.");
    EXPECT_EQ(m_script.choosers[0].defaultDir, m_manager->GetWorkingDir());
    // The settings partition is hidden; the song partition's name is made one safe name.
    EXPECT_EQ(Files(m_scratch.Path()), (std::vector<std::string>{"Korvo 3 .._Up " + Today() + ".html",
                                                                 "Korvo 3 Program " + Today() + ".html",
                                                                 "Korvo 3 Samp Lib " + Today() + ".html"}));
    EXPECT_FALSE(std::filesystem::exists(m_scratch.Path().parent_path() / ("Up " + Today() + ".html")));
    const std::vector<std::string> statuses = Statuses();
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Synchronizing..."), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Exporting..."), statuses.end());
    // Only the last status is fixed by position. The two progress texts above may stand anywhere
    // among the others.
    EXPECT_EQ(statuses.back(), "Sound lists exported successfully");
    EXPECT_TRUE(ErrorBoxes().empty());
    // The scratch folder starts empty, so there is no old file and no overwrite question.
    EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(ExportTest, SoundTableHoldsEveryFileWithItsCellsAndShowsMarkupAsText) {
    ConnectExport();
    RunExport(m_scratch.Path());
    const std::string html = Compact(ReadText(Table("Samp Lib")));
    // The cells trace back to Instrument: versions 305, 99 and 100 become "3.05", "99" and "1.00",
    // and banks 0 and 1 become "Bank A" and "Bank B". On a failure the missing cell is printed.
    for (const char* cell :
         {"<th>Partition</th>", "<th>Bank</th>", "<th>Location</th>", "<th>Name</th>", "<th>Category</th>",
          "<th>Version</th>", "<th>Size</th>", "<th>Info</th>", "<td>Bank A</td>", "<td>Bank B</td>",
          "<td>Strings</td>", "<td>3.05</td>", "<td>99</td>", "<td>1.00</td>", "<td>0.0 MB</td>",
          "<td>1.0 MB</td>", "<td>Used by 1 program</td>", "<td>Unused</td>",
          "<td>&lt;b&gt;Brass&lt;/b&gt;</td>"})
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
    EXPECT_EQ(html.find("<b>Brass"), std::string::npos);
    // Rows must follow bank first and location second: "Strings" and "Brass" share the first bank,
    // "Spare" is in the second.
    EXPECT_LT(html.find("<td>Strings</td>"), html.find("&lt;b&gt;Brass"));
    EXPECT_LT(html.find("&lt;b&gt;Brass"), html.find("<td>Spare</td>"));
}

TEST_F(ExportTest, ProgramTableListsTheSoundsItUsesAndWhatIsMissing) {
    ConnectExport();
    RunExport(m_scratch.Path());
    const std::string html = Compact(ReadText(Table("Program")));
    // Locations are counted, so there is no size; one column per slot of the description.
    EXPECT_EQ(html.find("<th>Size</th>"), std::string::npos);
    // Checking the three headings as one string also proves that they are neighbours, which works
    // because Compact removed the breaks between them.
    EXPECT_NE(html.find("<th>Samp Lib</th><th>Samp Lib</th><th>Info</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>Strings</td><td>Not found: Gone</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>WARNING: program is missing 1 sounds</td>"), std::string::npos) << html;
}

TEST_F(ExportTest, OverwriteQuestionKeepsSkipsOrCancels) {
    struct SCase {
        int answer;
        bool rewritten;
        std::string status;
    };
    ConnectExport();
    // Partitions are exported in index order, with "Program" between "Samp Lib" and the songs. A
    // cancel at its question therefore leaves the first table written and the last one missing.
    for (const SCase& c : {SCase{wxYES, true, "Sound lists exported successfully"},
                           SCase{wxNO, false, "Sound lists exported successfully"},
                           SCase{wxCANCEL, false, "Sound list export cancelled."}}) {
        SCOPED_TRACE(c.answer);
        const std::filesystem::path old = Table("Program");
        std::ofstream(old) << "old";
        m_script.answers = {c.answer};
        // All three cases share one connection, so the records of the previous case are cleared.
        // Otherwise the count of one box and the last status would mix runs.
        m_script.boxes.clear();
        m_app.calls.clear();
        RunExport(m_scratch.Path());
        ASSERT_EQ(m_script.boxes.size(), 1u);
        EXPECT_EQ(m_script.boxes[0].caption, "Export Sound Lists");
        EXPECT_EQ(
            m_script.boxes[0].message,
            wxString::FromUTF8("File " + old.string() + " does already exist. Do you wish to overwrite it?"));
        EXPECT_EQ(m_script.boxes[0].style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
        // No finished page is the bare text "old", so any other content means that the file was
        // replaced.
        EXPECT_EQ(ReadText(old) != "old", c.rewritten);
        // The partitions after the question are written unless the user cancelled.
        EXPECT_TRUE(std::filesystem::exists(Table("Samp Lib")));
        EXPECT_EQ(std::filesystem::exists(Table(".._Up")), c.answer != wxCANCEL);
        EXPECT_EQ(Statuses().back(), c.status);
        EXPECT_TRUE(ErrorBoxes().empty());
        // Only "Program" may exist when the next case starts, or further questions would come up.
        // Removing a file that a cancelled run never wrote is not an error.
        std::filesystem::remove(old);
        std::filesystem::remove(Table("Samp Lib"));
        std::filesystem::remove(Table(".._Up"));
    }
}

TEST_F(ExportTest, FailuresAreListedInOneBoxAndTheOtherPartitionsStillWritten) {
    ConnectExport();
    // Folders in the way of two tables: neither opens.
    std::filesystem::create_directory(Table("Samp Lib"));
    std::filesystem::create_directory(Table(".._Up"));
    // A folder of the same name counts as existing, so each of the two tables first raises the
    // overwrite question. Both are answered with yes, and the failure comes afterwards, on
    // opening.
    m_script.answers = {wxYES, wxYES};
    RunExport(m_scratch.Path());
    EXPECT_TRUE(std::filesystem::is_regular_file(Table("Program")));
    EXPECT_EQ(Statuses().back(), "Sound list export failed.");
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    // The box names each failed table on its own line, in partition order, and appears once for
    // the whole run. "Program" lies between the two failures and is still written.
    EXPECT_EQ(ErrorBoxes()[0], "Sound List Export Failed: Unable to export sound lists:\n\n" +
                                   Table("Samp Lib").string() + ": Unable to open stream\n" +
                                   Table(".._Up").string() +
                                   ": Unable to open stream\n\nMake sure you close any application that "
                                   "might use these files, and try again.");
}

TEST_F(ExportTest, CancelledFolderChoiceStartsNothing) {
    ConnectExport();
    // RunExport is not used, because it would queue a folder. The state is checked straight after
    // the call, without running any events.
    Export().Export();
    EXPECT_EQ(Export().GetState(), CExport::kIdle);
    EXPECT_TRUE(Statuses().empty());
    EXPECT_TRUE(Files(m_scratch.Path()).empty());
}

TEST_F(ExportTest, CsvCellsAreQuotedWithEmbeddedQuotesDoubled) {
    SModel model = Instrument();
    model.AddFile({kSongs, 0, 1}, "Say \"hi\"", std::vector<uint8_t>(10, 7));
    ConnectExport(model);
    const std::filesystem::path path = m_scratch.Path() / "songs.csv";
    // The writer is called directly, without the feature, the folder chooser or the event loop. It
    // returns its result at once and writes to the exact path given.
    EXPECT_EQ(CExportCSV(kSongs, *m_manager).Export(wxString::FromUTF8(path.string())),
              Quarn::FileManager::Feature::Export::kSuccess);
    // Every cell is quoted and followed by a semicolon, the last one too. Location index 1 is
    // printed as 2, and each inner quote is doubled. The partition keeps its raw name "../Up"
    // because only file names are altered.
    EXPECT_EQ(ReadText(path),
              "\"Partition\";\"Bank\";\"Location\";\"Name\";\"Category\";\"Version\";\"Size\";"
              "\"Info\";\n\"../Up\";\"Songs\";\"2\";\"Say \"\"hi\"\"\";\"Undefined\";\"0\";\"0.0 MB\";"
              "\"Unused\";\n");
}

TEST(ExportCellTest, FormatsVersionSizeStatusAndErrors) {
    // The largest 32-bit value stands for no version and gives an empty cell. Below 100 the number
    // is printed as it is; from 100 on the last two digits follow a point.
    EXPECT_EQ(CExportBase::FormatVersion(0xFFFFFFFF), "");
    EXPECT_EQ(CExportBase::FormatVersion(99), "99");
    EXPECT_EQ(CExportBase::FormatVersion(100), "1.00");
    EXPECT_EQ(CExportBase::FormatVersion(305), "3.05");
    Quarn::FileManager::CPartition partition;
    Quarn::Protocol::FileTransfer::CPartInfo info;
    info.props.blockSize = 4096;
    partition.SetInfo(info);
    // One byte is about 0.000001 MB and rounds to "0.0 MB". As with versions, the largest value
    // below gives an empty cell.
    EXPECT_EQ(CExportBase::FormatSize(1, partition), "0.0 MB");
    EXPECT_EQ(CExportBase::FormatSize(1048576, partition), "1.0 MB");
    EXPECT_EQ(CExportBase::FormatSize(0xFFFFFFFF, partition), "");
    const std::vector<std::pair<uint32_t, std::string>> statuses = {{0, ""},
                                                                    {1, "Unknown file status"},
                                                                    {2, "Invalid checksum"},
                                                                    {3, "Unsupported version"},
                                                                    {4, "Unsupported type"},
                                                                    {9, "Unknown state"}};
    for (const auto& [status, text] : statuses)
        EXPECT_EQ(CExportBase::FormatFileStatus(status), text) << status;
    namespace E = Quarn::FileManager::Feature::Export;
    EXPECT_EQ(CExportBase::GetErrorString(E::kSuccess), "Success");
    EXPECT_EQ(CExportBase::GetErrorString(E::kOpenError), "Unable to open stream");
    EXPECT_EQ(CExportBase::GetErrorString(E::kWriteError), "Unable to write to stream");
    // The cast makes a result outside the three above, to reach the fallback text.
    EXPECT_EQ(CExportBase::GetErrorString(E::EResult(7)), "Unknown error");
}

TEST(ExportPathTest, NamesNeverLeaveTheFolder) {
    wxString path;
    ASSERT_TRUE(CExport::GetExportPath("/tmp/F", "Vesk Korvo 4", "Samp Lib", "2024-03-07", path));
    EXPECT_EQ(path, "/tmp/F/Vesk Korvo 4 Samp Lib 2024-03-07.html");
    // Slashes turn into underscores, and so do the dots that begin the whole name: "../.." becomes
    // "___..", two for the dots and one for the slash. Dots further along stay, since without a
    // slash they cannot form a path step.
    ASSERT_TRUE(CExport::GetExportPath("/tmp/F", "../..", "x/../../y", "2024-03-07", path));
    EXPECT_EQ(path, "/tmp/F/___.. x_.._.._y 2024-03-07.html");
}

} // namespace

} // namespace ExportTest
