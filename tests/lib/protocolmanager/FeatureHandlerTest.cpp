// The feature handler: objects made through the feature table, the working feature,
// requests, error fan-out, relayed reports and the backup configuration.
#include "lib/protocolmanager/FeatureHandler.h"

#include "lib/product/ProductBase.h"
#include "tests/lib/protocolmanager/MockCommand.h"
#include "tests/lib/protocolmanager/QuietFeature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CMockCommand;
using Quarn::FileManager::Feature::CFeatureBase;
using Quarn::FileManager::Feature::FeatureMakers;
using Quarn::FileManager::Feature::SFeatureArgs;
using testing::NiceMock;
using testing::Return;

using Log = std::vector<std::string>;

// A feature that writes down what it hears into a shared log and answers the bank
// download in add mode.
class CTestFeature : public ProtocolManagerTest::CQuietFeature, public Quarn::FileManager::Feature::IBank {
public:
    // The log is kept by reference, so it must outlive the feature; that lets several features and
    // the owner write into one list, whose order the tests compare.
    CTestFeature(const SFeatureArgs& args, std::string name, Log& log)
        : CQuietFeature(args), name(std::move(name)), log(log) {}

    // Declaring this overload hides the others of the same name in the base class, which is why
    // they are brought back right after it.
    void OnState(uint32_t, EState state, const wxString& text) override {
        log.push_back(name + " state " + std::to_string(state) + " " + text.ToStdString());
    }
    using CFeatureBase::OnState;
    void OnReady() override { log.push_back(name + " ready"); }
    void OnBusy() override { log.push_back(name + " busy"); }
    void OnClose() override { log.push_back(name + " close"); }
    void OnError(const wxString& text) override { log.push_back(name + " error " + text.ToStdString()); }

    // Only the return value matters: the handler turns this 1 into the true that the request test
    // expects.
    int Download(const Quarn::FileManager::CLocalFileCollection&,
                 const Quarn::FileManager::SFileSpec&) override {
        return 1;
    }
    uint32_t GetDestination() const override { return 5; }
    const Quarn::FileManager::CLocalFileCollection& GetFileList() const override { return files; }

    // Opens up the base class's reference so a test can check that reports go to the handler.
    Quarn::FileManager::Feature::IFeature& Owner() { return m_owner; }

    std::string name;
    Log& log;
    Quarn::FileManager::CLocalFileCollection files;
};

// Writes into the same log as the features. On start and completion it adds " (working)" if the
// handler has its flag set at that moment, which makes the order of flag and report visible.
class COwner : public IFeatureHandler {
public:
    explicit COwner(Log& log) : log(log) {}
    void FeatureHandler_OnStarted(EFeatureSpec feature) override {
        log.push_back("started " + std::to_string(feature) + Working());
    }
    void FeatureHandler_OnCompleted(EFeatureSpec feature) override {
        log.push_back("completed " + std::to_string(feature) + Working());
    }
    void FeatureHandler_SetStatusLabel(const wxString& text) override {
        log.push_back("label " + text.ToStdString());
    }
    void FeatureHandler_ShowErrorDialog(const wxString& text, const wxString& title) override {
        log.push_back("dialog " + text.ToStdString() + " / " + title.ToStdString());
    }
    void FeatureHandler_CancelEnable(bool enable) override {
        log.push_back("cancel " + std::to_string(enable));
    }
    void FeatureHandler_SetFocus(const std::vector<Quarn::FileManager::SFileSpec>& files) override {
        log.push_back("focus " + std::to_string(files.size()));
    }
    // The result travels back through the handler to the feature that reported, so true here is
    // what the relay test expects.
    bool FeatureHandler_SetProgress(const Quarn::FileManager::ICallback::SInfo& info) override {
        log.push_back("progress " + std::to_string(static_cast<int>(info.percentQueue)));
        return true;
    }

    // Null until a handler has been made, and the suffix is left out as long as it is.
    CFeatureHandler* handler = nullptr;
    Log& log;

private:
    std::string Working() const { return handler && handler->IsWorking() ? " (working)" : ""; }
};

class FeatureHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        // Fills slots 1 to 6, which belong to the bits 2 to 64, and names each feature after its
        // bit: slot 2 makes "f4". The slot is captured by value because the loop goes on changing
        // it.
        for (uint32_t slot = 1; slot < 7; ++slot)
            FeatureMakers()[slot] = [this, slot](const SFeatureArgs& args) {
                return std::make_unique<CTestFeature>(args, "f" + std::to_string(1u << slot), log);
            };
    }
    // The table outlives the fixture and its makers hold a pointer to it, so they are removed
    // before the fixture goes away.
    void TearDown() override { FeatureMakers() = {}; }

    // Makes the handler only. The objects come with Create, which each test calls itself so that
    // it can also look at the state before.
    std::unique_ptr<CFeatureHandler> Make(CFeatureSpec features) {
        auto handler = std::make_unique<CFeatureHandler>(features, owner);
        owner.handler = handler.get();
        return handler;
    }
    CTestFeature* Feature(CFeatureHandler& handler, EFeatureSpec bit) {
        // The cast is unchecked and holds only because the fixture's makers put nothing but test
        // features into the table.
        return static_cast<CTestFeature*>(handler.Get(bit));
    }

    Log log;
    COwner owner{log};
    NiceMock<CMockCommand> manager;
};

TEST_F(FeatureHandlerTest, WithoutFeaturesNothingIsMadeAndNothingWorks) {
    auto handler = Make(0);
    handler->Create(manager);
    // Doubling the bit visits 2, 4, 8, 16, 32 and 64, the six slots that have a maker.
    for (uint32_t bit = 2; bit <= 64; bit <<= 1)
        EXPECT_EQ(handler->Get(static_cast<EFeatureSpec>(bit)), nullptr);
    EXPECT_FALSE(handler->IsWorking());
    EXPECT_EQ(handler->GetWorking(), nullptr);
    handler->OnError("lost");
    handler->OnClose();
    EXPECT_TRUE(log.empty());
}

TEST_F(FeatureHandlerTest, EnabledBitsMakeTheirObjectsThroughTheTable) {
    auto handler = Make(kFeatureBundle | kFeatureExport);
    handler->Create(manager);
    EXPECT_EQ(Feature(*handler, kFeatureBundle)->name, "f4");
    EXPECT_EQ(Feature(*handler, kFeatureExport)->name, "f16");
    EXPECT_EQ(handler->Get(kFeatureBackup), nullptr);
    // The lookup also works backwards: given an object it answers the bit of its slot, 16 for the
    // export slot 4.
    EXPECT_EQ(handler->Get(Feature(*handler, kFeatureExport)), 16u);
    // The feature reports to the handler.
    EXPECT_EQ(&Feature(*handler, kFeatureBundle)->Owner(), handler.get());
}

TEST_F(FeatureHandlerTest, AnEnabledBitWithoutMakerStaysEmptyAndFailsVerification) {
    // Bit 16 belongs to slot 4. The maker has to go before Create, which is when the table is
    // read.
    FeatureMakers()[4] = nullptr; // export
    auto handler = Make(kFeatureExport);
    handler->Create(manager);
    EXPECT_EQ(handler->Get(kFeatureExport), nullptr);
    EXPECT_FALSE(handler->Verify(kFeatureExport));
}

TEST_F(FeatureHandlerTest, VerifyAndIsEnabled) {
    auto handler = Make(kFeatureBackup | kFeatureBundle);
    EXPECT_TRUE(handler->Verify(kFeatureExport));  // not enabled
    EXPECT_FALSE(handler->Verify(kFeatureBackup)); // enabled, not made yet
    // Neither 3 nor 0 is a single feature bit, so there is no slot to verify and the answer is
    // false.
    EXPECT_FALSE(handler->Verify(3));
    EXPECT_FALSE(handler->Verify(kFeatureNone));
    handler->Create(manager);
    EXPECT_TRUE(handler->Verify(kFeatureBackup));
    // Here several bits may be asked about at once, and all of them must be enabled: 6 is 2 + 4
    // and passes, 10 is 2 + 8 and fails because 8 is not enabled.
    EXPECT_TRUE(handler->IsEnabled(static_cast<EFeatureSpec>(6)));
    EXPECT_FALSE(handler->IsEnabled(static_cast<EFeatureSpec>(10)));
    EXPECT_FALSE(Make(kFeatureBackup)->IsEnabled(static_cast<EFeatureSpec>(6)));
}

