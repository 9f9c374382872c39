#include "tests/lib/filemanager/backup/BackupFixture.h"

#include <wx/button.h>
#include <wx/timer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>

namespace BackupTest {

namespace {

// Polls for the shown contents dialog and clicks one of its buttons.
class CContentsClicker : public wxTimer {
public:
    CContentsClicker(int button, int& shown) : m_button(button), m_shown(shown) { Start(20); }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CDlgBackupContents*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            Stop();
            ++m_shown;
            auto* button = wxDynamicCast(dialog->FindWindow(m_button), wxButton);
            wxCommandEvent click(wxEVT_BUTTON, m_button);
            click.SetEventObject(button);
            button->GetEventHandler()->AddPendingEvent(click);
            return;
        }
    }

private:
    int m_button;
    int& m_shown;
};

std::unique_ptr<CContentsClicker> g_clicker;

} // namespace

void BackupTest::SetUpTestSuite() {
    ManagerSampleModelTest::SetUpTestSuite();
    Quarn::Product::g_product.RegisterFamily(
        kOwnFamilyId,
        {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
             model = std::make_unique<CBackupModel>();
             return Quarn::Product::kResultOk;
         },
         nullptr});
    Quarn::FileManager::Feature::RegisterBackupFeature();
}

void BackupTest::TearDownTestSuite() {
    Quarn::FileManager::Feature::FeatureMakers() = {};
}

void BackupTest::TearDown() {
    g_clicker.reset();
    m_manager.reset();
}

SModel BackupTest::Instrument() {
    SModel model = SampleModel();
    for (auto& partition : model.partitions)
        partition.info.flags[8] = true;
    model.partitions[kSampLib].banks[1].name = "Pads/Keys";
    AddSound(model, {kSampLib, 0, 0}, "Strings", 5000);
    AddSound(model, {kSampLib, 0, 3}, "Brass", 9000);
    AddSound(model, {kSampLib, 0, 7}, "Choir", 100);
    AddSound(model, {kSampLib, 1, 1}, "Warm Pad", 7000);
    AddSound(model, {kSampLib, 1, 2}, "Keys", 3000);
    AddProgram(model, 0, "Evening");
    AddProgram(model, 5, "Morning");
    return model;
}

void BackupTest::AddSound(SModel& model, const SFileSpec& spec, const std::string& name, size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(i * 7 + name.size());
    TestSupport::Sim::SFile& file = model.AddFile(spec, name, std::move(data));
    file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
    file.version = 200;
    file.date = 1600000000 + static_cast<uint32_t>(size);
}

void BackupTest::AddProgram(SModel& model, uint32_t location, const std::string& name) {
    TestSupport::Sim::SFile& file =
        model.AddFile({kPrograms, 0, location}, name, std::vector<uint8_t>(300, 9));
    file.type = FileManagerTest::kProgramType.GetType();
    file.version = 100;
}

void BackupTest::ConnectBackup(const SModel& model) {
    m_app.calls.clear();
    m_sim = std::make_unique<CSimBus>(model);
    m_sim->Instrument().Plug();
    const Quarn::USB::CDeviceSpec spec({kSupportedId, kOwnFamilyId, kKorvo3Id}, Dufa::USB::kInterfaceMain);
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
    };
    m_manager = std::make_unique<CManager>(
        spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, kFeatureBackup, m_app, m_backupProgress,
        Quarn::FileManager::SConfig(), makeFileManager, m_sim->MakeBackend());
    m_manager->SetDialogs(&m_dialogs);
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
    ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureBackup), nullptr);
    m_manager->SetWorkingDir(wxString::FromUTF8(m_scratch.Path().string()));
    m_app.calls.clear();
}

CBackup& BackupTest::Backup() {
    return dynamic_cast<CBackup&>(*m_manager->GetFeatureHandler().Get(kFeatureBackup));
}

bool BackupTest::WaitIdle() {
    return TestSupport::RunEventsUntil([&] {
        CFeatureHandler::CFeatureBase* feature = m_manager->GetFeatureHandler().Get(kFeatureBackup);
        return !feature || (Backup().GetJobState() == CBackup::kJobIdle && m_manager->IsIdle());
    });
}

std::vector<std::string> BackupTest::Statuses() const {
    std::vector<std::string> statuses;
    for (const std::string& call : m_app.calls)
        if (call.rfind("label0 ", 0) == 0)
            statuses.push_back(call.substr(7));
    return statuses;
}

void BackupTest::RunBackup(const std::string& archive, bool update) {
    m_script.files.push_back(wxArrayString(1, wxString::FromUTF8(m_scratch / archive)));
    if (update)
        m_script.answers.push_back(wxOK);
    ASSERT_EQ(Backup().Backup(), CBackup::kSuccess);
    ASSERT_TRUE(WaitIdle());
}

void BackupTest::AnswerContents(int button) {
    g_clicker = std::make_unique<CContentsClicker>(button, m_contentsShown);
}

std::vector<std::string> BackupTest::Entries(const std::string& archive) {
    std::vector<std::string> names;
    wxFFileInputStream raw(wxString::FromUTF8(archive));
    wxZipInputStream zip(raw);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        EXPECT_EQ(entry->GetMethod(), wxZIP_METHOD_STORE) << entry->GetName();
        names.push_back(entry->GetName(wxPATH_UNIX).utf8_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string BackupTest::EntryText(const std::string& archive, const std::string& name) {
    wxFFileInputStream raw(wxString::FromUTF8(archive));
    wxZipInputStream zip(raw);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        if (entry->GetName(wxPATH_UNIX).utf8_string() == name) {
            std::string text(static_cast<size_t>(entry->GetSize()), '\0');
            zip.Read(text.data(), text.size());
            return text;
        }
    return std::string();
}

CMemory BackupTest::Memory() {
    CMemory memory;
    const SModel& model = m_sim->Instrument().Model();
    for (size_t p = 0; p < model.partitions.size(); ++p)
        for (size_t b = 0; b < model.partitions[p].banks.size(); ++b)
            for (const auto& [location, file] : model.partitions[p].banks[b].files)
                memory[std::to_string(p) + "/" + std::to_string(b) + "/" + std::to_string(location)] = {
                    file.name, file.data};
    return memory;
}

} // namespace BackupTest
