// Bundle jobs that do not run straight through: a cancel while the archive is zipped or
// unpacked, and the instrument unplugged in the middle of an upload or a download. Each
// job ends with its own texts, leaves no half-written archive, and the feature takes the
// next job.
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"

#include "tests/support/GuiEnvironment.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace BundleTest {

namespace {

using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFileCollection;
using TestSupport::Sim::SFault;

// Writes down what the manager reports, and asks the test at each progress report whether
// the user cancels.
class CCancellingProgress : public CRecordingProgress {
public:
    int32_t OnProgress(const SProgress& progress) override {
        CRecordingProgress::OnProgress(progress);
        return cancel && cancel() ? 1 : 0;
    }

    std::function<bool()> cancel;
};

class BundleInterruptTest : public BundleFixture {
protected:
    void ConnectCancellable(const SModel& model) {
        m_cancelling.calls.clear();
        m_cancelling.cancel = nullptr;
        Connect(model, &m_cancelling);
    }
    std::string Bytes(const wxString& path) const {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The names in the scratch folder, where the archives are written.
    std::vector<std::string> ScratchFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_scratch.Path()))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The error dialogs shown, as "caption: text".
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> dialogs;
        for (const std::string& call : m_cancelling.calls)
            if (call.rfind("dialog ", 0) == 0)
                dialogs.push_back(call.substr(7));
        return dialogs;
    }
    std::string Statuses() const {
        std::string all;
        for (const std::string& call : m_app.calls)
            if (call.rfind("label0 ", 0) == 0)
                all += call.substr(7) + " | ";
        return all;
    }
    // The instrument back on the bus; the manager starts up again and makes the feature anew.
    void Replug() {
        m_app.calls.clear();
        m_sim->Instrument().Plug();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0"); }))
            << testing::PrintToString(m_app.calls);
        ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureBundle), nullptr);
        m_app.calls.clear();
    }
    void UnplugOnNext(unsigned int message, unsigned int skip) {
        m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, message, SFault::Unplug(), skip);
    }
    bool WaitClosed() {
        return TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); });
    }

    // An unplugged instrument ends the job once, in one box: with the disconnection, or with the
    // failed transfer that reached the device first (which of the two comes first is a race).
    void ExpectOneFailureOfTheLink(const std::string& caption) {
        const std::vector<std::string> boxes = Dialogs();
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        ASSERT_EQ(boxes[0].rfind(caption, 0), 0u) << boxes[0];
        const std::string reason = boxes[0].substr(caption.size());
        EXPECT_TRUE(reason == "Instrument disconnected." ||
                    reason.find("device not open") != std::string::npos)
            << reason;
        EXPECT_TRUE(HeardStatus(reason)) << Statuses();
    }

    CCancellingProgress m_cancelling;
};

// A cancel while the upload zips the bundle ends the job with the archive error; a new
// bundle is not there, an updated one is left as it was, and no temporary file stays
// beside it. A cancel while an update unpacks the old bundle ends the job before it
// starts. Each time the next upload runs through.
TEST_F(BundleInterruptTest, CancelledArchiveWorkOfAnUpload) {
    const wxString kept = MakeBundle("Kept.vbnd");
    const std::string before = Bytes(kept);
    const struct {
        const char* name;
        bool update;
        const char* cancelOn; // empty: at once
        int result;
        const char* status;
    } cases[] = {
        {"New.vbnd", false, "Creating program bundle...", CBundle::kSuccess,
         "Unable to create program bundle"},
        {"Kept.vbnd", true, "Creating program bundle...", CBundle::kSuccess,
         "Unable to create program bundle"},
        {"Kept.vbnd", true, "", CBundle::kCancel, "Bundle operation cancelled."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " " + row.status);
        ConnectCancellable(Instrument());
        m_script.boxes.clear();
        m_script.answers = {wxYES};
        const std::string cancelOn = row.cancelOn;
        m_cancelling.cancel = [this, cancelOn] { return cancelOn.empty() || HeardStatus(cancelOn); };
        const wxString archive = Uploaded(row.name);
        EXPECT_EQ(Bundle().Upload({kEvening, kNight}, CLocalFile::S_GetPtr(archive), 0), row.result);
        ASSERT_TRUE(WaitIdle());
        m_cancelling.cancel = nullptr;
        EXPECT_EQ(m_script.boxes.size(), row.update ? 1u : 0u);
        EXPECT_TRUE(HeardStatus(row.status)) << Statuses();
        // Only the failed zip is an error; a cancelled unpack ends quietly.
        EXPECT_EQ(Dialogs(),
                  row.result == CBundle::kSuccess
                      ? std::vector<std::string>{"Bundle Upload Failed: Unable to create program bundle"}
                      : std::vector<std::string>{});
        EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"Kept.vbnd"});
        EXPECT_EQ(Bytes(kept), before);

        // The feature takes the next job.
        m_app.calls.clear();
        m_script.answers = {wxYES};
        EXPECT_EQ(Bundle().Upload({kEvening}, CLocalFile::S_GetPtr(archive), 0), CBundle::kSuccess);
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << Statuses();
        EXPECT_EQ(ArchiveFiles(archive).size(), 5u) << testing::PrintToString(ArchiveFiles(archive));
        std::filesystem::remove(m_scratch / "New.vbnd");
        std::ofstream(kept.ToStdString(), std::ios::binary) << before;
    }
}