TEST_F(FeatureHandlerTest, GetAnswersSevenForAnObjectItDoesNotHold) {
    auto handler = Make(kFeatureBackup);
    handler->Create(manager);
    // It is made with the same manager and handler but never put into a slot, so knowing the
    // handler is not enough to be held by it.
    CTestFeature stranger({manager, *handler}, "stranger", log);
    EXPECT_EQ(handler->Get(&stranger), CFeatureHandler::kNotHeld);
    // Bit 128 lies beyond the last slot used here. Both lookups must turn it down quietly instead
    // of reading past the features.
    EXPECT_EQ(handler->Get(static_cast<EFeatureSpec>(128)), nullptr);
    EXPECT_FALSE(handler->IsWorking(static_cast<EFeatureSpec>(128)));
}

TEST_F(FeatureHandlerTest, StartTellsTheOwnerFirstAndCompletionClearsTheFlagFirst) {
    auto handler = Make(kFeatureBackup | kFeatureReplace);
    handler->Create(manager);
    CTestFeature* replace = Feature(*handler, kFeatureReplace);
    handler->Feature_OnStarted(replace);
    EXPECT_TRUE(handler->IsWorking(kFeatureReplace));
    EXPECT_EQ(handler->GetWorking(), replace);
    handler->Feature_OnCompleted(replace);
    EXPECT_FALSE(handler->IsWorking());
    // Neither entry has the " (working)" suffix: at the start the owner is told before the flag is
    // set, at completion after it has been cleared. Swapping either order in the handler would add
    // the suffix.
    EXPECT_EQ(log, (Log{"started 8", "completed 8"}));
}

TEST_F(FeatureHandlerTest, TheLowestWorkingSlotIsTheWorkingFeatureAndEveryWorkingOneHearsErrors) {
    auto handler = Make(kFeatureBackup | kFeatureBundle | kFeatureExport);
    handler->Create(manager);
    // Export is marked first, yet bundle is answered below: the lowest slot decides, not the order
    // of starting.
    handler->SetWorking(kFeatureExport, true);
    handler->SetWorking(kFeatureBundle, true);
    EXPECT_EQ(handler->GetWorking(), handler->Get(kFeatureBundle));
    handler->OnError("Unable to delete: x");
    EXPECT_EQ(log, (Log{"f4 error Unable to delete: x", "f16 error Unable to delete: x"}));
    log.clear();
    // Closing is heard by one feature only, the working one of the lowest slot, unlike the error,
    // which reached both. Afterwards the objects are gone and no flag is left set, so a pointer
    // fetched earlier must not be used any more.
    handler->OnClose();
    EXPECT_EQ(log, (Log{"f4 close"}));
    EXPECT_EQ(handler->Get(kFeatureBundle), nullptr);
    EXPECT_FALSE(handler->IsWorking());
}

TEST_F(FeatureHandlerTest, ReportsAreRelayedToTheOwner) {
    auto handler = Make(kFeatureExport);
    handler->Create(manager);
    CFeatureBase* feature = handler->Get(kFeatureExport);
    Quarn::FileManager::ICallback::SInfo info;
    info.percentQueue = 42.0;
    handler->Feature_SetStatusLabel(feature, "Exporting");
    // The two strings keep their order on the way, the first as the text and the second as the
    // title.
    handler->Feature_ShowErrorDialog(feature, "first", "second");
    handler->Feature_CancelEnable(feature, true);
    handler->Feature_SetFocus(feature, {{1, 2, 3}, {1, 2, 4}});
    EXPECT_TRUE(handler->Feature_SetProgress(feature, info));
    EXPECT_EQ(log, (Log{"label Exporting", "dialog first / second", "cancel 1", "focus 2", "progress 42"}));
}

