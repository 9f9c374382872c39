#pragma once

// A protocol manager with the backup bit, connected to the simulated instrument as a model
// with a sample library and a program partition that both take part in backups; the
// program's boxes and choosers are answered from a script, the contents dialog by clicks.

#include "lib/filemanager/backup/Backup.h"
#include "lib/filemanager/backup/DlgBackupContents.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BackupTest {

using namespace ProtocolManagerTest;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CBackup;
using Quarn::FileManager::Feature::CDlgBackupContents;
using TestSupport::Sim::SModel;

inline constexpr uint32_t kSampLib = 0;
inline constexpr uint32_t kPrograms = 1;
inline constexpr uint16_t kKorvo3Id = 38;

// The file manager tests' model, both partitions backed up into ".vbk" archives.
class CBackupModel : public FileManagerTest::CTestModel {
public:
    CBackupModel() {
        caps = {kOwnFamilyId, 307, 12};
        backupExt = Quarn::FileSystem::CFileExtension("vbk");
        backupDesc = "Korvo 3 Backup";
        for (auto& [name, partition] : partitions)
            partition->isBackedUp = true;
    }
};

// Writes down the progress, and asks the test whether to cancel.
class CBackupProgress : public CRecordingProgress {
public:
    int32_t OnProgress(const SProgress& progress) override {
        CRecordingProgress::OnProgress(progress);
        percents.push_back(progress.m_percent);
        return cancel && cancel() ? 1 : 0;
    }

    std::vector<double> percents;
    std::function<bool()> cancel;
};

// One file of the instrument's memory, as a test compares memories.
struct SStored {
    std::string name;
    std::vector<uint8_t> data;
    bool operator==(const SStored&) const = default;
};
using CMemory = std::map<std::string, SStored>; // by "partition/bank/location"

class BackupTest : public ManagerSampleModelTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    // Five sounds in two banks (the second bank's name has a "/"), two programs.
    static SModel Instrument();
    static void AddSound(SModel& model, const SFileSpec& spec, const std::string& name, size_t size);
    static void AddProgram(SModel& model, uint32_t location, const std::string& name);
    // Connects the instrument with the backup bit and waits for the end of its start-up.
    void ConnectBackup(const SModel& model = Instrument());
    CBackup& Backup();
    // Runs the window program's event loop until the job has ended.
    bool WaitIdle();
    bool HeardStatus(const std::string& text) const { return m_app.Heard("label0 " + text); }
    std::vector<std::string> Statuses() const;
    // Backs up into the archive (a new one, or an update after the question) and waits.
    void RunBackup(const std::string& archive, bool update = false);
    // Clicks the button of the contents dialog as soon as it is shown.
    void AnswerContents(int button);
    // The archive's entry names, sorted.
    static std::vector<std::string> Entries(const std::string& archive);
    static std::string EntryText(const std::string& archive, const std::string& name);
    CMemory Memory();

    TestSupport::CScriptedDialogs m_script;
    TestSupport::CScratchDir m_scratch;
    CBackupProgress m_backupProgress;
    // The contents dialog's answer, and whether it was shown.
    int m_contentsAnswer = 0;
    int m_contentsShown = 0;
};

} // namespace BackupTest
