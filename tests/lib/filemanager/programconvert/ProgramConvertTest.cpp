// The instrument converting its outdated programs, through a protocol manager with the
// program-convert bit against the simulated instrument: which programs are sent, the
// question about programs that lost their sounds, and runs that end with nothing to do.
#include "lib/filemanager/programconvert/ProgramConvert.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/msgdlg.h>

namespace ProgramConvertTest {

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CProgramConvert;
namespace FT = Dufa::Protocol::FileTransfer;

constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;
constexpr uint32_t kProgramVersion = 200;

// The file manager tests' model whose programs are converted to version 2.00.
class CConvertModel : public FileManagerTest::CTestModel {
public:
    CConvertModel() {
        caps = {kOwnFamilyId, 307, 12};
        Quarn::Product::SPartition& samples = *Get("Samp Lib");
        Quarn::Product::SPartition& programs = *Get("Program");
        programs.AddDepAsym(samples, "");
        programs.programConvertVersion = kProgramVersion;
    }
};

FT::SDepSpec Dep(const char* name) {
    FT::SDepSpec dep;
    dep.partition = kSampLib;
    dep.status = 0;
    FT::SetName(dep.name, name);
    return dep;
}

class ProgramConvertTest : public FileManagerTest::FeatureManagerTest {
protected:
    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CConvertModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        Quarn::FileManager::Feature::RegisterProgramConvertFeature();
    }
    static void TearDownTestSuite() { Quarn::FileManager::Feature::FeatureMakers() = {}; }
    void TearDown() override { m_manager.reset(); }

    // A sound; programs: an old one whose sound is there, an old one whose sound is gone, a
    // current one and an old unreadable one.
    static SModel Instrument(bool withMissing) {
        SModel model = SampleModel();
        model.partitions[kPrograms].info.depsSupported = true;
        model.AddFile({kSampLib, 0, 0}, "Strings", std::vector<uint8_t>(100, 7)).type =
            Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        auto program = [&](uint32_t location, const char* name, uint32_t version, const char* sound) {
            TestSupport::Sim::SFile& file =
                model.AddFile({kPrograms, 0, location}, name, std::vector<uint8_t>(10, 7));
            file.version = version;
            file.deps = {Dep(sound)};
            return &file;
        };
        program(0, "Old", 100, "Strings");
        if (withMissing)
            program(1, "Lost", 150, "Gone");
        program(2, "Current", kProgramVersion, "Strings");
        program(3, "Broken", 100, "Strings")->status = FT::kFileStatusUnreadable;
        return model;
    }
    CProgramConvert& Feature() {
        return dynamic_cast<CProgramConvert&>(*m_manager->GetFeatureHandler().Get(kFeatureProgramConvert));
    }
    // Starts a run over the program partition and waits for its end.
    void Run() {
        ASSERT_EQ(Feature().Convert({kPrograms}), CProgramConvert::kStarted);
        ASSERT_TRUE(TestSupport::RunEventsUntil(
            [&] { return Feature().GetState() == CProgramConvert::kIdle && m_manager->IsIdle(); }));
    }
    size_t ConvertRequests() const {
        size_t count = 0;
        for (const auto& received : m_sim->Instrument().Received())
            count += received.messageId == FT::kReqFileConvert;
        return count;
    }
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const std::string& call : m_app.calls)
            if (call.rfind("label0 ", 0) == 0)
                statuses.push_back(call.substr(7));
        return statuses;
    }
    std::string LastStatus() const {
        const std::vector<std::string> statuses = Statuses();
        return statuses.empty() ? std::string() : statuses.back();
    }
    bool HeardStatus(const std::string& text) const {
        const std::vector<std::string> statuses = Statuses();
        return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
    }

    TestSupport::CScriptedDialogs m_script;
};

