// Uploads of programs with everything they use into new and updated bundles, and the jobs
// the feature refuses.
#include "lib/filemanager/bundle/BundleMeta.h"
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>

namespace BundleTest {

namespace {

class BundleUploadTest : public BundleFixture {
protected:
    // One entry of the description: its path and its dependencies' paths.
    static std::vector<std::string> Entries(const wxString& meta) {
        Quarn::FileManager::Feature::CMetaIn reader(meta);
        EXPECT_TRUE(reader.Load());
        std::vector<std::string> entries;
        for (const auto& entry : reader.GetDeps()) {
            std::string line = entry.path.ToStdString() + ":";
            for (const wxString& dep : entry.deps)
                line += " " + dep.ToStdString();
            entries.push_back(line);
        }
        return entries;
    }
    wxString UploadBoth(const std::string& name) {
        const wxString archive = Uploaded(name);
        EXPECT_EQ(m_manager->GetFeatureHandler().Get(kFeatureBundle) != nullptr, true);
        EXPECT_EQ(Bundle().Upload({kEvening, kNight}, Quarn::FileManager::CLocalFile::S_GetPtr(archive), 0),
                  0);
        EXPECT_TRUE(WaitIdle());
        return archive;
    }
};

TEST_F(BundleUploadTest, ResultTexts) {
    const char* texts[] = {
        "Success", "Cancel",         "No more files", "Up to date", "Skip",         "Unknown error", "Error",
        "Busy",    "Argument error", "Archive error", "Meta error", "Folder error", "Unknown error"};
    for (uint32_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(CBundle::S_GetResultString(i), texts[i]) << i;
}

// The selection with its nested dependencies: each program and each dependency with
// dependencies of its own gets one entry, however many use it, the sounds (leaves) none.
TEST_F(BundleUploadTest, SelectionWithNestedDependenciesMakesTheBundle) {
    Connect(Instrument());
    const wxString archive = UploadBoth("Evening.vbnd");
    EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(ArchiveFiles(archive),
              (std::vector<std::string>{"Program/Programs/Evening.vprg", "Program/Programs/Layered.vprg",
                                        "Program/Programs/Night.vprg", "Samp Lib/Bank A/Brass.vsmp",
                                        "Samp Lib/Bank A/Strings.vsmp", "meta.xml"}));
    const std::string meta = (m_scratch.Path() / "unpacked1" / "meta.xml").string();
    EXPECT_EQ(Entries(wxString::FromUTF8(meta)),
              (std::vector<std::string>{
                  "Program/Programs/Evening.vprg: Samp Lib/Bank A/Strings.vsmp Program/Programs/Layered.vprg",
                  "Program/Programs/Layered.vprg: Samp Lib/Bank A/Brass.vsmp",
                  "Program/Programs/Night.vprg: Program/Programs/Layered.vprg"}));
    Quarn::FileManager::Feature::CMetaIn reader(wxString::FromUTF8(meta));
    ASSERT_TRUE(reader.Load());
    EXPECT_EQ(reader.GetBundleVersion(), 1u);
    EXPECT_EQ(reader.GetSrc(), 0u);
}

// An update asks first and takes the sounds the instrument holds unchanged from the old
// archive; programs, counted in locations, are always uploaded again.
TEST_F(BundleUploadTest, UpdateReusesUnchangedSounds) {
    Connect(Instrument());
    const wxString archive = UploadBoth("Evening.vbnd");
    const auto before = std::filesystem::last_write_time(archive.ToStdString());
    m_script.answers = {wxNO};
    EXPECT_EQ(Bundle().Upload({kEvening, kNight}, Quarn::FileManager::CLocalFile::S_GetPtr(archive), 0), 1);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(
        m_script.boxes[0].message,
        "A Program bundle with this file name already exists.\n\nDo you wish to update this Program bundle?");
    EXPECT_EQ(m_script.boxes[0].caption, "Program bundle Upload");
    EXPECT_EQ(std::filesystem::last_write_time(archive.ToStdString()), before);

    m_app.calls.clear();
    m_script.answers = {wxYES};
    UploadBoth("Evening.vbnd");
    EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << testing::PrintToString(m_app.calls);
    for (const char* name : {"Evening", "Night", "Layered"})
        EXPECT_TRUE(HeardStatus(std::string("Uploading ") + name + "...")) << name;
    for (const char* name : {"Strings", "Brass"})
        EXPECT_FALSE(HeardStatus(std::string("Uploading ") + name + "...")) << name;
    EXPECT_EQ(ArchiveFiles(archive).size(), 6u);
}

// When every chosen file is unchanged nothing is uploaded; the archive is still written and
// the feature takes the next job.
TEST_F(BundleUploadTest, UpdateWithNothingToUploadEnds) {
    SModel model = Instrument();
    model.partitions[kPrograms].info.flags[5] = false;
    Connect(model);
    const wxString archive = UploadBoth("Evening.vbnd");
    m_app.calls.clear();
    m_script.answers = {wxYES};
    UploadBoth("Evening.vbnd");
    EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << testing::PrintToString(m_app.calls);
    for (const std::string& call : m_app.calls)
        EXPECT_EQ(call.find("Uploading"), std::string::npos) << call;
    EXPECT_EQ(ArchiveFiles(archive).size(), 6u);
    m_script.answers = {wxYES};
    EXPECT_EQ(Bundle().Upload({kNight}, Quarn::FileManager::CLocalFile::S_GetPtr(archive), 0), 0);
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(ArchiveFiles(archive).size(), 4u);
}

// An update whose archive cannot be written in full (the disk is full) leaves the previous
// bundle as it was, and nothing beside it.
TEST_F(BundleUploadTest, FailedUpdateKeepsThePreviousArchive) {
    Connect(Instrument());
    const wxString archive = UploadBoth("Evening.vbnd");
    const std::string before = TestSupport::ReadFileBytes(archive.ToStdString());
    ASSERT_FALSE(before.empty());
    m_app.calls.clear();
    m_script.answers = {wxYES};
    {
        const TestSupport::CFileSizeLimit full(before.size() / 2);
        ASSERT_TRUE(full.IsSet());
        UploadBoth("Evening.vbnd");
    }
    EXPECT_FALSE(HeardStatus("Bundle uploaded successfully.")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(TestSupport::ReadFileBytes(archive.ToStdString()), before);
    const std::filesystem::path folder = std::filesystem::path(archive.ToStdString()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "Evening.vbnd");
}

TEST_F(BundleUploadTest, RefusedJobs) {
    Connect(Instrument());
    EXPECT_EQ(Bundle().Upload({}, Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("x.vbnd")), 0),
              CBundle::kArgumentError);
    Quarn::FileManager::CLocalFileCollection files;
    EXPECT_EQ(Bundle().Download(Quarn::FileManager::CLocalFile::S_GetPtr(wxString()), kEvening, files),
              CBundle::kArgumentError);
    EXPECT_EQ(Bundle().Upload({kEvening}, Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("x.vbnd")), 0),
              0);
    EXPECT_EQ(
        Bundle().Download(Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("x.vbnd")), kEvening, files),
        CBundle::kBusy);
    EXPECT_TRUE(WaitIdle());
}

// Programs whose sounds named by name are missing: the question counts them.
TEST_F(BundleUploadTest, MissingDependenciesAreAskedAbout) {
    const struct {
        std::vector<SFileSpec> selection;
        std::string question;
    } cases[] = {
        {{kEvening}, "1 program cannot find its used sounds."},
        {{kEvening, kNight}, "2 programs cannot find their used sounds."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.question);
        SModel model = Instrument();
        model.File(kEvening)->deps.push_back(Dep(kSampLib, "Ghost"));
        model.File(kNight)->deps.push_back(Dep(kSampLib, "Phantom"));
        Connect(model);
        m_script.boxes.clear();
        m_script.answers = {wxNO};
        EXPECT_EQ(
            Bundle().Upload(row.selection, Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("m.vbnd")), 0),
            0);
        EXPECT_TRUE(WaitIdle());
        ASSERT_EQ(m_script.boxes.size(), 1u);
        EXPECT_EQ(m_script.boxes[0].message,
                  row.question + "\n\nDo you still wish to continue with the upload?");
        EXPECT_TRUE(HeardStatus("Bundle upload cancelled.")) << testing::PrintToString(m_app.calls);
        EXPECT_FALSE(std::filesystem::exists(m_scratch / "m.vbnd"));
    }
}