TEST_F(FeatureHandlerTest, RequestsReachTheFeatureOfTheirSlotOnly) {
    auto handler = Make(kFeatureBank);
    // With the bit enabled but no object in the slot, a request is answered as a failure: false
    // for the download and -1 for the backup.
    EXPECT_FALSE(handler->Bank_Download({}, {0, 0, 0})); // no object yet
    EXPECT_EQ(handler->Backup(), -1);
    handler->Create(manager);
    // The same request succeeds once the object exists, and the destination 5 comes from the
    // feature itself, not from the handler.
    EXPECT_TRUE(handler->Bank_Download({}, {0, 0, 0}));
    EXPECT_EQ(handler->Bank_GetDestination(), 5u);
}

TEST(BackupNameTest, IsTheWordTheDateAndTheExtension) {
    // Day and month are padded to two digits with the year in front, so the names sort by date.
    EXPECT_EQ(CFeatureHandler::MakeBackupFileName(wxDateTime(5, wxDateTime::Mar, 2024),
                                                  Quarn::FileSystem::CFileExtension("vbackup")),
              "Backup 2024-03-05.vbackup");
}

// A model whose partitions 0 and 2 are taken by the backup.
class CBackupModel : public Quarn::Product::CProductBase {
public:
    CBackupModel() : CProductBase("Korvo 3", {}) {
        backupExt = Quarn::FileSystem::CFileExtension("vbackup");
        backupDesc = "Korvo 3 Backup";
        for (int i = 0; i < 3; ++i) {
            m_partitions[i] = std::make_unique<Quarn::Product::SPartition>(Quarn::Product::kPartitionSampLib,
                                                                           "P" + std::to_string(i), "sound");
            // Partition 1 is the one left out, so the result has a gap and must keep the real
            // numbers 0 and 2 instead of counting up.
            m_partitions[i]->isBackedUp = i != 1;
        }
    }
    // The model keeps ownership, so the pointer is good only while the model lives. An index from
    // 3 on answers null, which marks the end of the partitions.
    const Quarn::Product::SPartition* GetPartition(uint32_t index) const override {
        return index < 3 ? m_partitions[index].get() : nullptr;
    }

private:
    std::unique_ptr<Quarn::Product::SPartition> m_partitions[3];
};

TEST(BackupConfigTest, TakesTheRegisteredPartitionsWithHowTheirFilesAreMatched) {
    // The configuration is built by a static function from a manager, a model and a date, so no
    // handler and no feature table are needed.
    NiceMock<CMockCommand> manager;
    Quarn::FileManager::CPartition partitions[3];
    partitions[0].GetProps().flag8 = true; // separate files with unique names: by file
    partitions[2].GetProps().flag8 = true;
    partitions[2].GetProps().flags[7] = true; // names may repeat: as a whole
    ON_CALL(manager, GetWorkingDir()).WillByDefault(Return(wxString("/home/user/sounds")));
    ON_CALL(manager, GetPartitionCnt()).WillByDefault(Return(3));
    // Hands out pointers into the local array, so the flags set above are what the function reads.
    ON_CALL(manager, GetPartitionConst).WillByDefault([&](uint32_t i) { return &partitions[i]; });
    const CBackupModel model;
    const auto config =
        CFeatureHandler::MakeBackupConfig(manager, model, wxDateTime(31, wxDateTime::Dec, 2026));
    EXPECT_EQ(config.folder, "/home/user/sounds");
    EXPECT_EQ(config.ext.GetString(), "vbackup");
    EXPECT_EQ(config.desc, "Korvo 3 Backup");
    EXPECT_EQ(config.defaultFileName, "Backup 2026-12-31.vbackup");
    using SReg = Quarn::FileManager::Feature::SBackupConfig::SRegPartition;
    using Quarn::FileManager::Feature::SBackupConfig;
    // Partition 0 has only flag8 and is matched by file. Partition 2 has the repeat flag as well,
    // which outweighs it and makes the partition count as a whole. Partition 1 does not appear
    // because the model does not back it up.
    EXPECT_EQ(config.partitions,
              (std::vector<SReg>{{0, SBackupConfig::kModeByFile}, {2, SBackupConfig::kModeWholePartition}}));
}

} // namespace