TEST_F(ProgramConvertTest, ConvertsEveryOutdatedIntactProgramAfterTheQuestionAboutLostSounds) {
    ConnectOnDisplay(Instrument(true), kFeatureProgramConvert);
    m_script.answers.push_back(wxYES);
    Run();
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(
        m_script.boxes[0].message,
        "1 of the programs to be converted cannot find their used pianos / samples. Since the old programs "
        "are based on location, this means that the piano / sample locations are empty.\n\nYou will have to "
        "relink the programs manually after the conversion by using the \"Relink\" command on the toolbar "
        "or menu.\n\nDo you wish to proceed with the conversion?");
    EXPECT_EQ(m_script.boxes[0].caption, "");
    EXPECT_EQ(m_script.boxes[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // "Old" and "Lost"; never the current or the unreadable program.
    EXPECT_EQ(ConvertRequests(), 2u);
    EXPECT_EQ(LastStatus(), "Conversion completed sucessfully.");
}

TEST_F(ProgramConvertTest, DecliningTheQuestionSendsNothing) {
    ConnectOnDisplay(Instrument(true), kFeatureProgramConvert);
    m_script.answers.push_back(wxNO);
    Run();
    EXPECT_EQ(ConvertRequests(), 0u);
    EXPECT_EQ(LastStatus(), "Conversion cancelled.");
}

TEST_F(ProgramConvertTest, RunWithNothingToConvertEndsAndLeavesTheFeatureFree) {
    SModel model = Instrument(false);
    model.File({kPrograms, 0, 0})->version = kProgramVersion;
    ConnectOnDisplay(model, kFeatureProgramConvert);
    Run();
    EXPECT_EQ(ConvertRequests(), 0u);
    EXPECT_TRUE(m_script.boxes.empty());
    EXPECT_EQ(LastStatus(), "Conversion completed sucessfully.");
    // The next job is taken.
    Run();
}

// A second run while one is under way is refused as busy and changes nothing.
TEST_F(ProgramConvertTest, RunUnderWayRefusesAnother) {
    ConnectOnDisplay(Instrument(false), kFeatureProgramConvert);
    ASSERT_EQ(Feature().Convert({kPrograms}), CProgramConvert::kStarted);
    EXPECT_EQ(LastStatus(), "Synchronizing...");
    EXPECT_EQ(Feature().Convert({kPrograms}), CProgramConvert::kBusy);
    EXPECT_EQ(Feature().GetState(), CProgramConvert::kSynchronizing);
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return Feature().GetState() == CProgramConvert::kIdle && m_manager->IsIdle(); }));
    EXPECT_TRUE(HeardStatus("Converting..."));
    EXPECT_EQ(LastStatus(), "Conversion completed sucessfully.");
    EXPECT_EQ(ConvertRequests(), 1u);
}

// A refresh the protocol manager refuses does not start the run.
TEST_F(ProgramConvertTest, RefusedSynchronisationStartsNothing) {
    ConnectOnDisplay(Instrument(false), kFeatureProgramConvert);
    // Another job is under way.
    ASSERT_EQ(m_manager->GetPartitionStatesAndFileListsAsync(), Quarn::FileManager::ICommand::kSuccess);
    EXPECT_EQ(Feature().Convert({kPrograms}), CProgramConvert::kSyncRefused);
    EXPECT_EQ(LastStatus(),
              "Unable to synchronize: " +
                  m_manager->GetCommandErrorString(Quarn::FileManager::ICommand::kNotReady).ToStdString());
    EXPECT_EQ(Feature().GetState(), CProgramConvert::kIdle);
    // The next run is taken.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
    Run();
    EXPECT_EQ(ConvertRequests(), 1u);
}