// A description naming a place outside its archive does not load, so an update of such an
// archive removes nothing outside the archive's folder.
TEST_F(BundleUploadTest, UpdateNeverRemovesFilesOutsideTheArchive) {
    Connect(Instrument());
    const std::filesystem::path victim = m_scratch.Path() / "victim.vprg";
    std::ofstream(victim) << "keep me";
    const wxString archive = WriteArchive(
        "Crafted.vbnd", "<?xml version=\"1.0\"?>\n<bundle version=\"1\" product=\"0\" source=\"0\">\n"
                        "  <file name=\"../../../" +
                            victim.filename().string() + "\" depCnt=\"0\"/>\n</bundle>\n");
    m_script.answers = {wxYES};
    EXPECT_EQ(Bundle().Upload({kEvening}, Quarn::FileManager::CLocalFile::S_GetPtr(archive), 0),
              CBundle::kMetaError);
    EXPECT_TRUE(HeardStatus("Bunde Read Error")) << testing::PrintToString(m_app.calls);
    ASSERT_FALSE(m_progress.calls.empty());
    EXPECT_EQ(
        m_progress.calls.back().rfind("dialog Bundle Upload Failed: An error occured loading program bundle "
                                      "meta data from \"",
                                      0),
        0u)
        << m_progress.calls.back();
    EXPECT_TRUE(std::filesystem::exists(victim));
    EXPECT_EQ(Bundle().GetState(), 0u);
}

