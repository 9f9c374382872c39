// What the protocol manager asks of the bank and bundle features: the files of the bank
// dialog, and the bundle upload with the save-file dialog that names the bundle.
#include "lib/filemanager/feature/FeatureRequests.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/protocolmanager/QuietFeature.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"

#include <wx/filefn.h>

#include <algorithm>
#include <functional>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::CLocalFilePtr;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::FeatureMakers;
using Quarn::FileManager::Feature::SFeatureArgs;

// A feature of every kind: it answers the bank dialog's files and writes the bundle uploads
// and the other requests down.
class CRequestFeature : public CQuietFeature,
                        public Quarn::FileManager::Feature::IBackup,
                        public Quarn::FileManager::Feature::IBundle,
                        public Quarn::FileManager::Feature::IReplace,
                        public Quarn::FileManager::Feature::IExport,
                        public Quarn::FileManager::Feature::IProgramConvert,
                        public Quarn::FileManager::Feature::IBank {
public:
    using CQuietFeature::CQuietFeature;

    // The results 4, 5, 6 and 7 differ from each other and from the 0 of the remaining requests,
    // so a call passed to the wrong method shows in its answer as well as in its text.
    int Backup() override { return Heard("backup", 4); }
    int Restore() override { return Heard("restore", 5); }
    int Restore(const wxString& path) override { return Heard("restore " + path.ToStdString(), 6); }
    void Replace(const SFileSpec& file) override { Heard("replace " + Text(file)); }
    void Replace(const SFileSpec& file, const CLocalFilePtr& local) override {
        Heard("replace " + Text(file) + " by " + local->GetFullName().ToStdString());
    }
    void Relink(const SFileSpec& file) override { Heard("relink " + Text(file)); }
    void RelinkDep(const std::vector<SFileSpec>& files, uint32_t mode) override {
        Heard("relink " + std::to_string(files.size()) + " mode " + std::to_string(mode));
    }
    void Export() override { Heard("export"); }
    int Convert(const std::vector<uint32_t>& programs) override {
        return Heard("convert " + std::to_string(programs.size()), 7);
    }
    // Written to uploads and not to requests, so bundle uploads do not disturb the request counts.
    // The bank is cast to int to make kNone read as -1.
    int Upload(const std::vector<SFileSpec>& files, const CLocalFilePtr& file, uint32_t bank) override {
        uploads.push_back(std::to_string(files.size()) + " files to " + file->GetFullPath().ToStdString() +
                          " bank " + std::to_string(static_cast<int>(bank)));
        return 0;
    }
    int Download(const CLocalFilePtr&, const SFileSpec&, CLocalFileCollection&) override { return 0; }
    int Download(const CLocalFileCollection&, const SFileSpec&) override { return 0; }
    uint32_t GetDestination() const override { return 0; }
    // Hands out a reference to the list a test has filled in, which stands for the choice made in
    // the bank dialog.
    const CLocalFileCollection& GetFileList() const override { return chosen; }

    std::vector<std::string> uploads;
    std::vector<std::string> requests;
    CLocalFileCollection chosen;

private:
    // Notes the request and passes the result through, so each override is one line. The methods
    // returning void drop the default 0.
    int Heard(const std::string& request, int result = 0) {
        requests.push_back(request);
        return result;
    }
    // Partition, bank and location in that order: kHeld, {1, 0, 3}, becomes "1/0/3".
    static std::string Text(const SFileSpec& file) {
        return std::to_string(file.partition) + "/" + std::to_string(file.bank) + "/" +
               std::to_string(file.location);
    }
};

// Collections are compared by the full paths of their files, in order, so a different order counts
// as a difference.
std::vector<std::string> Paths(const CLocalFileCollection& files) {
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < files.GetCnt(); ++i)
        paths.push_back(files.Get(i)->GetFullPath().ToStdString());
    return paths;
}