// A cancel while the download unpacks the bundle ends the job before the wizard shows and
// before anything reaches the instrument; the next download installs the bundle.
TEST_F(BundleInterruptTest, CancelledUnpackOfADownload) {
    const wxString archive = MakeBundle("Evening.vbnd");
    ConnectCancellable(EmptyInstrument());
    m_cancelling.cancel = [] { return true; };
    CLocalFileCollection files;
    const int result = DownloadBundle(archive, files);
    m_cancelling.cancel = nullptr;
    EXPECT_EQ(CBundle::S_GetResultString(result), "Cancel");
    EXPECT_TRUE(HeardStatus("Bundle operation cancelled.")) << Statuses();
    EXPECT_TRUE(Dialogs().empty()) << testing::PrintToString(Dialogs());
    EXPECT_EQ(files.GetCnt(), 0u);
    EXPECT_EQ(Bundle().GetState(), 0u);
    EXPECT_TRUE(m_sim->Instrument().Model().FileNames(kPrograms).empty());

    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kSuccess);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << Statuses();
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), 3u);
}

// The instrument unplugged while the upload reads its second file: the job ends once with
// the upload's error, no archive is written, and after the instrument is back the upload
// runs through.
TEST_F(BundleInterruptTest, DisconnectDuringAnUpload) {
    ConnectCancellable(Instrument());
    UnplugOnNext(FT::kReqFileRead, 1);
    const wxString archive = Uploaded("Cut.vbnd");
    EXPECT_EQ(Bundle().Upload({kEvening, kNight}, CLocalFile::S_GetPtr(archive), 0), CBundle::kSuccess);
    ASSERT_TRUE(WaitClosed());
    ExpectOneFailureOfTheLink("Bundle Upload Failed: ");
    EXPECT_FALSE(HeardStatus("Bundle uploaded successfully.")) << Statuses();
    EXPECT_TRUE(ScratchFiles().empty()) << testing::PrintToString(ScratchFiles());

    Replug();
    EXPECT_EQ(Bundle().Upload({kEvening, kNight}, CLocalFile::S_GetPtr(archive), 0), CBundle::kSuccess);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << Statuses();
    EXPECT_EQ(ArchiveFiles(archive).size(), 6u);
}

// The instrument unplugged while the download writes its second file: the job ends once
// with the download's error; after the instrument is back the bundle installs.
TEST_F(BundleInterruptTest, DisconnectDuringADownload) {
    const wxString archive = MakeBundle("Evening.vbnd");
    ConnectCancellable(EmptyInstrument());
    UnplugOnNext(FT::kReqFileWrite, 1);
    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kSuccess);
    ASSERT_TRUE(WaitClosed());
    ExpectOneFailureOfTheLink("Bundle Download Failed: ");
    EXPECT_FALSE(HeardStatus("Bundle downloaded successfully.")) << Statuses();
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), 0u);

    Replug();
    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    m_script.boxes.clear();
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kSuccess);
    for (const auto& box : m_script.boxes)
        ADD_FAILURE() << box.caption << ": " << box.message;
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << Statuses();
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), 3u);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib).size(), 2u)
        << testing::PrintToString(m_sim->Instrument().Model().FileNames(kSampLib));
}

} // namespace

} // namespace BundleTest