// A conversion the instrument fails ends the run with an error box; the feature is free
// for the next run.
TEST_F(ProgramConvertTest, FailedConversionEndsTheRunWithAnErrorBox) {
    ConnectOnDisplay(Instrument(false), kFeatureProgramConvert);
    m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, FT::kReqFileConvert,
                               SFault::Result(FT::kInternalError));
    Run();
    std::vector<std::string> boxes;
    for (const std::string& call : m_progress.calls)
        if (call.rfind("dialog ", 0) == 0)
            boxes.push_back(call.substr(7));
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(m_progress.calls);
    EXPECT_EQ(boxes[0].rfind("Conversion Failed: ", 0), 0u) << boxes[0];
    EXPECT_NE(LastStatus(), "Conversion completed sucessfully.");
    EXPECT_TRUE(m_progress.focus.empty());
    // The next run is taken.
    Run();
    EXPECT_EQ(ConvertRequests(), 2u);
    EXPECT_EQ(LastStatus(), "Conversion completed sucessfully.");
}

// The converted programs are shown selected when there are fewer than 20 of them.
TEST_F(ProgramConvertTest, ConvertedProgramsAreSelectedOnlyWhenFewerThanTwenty) {
    for (const uint32_t count : {19u, 20u}) {
        SCOPED_TRACE(count);
        m_manager.reset();
        m_app.calls.clear();
        m_progress.focus.clear();
        SModel model = SampleModel();
        model.partitions[kPrograms].info.depsSupported = true;
        for (uint32_t i = 0; i < count; ++i)
            model.AddFile({kPrograms, 0, i}, "Old " + std::to_string(i), std::vector<uint8_t>(10, 7))
                .version = 100;
        ConnectOnDisplay(model, kFeatureProgramConvert);
        Run();
        EXPECT_EQ(ConvertRequests(), count);
        EXPECT_EQ(LastStatus(), "Conversion completed sucessfully.");
        EXPECT_EQ(m_progress.last.m_percent, 100.0);
        if (count < 20) {
            ASSERT_EQ(m_progress.focus.size(), 1u);
            EXPECT_EQ(m_progress.focus[0].size(), count);
            EXPECT_EQ(m_progress.focus[0].front(), SFileSpec(kPrograms, 0, 0));
        } else {
            EXPECT_TRUE(m_progress.focus.empty());
        }
    }
}

// Only a conversion reported cancelled marks the run cancelled; a busy or failed report
// leaves it converting (failures end it through the error state).
TEST_F(ProgramConvertTest, OnlyACancelledConversionMarksTheRunCancelled) {
    using Quarn::FileManager::ICallback;
    const std::pair<ICallback::EResult, CProgramConvert::EState> table[] = {
        {ICallback::kCancelled, CProgramConvert::kCancelled},
        {ICallback::kBusyOrPartition, CProgramConvert::kConverting},
        {ICallback::kUnknownError, CProgramConvert::kConverting},
        {ICallback::kLocalFileError, CProgramConvert::kConverting},
    };
    for (const auto& [result, state] : table) {
        SCOPED_TRACE(result);
        m_manager.reset();
        m_app.calls.clear();
        ConnectOnDisplay(Instrument(false), kFeatureProgramConvert);
        // The conversion stays under way while the report is handed in.
        m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, FT::kReqFileConvert, SFault::NoReply());
        ASSERT_EQ(Feature().Convert({kPrograms}), CProgramConvert::kStarted);
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardStatus("Converting..."); }));
        ASSERT_EQ(Feature().GetState(), CProgramConvert::kConverting);
        Feature().OnCommandCompleted(ICallback::SCmdInfo(kPrograms, ICallback::kCmdConvert, result,
                                                         SFileSpec(kPrograms, 0, 0), "", ""));
        EXPECT_EQ(Feature().GetState(), state);
    }
}

TEST_F(ProgramConvertTest, AnEmptyListHasNothingToDo) {
    ConnectOnDisplay(Instrument(false), kFeatureProgramConvert);
    EXPECT_EQ(Feature().Convert({}), CProgramConvert::kNothingToDo);
    EXPECT_EQ(Feature().GetState(), CProgramConvert::kIdle);
}

} // namespace

} // namespace ProgramConvertTest