// Files the instrument reports as using one another in a circle are asked about once each,
// and the upload ends with the reason.
TEST_F(BundleUploadTest, FilesUsingOneAnotherInACircleEndTheUploadWithTheReason) {
    SModel model = Instrument();
    model.File(kLayered)->deps.push_back(Dep(kPrograms, "Evening"));
    Connect(model);
    EXPECT_EQ(Bundle().Upload({kEvening}, Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("c.vbnd")), 0),
              0);
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle Upload Failed")) << testing::PrintToString(m_app.calls);
    ASSERT_FALSE(m_progress.calls.empty());
    EXPECT_EQ(m_progress.calls.back(),
              "dialog Bundle Upload Failed: The instrument reports files that use one another in a circle, "
              "which no bundle can hold: \"Evening\" uses \"Layered\" uses the first again.");
    EXPECT_FALSE(std::filesystem::exists(m_scratch / "c.vbnd"));
    EXPECT_EQ(Bundle().GetState(), 0u);
}

// A program whose sound, named by its location, is gone is left out when the user agrees;
// with nothing left the upload fails.
TEST_F(BundleUploadTest, NothingLeftAfterMissingLocations) {
    SModel model = Instrument();
    FT::SDepSpec gone(SFileSpec(kSampLib, 1, 5));
    model.File(kNight)->deps = {gone};
    Connect(model);
    m_script.answers = {wxYES};
    EXPECT_EQ(Bundle().Upload({kNight}, Quarn::FileManager::CLocalFile::S_GetPtr(Uploaded("n.vbnd")), 0), 0);
    EXPECT_TRUE(WaitIdle());
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].message, "The program \"Night\" cannot find 1 of its sounds, and will not be "
                                         "uploaded..\n\nDo you wish to continue with the upload?");
    EXPECT_EQ(m_script.boxes[0].caption, "Program bundle Upload");
    EXPECT_TRUE(HeardStatus("Bundle Upload Failed")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(
        m_progress.calls.back(),
        "dialog Bundle Upload Failed: No files left to upload due to missing dependencies.\n\nPlease relink "
        "the missing dependencies, or try again with a different selection.");
    EXPECT_FALSE(std::filesystem::exists(m_scratch / "n.vbnd"));
}

} // namespace

} // namespace BundleTest
