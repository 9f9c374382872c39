/*
 * Builds the world the bundle tests run in: a simulated instrument with programs that depend on
 * sounds, a real manager connected to it, and archives in a scratch folder. A test calls Connect
 * with a model, starts a job through Bundle or DownloadBundle, then pumps events with WaitIdle
 * before it looks at statuses, archives or the instrument. The download wizard is modal, so a
 * timer-driven clicker answers it from inside the wizard's own event loop. Suite set-up changes
 * process-wide state (product family, feature makers, catalogue host), while each Connect replaces
 * the simulator and the manager.
 */
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"
#include "tests/support/Click.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/zip/Archive.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/button.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace BundleTest {

namespace {

// Returning false lets the work go on: packing and unpacking with it are both expected to end with
// result 0.
class CNoProgress : public Quarn::Zip::IZip {
public:
    bool OnProgress(double) override { return false; }
};

// The archive's scratch folder, filled with what the archive holds; the test's first
// archive goes to "unpacked1".
std::filesystem::path Unpacked(const TestSupport::CScratchDir& scratch, int number, const wxString& archive) {
    // A new number for each call keeps the files of an earlier unpack out of this listing.
    const std::filesystem::path folder = scratch.Path() / ("unpacked" + std::to_string(number));
    std::filesystem::create_directories(folder);
    CNoProgress progress;
    // EXPECT records a failed unpack but does not stop, so the folder is returned even when it is
    // only partly filled.
    EXPECT_EQ(Quarn::Zip::CArchive(archive, progress).UnZip(wxString::FromUTF8(folder.string())), 0u);
    return folder;
}

} // namespace

FT::SDepSpec Dep(uint32_t partition, const char* name) {
    FT::SDepSpec dep;
    dep.partition = partition;
    dep.status = 0;
    FT::SetName(dep.name, name);
    return dep;
}

// The timer repeats every 300 ms from construction on, so the clicker has to exist before the call
// that opens the modal wizard. The buttons are window ids; the look may be null.
CWizardClicker::CWizardClicker(std::vector<int> buttons,
                               std::function<void(CDlgBundleDownload&, size_t)> look)
    : m_buttons(std::move(buttons)), m_look(std::move(look)) {
    Start(300);
}

void CWizardClicker::Notify() {
    // A click waits in the event loop, where this timer fires again.
    if (m_busy || clicks >= m_buttons.size())
        return;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<CDlgBundleDownload*>(window);
        if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
            continue;
        // The look gets the index of the click about to happen, 0 for the first, and sees the
        // wizard before that click changes it.
        if (m_look)
            m_look(*dialog, clicks);
        m_busy = true;
        TestSupport::ClickAndWait(*dialog->FindWindow(m_buttons[clicks]));
        m_busy = false;
        ++clicks;
        // The click may have closed the wizard and changed the list of top-level windows, so the
        // loop must not go on to another element.
        return;
    }
}

namespace {

// The test model whose programs name the sounds they use.
class CBundleModel : public FileManagerTest::CTestModel {
public:
    CBundleModel() { partitions["Program"]->AddDepAsym(*partitions["Samp Lib"], "Sound"); }
};

} // namespace

void BundleFixture::SetUpTestSuite() {
    ManagerSampleModelTest::SetUpTestSuite();
    // The sound library the suggestions and the repairs ask has a catalogue server that
    // answers nothing.
    Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
    // A later registration for the same family takes the place of this one; BundleKorvo3Test
    // relies on that to put its own model in after this set-up.
    Quarn::Product::g_product.RegisterFamily(
        kOwnFamilyId,
        {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
             model = std::make_unique<CBundleModel>();
             return Quarn::Product::kResultOk;
         },
         nullptr});
    Quarn::FileManager::Feature::RegisterBundleFeature();
}

void BundleFixture::TearDownTestSuite() {
    // The makers are shared by the whole process; emptying them keeps the bundle feature out of
    // suites that run later.
    Quarn::FileManager::Feature::FeatureMakers() = {};
    // The sound library the suggestions asked stops its thread while the toolkit still runs.
    Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
    Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
}

// The order matters: the timer stops first, and the sound library lets go of the protocol manager
// before that manager is destroyed.
void BundleFixture::TearDown() {
    m_clicker.reset();
    Quarn::SoundLibrary::CSoundLibrary::S_Get().SetProtocolManager(nullptr);
    m_manager.reset();
}

SModel BundleFixture::EmptyInstrument() {
    SModel model = SampleModel();
    model.partitions[kPrograms].info.depsSupported = true;
    model.partitions[kPrograms].info.flags[5] = true;
    return model;
}