class ManagerFeatureRequestsTest : public ManagerSampleModelTest {
protected:
    // Two places in the same bank: ConnectWithFeatures puts "Song" at kHeld and leaves kOther
    // without a file.
    inline static const SFileSpec kHeld{1, 0, 3};
    inline static const SFileSpec kOther{1, 0, 4};
    static constexpr EFeatureSpec kFeatures[] = {kFeatureBackup, kFeatureBundle,         kFeatureReplace,
                                                 kFeatureExport, kFeatureProgramConvert, kFeatureBank};

    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        // The makers are indexed by bit position while the features are single-bit flags, so log2
        // turns a flag of 8 into index 3. They are set here, before a test connects, so that the
        // manager builds the recording features.
        for (EFeatureSpec feature : kFeatures)
            FeatureMakers()[log2(feature)] = [](const SFeatureArgs& args) {
                return std::make_unique<CRequestFeature>(args);
            };
    }
    // The makers are shared beyond this fixture; emptying them keeps the recording features out of
    // tests that run later.
    void TearDown() override { FeatureMakers() = {}; }

    // The program partition holds "Song" at kHeld; the working folder lies outside the
    // temporary folders, which never become the working folder.
    void ConnectWithFeatures() {
        SModel model = SampleModel();
        // Added to the model before connecting, so that the manager finds the name "Song" when it
        // reads the instrument.
        model.AddFile(kHeld, "Song", {1, 2, 3});
        ConnectSampleModel(model, kFeatureBackup | kFeatureBundle | kFeatureReplace | kFeatureExport |
                                      kFeatureProgramConvert | kFeatureBank);
        m_manager->SetWorkingDir(wxGetCwd());
        // SaveDialog puts this folder into the expected text, so an empty one would make the
        // comparison say little. The fatal assertion leaves this helper but not the test that
        // called it.
        ASSERT_FALSE(m_manager->GetWorkingDir().empty());
    }
    CRequestFeature& Feature(EFeatureSpec feature) {
        // The cast is unchecked. It holds because SetUp registers CRequestFeature for the features
        // in kFeatures, so the argument must be one of those and the manager must be connected.
        return *static_cast<CRequestFeature*>(m_manager->GetFeatureHandler().Get(feature));
    }
    // What the save-file dialog showed for a bundle file of the name.
    std::string SaveDialog(const std::string& fileName) const {
        return "save: Program bundle Upload in " + m_manager->GetWorkingDir().ToStdString() + " as " +
               fileName + " Program bundle (*.vbnd)|*.vbnd";
    }
};

TEST_F(ManagerFeatureRequestsTest, EachRequestReachesItsFeatureWithItsResult) {
    ConnectWithFeatures();
    const CLocalFilePtr local =
        Quarn::FileManager::CLocalFile::S_GetPtr(Write("New.vprg", FileManagerTest::kProgramType));
    struct SCase {
        EFeatureSpec feature;
        std::function<int()> request;
        int result;
        std::string heard;
    };
    CManager& m = *m_manager;
    // The requests without a result answer 0 here.
    const auto done = [](std::function<void()> request) {
        // The request is captured by copy, as the parameter is gone by the time the table calls
        // the returned function.
        return [request] {
            request();
            return 0;
        };
    };
    // The rows run in order on one connected manager, and requests of the same feature pile up in
    // its list.
    const SCase cases[] = {
        {kFeatureBackup, [&] { return m.Backup(); }, 4, "backup"},
        {kFeatureBackup, [&] { return m.Restore(); }, 5, "restore"},
        {kFeatureExport, done([&] { m.Export(); }), 0, "export"},
        {kFeatureReplace, done([&] { m.Replace(kHeld); }), 0, "replace 1/0/3"},
        {kFeatureReplace, done([&] { m.Replace(kHeld, local); }), 0, "replace 1/0/3 by New.vprg"},
        {kFeatureReplace, done([&] { m.Relink(kOther); }), 0, "relink 1/0/4"},
        {kFeatureReplace, done([&] {
             m.RelinkDep({kHeld, kOther}, 1);
         }),
         0, "relink 2 mode 1"},
        {kFeatureProgramConvert,
         [&] {
             return m.Hack_ProgramConvert({3, 4, 5});
         },
         7, "convert 3"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.heard);
        EXPECT_EQ(c.request(), c.result);
        const auto& requests = Feature(c.feature).requests;
        // The newest entry belongs to the row just run. The check for an empty list avoids calling
        // back() on it and turns a request that never arrived into an ordinary mismatch.
        EXPECT_EQ(requests.empty() ? "" : requests.back(), c.heard);
    }
    // Each feature heard its own requests only.
    for (EFeatureSpec feature : kFeatures) {
        // The expected count comes from the table: two for backup, four for replace, one each for
        // export and program conversion, none for bundle and bank. A request that also reached
        // another feature would raise that one's count.
        const auto heard = std::count_if(std::begin(cases), std::end(cases),
                                         [&](const SCase& c) { return c.feature == feature; });
        EXPECT_EQ(Feature(feature).requests.size(), static_cast<size_t>(heard)) << feature;
    }
}

TEST_F(ManagerFeatureRequestsTest, TheBankDialogsFilesAreCopiedOut) {
    ConnectWithFeatures();
    CLocalFileCollection out;
    // Before a choice has been made the feature's list is empty, and so is the copy.
    m_manager->GetFilesFromLatestUserDialog(out);
    EXPECT_EQ(out.GetCnt(), 0u);
    Feature(kFeatureBank).chosen = Files({Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP),
                                          Write("Pad.vsmp", Quarn::FileSystem::CFileType::s_kVSMP)});
    m_manager->GetFilesFromLatestUserDialog(out);
    EXPECT_EQ(Paths(out), Paths(Feature(kFeatureBank).chosen));
    // A copy: the feature keeps its own list.
    EXPECT_EQ(Feature(kFeatureBank).chosen.GetCnt(), 2u);
}

TEST_F(ManagerFeatureRequestsTest, TheBundleIsNamedAfterTheSoundTheBankOrTheGivenName) {
    constexpr uint32_t kNoBank = ManagerSampleModelTest::kNone;
    struct SCase {
        std::vector<SFileSpec> files;
        uint32_t bank;
        const char* name;
        const char* fileName;
    };
    // Without a bank, a single file is named after its sound, even when a name is given, and an
    // empty place such as 1/0/9 gives "(unknown sound)". Several files take the given name, or
    // "Bundle" if there is none. With a bank the given name wins even for one file. In "../up"
    // both dots and the slash each become an underscore, giving "___up".
    const SCase cases[] = {
        {{kHeld}, kNoBank, "", "Song.vbnd"},
        {{kHeld}, kNoBank, "Given", "Song.vbnd"},
        {{{1, 0, 9}}, kNoBank, "", "(unknown sound).vbnd"},
        {{kHeld, kOther}, kNoBank, "", "Bundle.vbnd"},
        {{kHeld, kOther}, kNoBank, "Live Set", "Live Set.vbnd"},
        {{kHeld}, 0, "Programs", "Programs.vbnd"},
        // A name never leads the dialog into another folder.
        {{kHeld}, 0, "../up", "___up.vbnd"},
    };
    ConnectWithFeatures();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Cleared for each row, so the comparison also proves that exactly one dialog was opened.
        m_dialogs.boxes.clear();
        m_manager->ShowBundleUploadDialog(c.files, c.bank, c.name);
        EXPECT_EQ(m_dialogs.boxes, (std::vector<std::string>{SaveDialog(c.fileName)}));
    }
    // Every dialog was cancelled.
    EXPECT_TRUE(Feature(kFeatureBundle).uploads.empty());
}

TEST_F(ManagerFeatureRequestsTest, TheChosenPathGoesToTheBundleFeature) {
    ConnectWithFeatures();
    // Makes the save-file dialog answer with this path; left unset, the dialog counts as
    // cancelled.
    m_dialogs.savePath = m_temp.GetDir() + "/Chosen.vbnd";
    m_manager->ShowBundleUploadDialog({kHeld, kOther}, 2, "Bank");
    // The path is given directly here, so no dialog is opened and the box count below stays at one
    // for both uploads.
    m_manager->Bundle_Upload({kHeld}, m_temp.GetDir() + "/Direct.vbnd", ManagerSampleModelTest::kNone);
    const std::string folder = m_temp.GetDir().ToStdString();
    EXPECT_EQ(Feature(kFeatureBundle).uploads,
              (std::vector<std::string>{"2 files to " + folder + "/Chosen.vbnd bank 2",
                                        "1 files to " + folder + "/Direct.vbnd bank -1"}));
    EXPECT_EQ(m_dialogs.boxes.size(), 1u);
}

TEST_F(ManagerFeatureRequestsTest, AnEmptyListOpensNoDialog) {
    ConnectWithFeatures();
    // A path is ready, so if a dialog were opened it would be accepted and an upload recorded.
    // Both checks below can therefore fail.
    m_dialogs.savePath = m_temp.GetDir() + "/Chosen.vbnd";
    m_manager->ShowBundleUploadDialog({}, ManagerSampleModelTest::kNone, "Bundle");
    EXPECT_TRUE(m_dialogs.boxes.empty());
    EXPECT_TRUE(Feature(kFeatureBundle).uploads.empty());
}

} // namespace