// Dependencies are stored by partition and name, not by location. Evening and Night bring in
// Layered, and through it Brass, so their bundle has three programs and two sounds; with one more
// file the archive lists 6. Evening alone gives 5.
SModel BundleFixture::Instrument() {
    SModel model = EmptyInstrument();
    const uint32_t sound = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
    const uint32_t program = FileManagerTest::kProgramType.GetType();
    for (const auto& [spec, name] : {std::pair(kStrings, "Strings"), std::pair(kBrass, "Brass")}) {
        SFile& file = model.AddFile(spec, name, std::vector<uint8_t>(5000, 7));
        file.type = sound;
        file.version = 100;
    }
    SFile& layered = model.AddFile(kLayered, "Layered", std::vector<uint8_t>(10, 3));
    layered.type = program;
    layered.version = 100;
    layered.deps = {Dep(kSampLib, "Brass")};
    SFile& evening = model.AddFile(kEvening, "Evening", std::vector<uint8_t>(10, 1));
    evening.type = program;
    evening.version = 100;
    evening.deps = {Dep(kSampLib, "Strings"), Dep(kPrograms, "Layered")};
    SFile& night = model.AddFile(kNight, "Night", std::vector<uint8_t>(10, 2));
    night.type = program;
    night.version = 100;
    night.deps = {Dep(kPrograms, "Layered")};
    return model;
}

void BundleFixture::Connect(const SModel& model, CRecordingProgress* progress) {
    // The old manager works on a backend made by the old simulator, so it must be gone before the
    // simulator is replaced below.
    m_clicker.reset();
    m_manager.reset();
    m_app.calls.clear();
    m_progress.calls.clear();
    // The whole file manager: the bundle asks the instrument for dependencies.
    m_sim = std::make_unique<CSimBus>(model);
    m_sim->Instrument().Plug();
    const Quarn::USB::CDeviceSpec spec({kOwnFamilyId}, Dufa::USB::kInterfaceMain);
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
    };
    m_manager = std::make_unique<CManager>(spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX,
                                           kFeatureBundle, m_app, progress ? *progress : m_progress, m_config,
                                           makeFileManager, m_sim->MakeBackend());
    m_manager->SetDialogs(&m_dialogs);
    // Waiting for either outcome lets a failed start end the wait at once; the next check then
    // shows the recorded calls.
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
    ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    m_app.calls.clear();
    ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureBundle), nullptr);
}

// Needs a Connect that succeeded, since the handler's result is dereferenced. Don't keep the
// reference across another Connect or a replug, because the feature is made anew.
CBundle& BundleFixture::Bundle() {
    return dynamic_cast<CBundle&>(*m_manager->GetFeatureHandler().Get(kFeatureBundle));
}

// Upload and Download can return success while the transfer is still running, so both the manager
// and the bundle have to come to rest. The feature is looked up again at each check.
bool BundleFixture::WaitIdle() {
    return TestSupport::RunEventsUntil([&] { return m_manager->IsIdle() && Bundle().GetState() == 0; });
}

std::vector<std::string> BundleFixture::ArchiveFiles(const wxString& archive) {
    const std::filesystem::path folder = Unpacked(m_scratch, ++m_unpacked, archive);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).string());
    // Directory iteration has no fixed order; sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// The name serves for both the archive and its source folder. The folder is not emptied first, so
// a second call with the same name would also pack the files of the first.
wxString BundleFixture::WriteArchive(const std::string& name, const std::string& meta,
                                     const std::vector<std::pair<std::string, std::string>>& files) {
    const std::filesystem::path folder = m_scratch.Path() / ("source-" + name);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // zipping starts.
    std::ofstream(folder / "meta.xml") << meta;
    for (const auto& [path, contents] : files) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path, std::ios::binary) << contents;
    }
    wxArrayString paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            paths.Add(wxString::FromUTF8(entry.path().string()));
    const wxString archive = wxString::FromUTF8(m_scratch / name);
    CNoProgress progress;
    EXPECT_EQ(Quarn::Zip::CArchive(archive, progress).Zip(paths, wxString::FromUTF8(folder.string())), 0u);
    return archive;
}

wxString BundleFixture::Uploaded(const std::string& name) {
    return wxString::FromUTF8(m_scratch / name);
}

// The manager stays connected to the full instrument afterwards; a test that installs the bundle
// elsewhere calls Connect again first.
wxString BundleFixture::MakeBundle(const std::string& name) {
    Connect(Instrument());
    const wxString archive = Uploaded(name);
    EXPECT_EQ(Bundle().Upload({kEvening, kNight}, Quarn::FileManager::CLocalFile::S_GetPtr(archive), 0), 0);
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle uploaded successfully."));
    return archive;
}

// Earlier calls are dropped so that a status heard afterwards belongs to this download. A recorder
// passed to Connect is not cleared here. Set m_clicker before calling whenever the wizard will
// show.
int BundleFixture::DownloadBundle(const wxString& archive, Quarn::FileManager::CLocalFileCollection& files) {
    m_app.calls.clear();
    m_progress.calls.clear();
    return Bundle().Download(Quarn::FileManager::CLocalFile::S_GetPtr(archive),
                             SFileSpec(kPrograms, kNone, kNone), files);
}

} // namespace BundleTest
