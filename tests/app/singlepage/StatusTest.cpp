// The status machine of the single page: application states, connection, readiness and
// project inputs in, the status line's state, text, progress and changes flag out; the
// delayed return to idle on the toolkit's timers; the sample on the simulated instrument
// compared with the project's checksum.
#include "app/singlepage/Status.h"

#include "Src/Framework/Progress.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"
#include "app/project/Sync.h"
#include "tests/app/singlepage/StatusForwarder.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/EventLoop.h"

#include <string>
#include <utility>

namespace {

using Status::CStatus;
// Stands for "no checksum": the file "Viola" carries it, and a project's m_crc takes it once the
// project is edited.
constexpr uint32_t kNoCRC = 0xFFFFFFFF;
// Default of State(): the state comes without a progress value.
constexpr int kNo = CEventAppState::s_kNoProgress;

// The project manager's part: the owner of the current project.
class COwner : public Project::IProjectOwner {
public:
    // Registers itself for as long as it lives. It holds only a reference, so the tests declare it
    // after the project and it is destroyed first.
    explicit COwner(Project::CProject& project) : m_project(project) { S_Register(this); }
    ~COwner() override { S_Register(nullptr); }
    Project::CProject* GetProject() override { return &m_project; }
    void SetProject(const Project::CProject&) override {}

private:
    Project::CProject& m_project;
};

// Drives a CStatus the way the page does: State() and Report() go to the global progress, whose
// events the forwarder passes on, while project and instrument inputs are set on the status
// directly. Members are public because the step tables hold lambdas that reach them through a
// StatusTest reference.
class StatusTest : public ProtocolManagerTest::ManagerSampleModelTest {
public:
    // Index of the sample library among the model's partitions, and the first number in the
    // address of its files.
    static constexpr uint32_t kSampLib = 0;

    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        // The status machine's timer needs the toolkit before the fixture is made.
        TestSupport::EnsureToolkit();
    }
    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        Progress::CProgress::S_Init();
        progress = Progress::CProgress::S_Get();
        // The forwarder was made with the fixture's members, before SetUp(), so it can be attached
        // here.
        progress->AddEvtHandler(true, &forwarder);
    }
    // Runs before the members are destroyed, while the forwarder still exists.
    void TearDown() override { progress->AddEvtHandler(false, nullptr); }

    // Tests read Shown() right after this call, so they rely on the event reaching the status
    // machine before it returns.
    void State(EAppState state, const wxString& msg = Progress::kNoMsg, int value = kNo) {
        progress->SetAppState(state, msg, value);
    }
    void Report(int value) { progress->SetProgress(value); }
    // "state|text|progress|changes"
    std::string Shown() const {
        // In the expected strings the first number is 0 after a close, 1 at idle, 2 when work is
        // complete, 3 for a failure, 4 while work runs, 5 after a cancel and 6 for a refusal.
        const Status::SStatus s = status.GetStatus();
        return std::to_string(s.m_state) + "|" + s.m_msg.utf8_string() + "|" + std::to_string(s.m_progress) +
               "|" + (s.m_changes ? "changes" : "-");
    }
    // The instrument with "Cello" (checksum 0x1234) and "Viola" (none) in its sample library.
    void ConnectInstrument(uint32_t freeBlocks = 1000, uint32_t deletedBlocks = 0) {
        ProtocolManagerTest::SModel model = SampleModel();
        model.partitions[kSampLib].info.crcValid = true;
        model.partitions[kSampLib].freeBlocks = freeBlocks;
        model.partitions[kSampLib].deletedBlocks = deletedBlocks;
        model.AddFile({kSampLib, 0, 0}, "Cello", std::vector<uint8_t>(100, 1)).crc = 0x1234;
        model.AddFile({kSampLib, 0, 1}, "Viola", std::vector<uint8_t>(100, 1)).crc = kNoCRC;
        // The model has to be complete before this call, since the manager handed to the status
        // below is the one connected to it.
        ConnectSampleModel(model);
        Status::CScopedResolve bracket(status);
        status.SetFileManager(m_manager.get());
        // Connected but not ready: the status shows that it is synchronizing until a test sets
        // this to true. The bracket makes both inputs resolve as one.
        status.SetFileManagerReady(false);
    }

    // Must stay above the forwarder, which is initialized with a reference to it.
    CStatus status;
    TestSupport::CStatusForwarder forwarder{status};
    Progress::CProgress* progress = nullptr;
};

TEST_F(StatusTest, TheConnectPromptShowsOnTheFirstIdleAfterAnOpenOnly) {
    State(kAppStateProjectOpened);
    // Opening is no lasting state: the machine has already moved on to idle when the call returns.
    EXPECT_EQ(progress->GetAppState(), kAppStateIdle);
    EXPECT_EQ(Shown(), "1|No Audio Files Imported|100|-");
    status.SetProjectFocusValid(true);
    EXPECT_EQ(Shown(), "1|Please Connect Your Instrument|100|-");
    // The prompt was used up by the resolution before, so this one, caused only by the new name,
    // gives the welcome text. Opening again below brings the prompt back.
    status.SetSampleName("Cello");
    EXPECT_EQ(Shown(), "1|Welcome to Vesk Sample Editor|100|-");
    State(kAppStateProjectOpened);
    EXPECT_EQ(Shown(), "1|Please Connect Your Instrument|100|-");
}

TEST_F(StatusTest, InputsChangedInsideABracketResolveOnce) {
    State(kAppStateProjectOpened);
    {
        Status::CScopedResolve outer(status);
        // An inner pair within the outer bracket: its Post() must not resolve, as the unchanged
        // text below shows.
        status.Pre();
        EXPECT_TRUE(status.SetProjectFocusValid(true));
        EXPECT_TRUE(status.SetSampleName("Cello"));
        // A setter returns true only when it changes the value, and the same name a second time
        // changes nothing.
        EXPECT_FALSE(status.SetSampleName("Cello"));
        status.Post();
        EXPECT_EQ(Shown(), "1|No Audio Files Imported|100|-");
    }
    // Resolved once: the prompt is shown, not yet the welcome that a second resolution gives.
    EXPECT_EQ(Shown(), "1|Please Connect Your Instrument|100|-");
}

TEST_F(StatusTest, StatesTextsAndProgressWithoutAnInstrument) {
    struct SStep {
        std::function<void(StatusTest&)> input;
        const char* shown;
    };
    // The steps build on each other and can't be reordered. "Buffering..." never shows, because
    // running work has fixed texts; the saved flag turns "Generated" into "Saved" and the next
    // "Generating..." into "Saving...". An error or a cancel leaves the bar where the work
    // stopped, here at 30, and idle fills it to 100. Without an instrument a report is shown as it
    // is, so 40 stays 40.
    const SStep steps[] = {
        {[](StatusTest& t) { t.State(kAppStateProjectOpened); }, "1|No Audio Files Imported|100|-"},
        {[](StatusTest& t) { t.status.SetProjectFocusValid(true); },
         "1|Please Connect Your Instrument|100|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Generating...|0|-"},
        {[](StatusTest& t) { t.Report(40); }, "4|Generating...|40|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerateComplete, "Generate completed."); },
         "2|Generated|100|-"},
        {[](StatusTest& t) { t.status.SetProjectSaved(true); }, "2|Saved|100|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Saving...|0|-"},
        {[](StatusTest& t) { t.Report(30); }, "4|Saving...|30|-"},
        {[](StatusTest& t) { t.State(kAppStateError, "No Zones Enabled"); }, "3|No Zones Enabled|30|-"},
        {[](StatusTest& t) { t.State(kAppStateCancel); }, "5|Cancelled By User|30|-"},
        {[](StatusTest& t) { t.State(kAppStateIdle); }, "1|Welcome to Vesk Sample Editor|100|-"},
        {[](StatusTest& t) { t.status.SetProjectChanged(true); }, "1|Unsaved Changes|100|changes"},
        {[](StatusTest& t) { t.State(kAppStateProjectClosed); }, "0||0|-"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].input(*this);
        EXPECT_EQ(Shown(), steps[i].shown) << "step " << i;
    }
}

// With no instrument to transfer to, completion ends the work, and a timer brings the application
// state back to idle.
TEST_F(StatusTest, AGenerationWithoutAnInstrumentReturnsToIdleFiftyMillisecondsLater) {
    State(kAppStateProjectOpened);
    status.SetProjectFocusValid(true);
    State(kAppStateGenerating, "Buffering...", 0);
    State(kAppStateGenerateComplete, "Generate completed.");
    EXPECT_EQ(Shown(), "2|Generated|100|-");
    EXPECT_TRUE(status.GetAppStateChanger().IsPending());
    // The timer fires only while an event loop runs, so the test has to run one and not just wait.
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return progress->GetAppState() == kAppStateIdle; }));
    // Idle alone does not replace the text: the result of the generation stays readable after the
    // return.
    EXPECT_EQ(Shown(), "2|Generated|100|-");

    // Any new state drops a pending return.
    State(kAppStateGenerateComplete, "Generate completed.");
    State(kAppStateError, "Download error");
    EXPECT_FALSE(status.GetAppStateChanger().IsPending());
}

// A failure stays told by its own text, whether it came with the state or just after it: the
// labels of what the user does next (a close that asks and does not go on) are no failure.
TEST_F(StatusTest, AFailureShowsItsOwnTextNotTheLabelsThatFollowIt) {
    State(kAppStateProjectOpened);
    status.SetProjectFocusValid(true);
    struct SStep {
        std::function<void(StatusTest&)> input;
        const char* shown;
    };
    // Two ways for a failure to get its text: with the state, or from the first label after a
    // state without one. In both, later labels are ignored until a new state comes. The last step
    // shows that a failure straight after idle has an empty bar, although idle itself showed 100.
    const SStep steps[] = {
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Generating...|0|-"},
        {[](StatusTest& t) { t.State(kAppStateError, "Generate failed: Unable to open /m/Harp.vsmp4"); },
         "3|Generate failed: Unable to open /m/Harp.vsmp4|0|-"},
        {[](StatusTest& t) { t.progress->SetLabel("Project close failed."); },
         "3|Generate failed: Unable to open /m/Harp.vsmp4|0|-"},
        {[](StatusTest& t) { t.progress->SetLabel("Project close cancelled."); },
         "3|Generate failed: Unable to open /m/Harp.vsmp4|0|-"},
        // A state without a text is told by the first label after it.
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Generating...|0|-"},
        {[](StatusTest& t) {
             // Both calls form one step, since the line is to be checked only once the label has
             // given the failure its text.
             t.State(kAppStateError);
             t.progress->SetLabel("Generate failed: Out of memory");
         },
         "3|Generate failed: Out of memory|0|-"},
        {[](StatusTest& t) { t.progress->SetLabel("Project close failed."); },
         "3|Generate failed: Out of memory|0|-"},
        {[](StatusTest& t) { t.State(kAppStateIdle); }, "1|Welcome to Vesk Sample Editor|100|-"},
        {[](StatusTest& t) { t.State(kAppStateError, "Download error"); }, "3|Download error|0|-"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].input(*this);
        EXPECT_EQ(Shown(), steps[i].shown) << "step " << i;
    }
}

TEST_F(StatusTest, TheSampleOnTheInstrumentIsComparedWithTheProjectsChecksum) {
    ConnectInstrument();
    EXPECT_TRUE(status.IsConnected());
    // The application is idle, but the file manager is not ready, so nothing can be said about the
    // sample yet.
    State(kAppStateIdle);
    EXPECT_EQ(Shown(), "1|Synchronizing...|0|-");
    EXPECT_EQ(status.GetSampleFileState(), CStatus::kUnknown);

    struct SCase {
        const char* name;
        uint32_t crc;
        CStatus::ESampleFile state;
        const char* shown;
    };
    // The instrument holds "Cello" with 0x1234, so 0x9999 is another version of the same name and
    // "Absent" is not found at all. Each mismatch raises the changes flag, as there is something
    // to transfer.
    const SCase cases[] = {
        {"Cello", 0x1234, CStatus::kCurrent, "2|Vesk Synchronized|100|-"},
        {"Cello", 0x9999, CStatus::kOtherVersion, "1|Sample Instrument Not Transferred|100|changes"},
        {"Absent", 0x1234, CStatus::kAbsent, "1|Sample Instrument Not Transferred|100|changes"},
        // A model that takes first-generation files: a file without checksum counts as current.
        {"Viola", 0x5555, CStatus::kCurrent, "2|Vesk Synchronized|100|-"},
        // No sample generated from the project as it is: not even such a file is its sample.
        {"Viola", kNoCRC, CStatus::kOtherVersion, "1|Sample Instrument Not Transferred|100|changes"},
        {"Cello", kNoCRC, CStatus::kOtherVersion, "1|Sample Instrument Not Transferred|100|changes"},
    };
    // The comparison needs both a ready file manager and a valid project focus; the end of the
    // test takes the focus away and gets kUnknown again.
    status.SetFileManagerReady(true);
    status.SetProjectFocusValid(true);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Inside an open bracket nothing is resolved, yet the file state is already right: it
        // follows the present inputs and not the last resolved status.
        Status::CScopedResolve bracket(status);
        status.SetSampleName(c.name);
        status.SetSampleCRC(c.crc);
        EXPECT_EQ(status.GetSampleFileState(), c.state);
    }
    // The same cases without a bracket, so that each setter resolves by itself. Between the two
    // calls the new name is briefly paired with the former checksum; only the result after both
    // counts.
    for (const SCase& c : cases) {
        status.SetSampleName(c.name);
        status.SetSampleCRC(c.crc);
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
    status.SetProjectFocusValid(false);
    EXPECT_EQ(status.GetSampleFileState(), CStatus::kUnknown);

    // Taking the manager away disconnects: there is no free space to report, and the query gives 0
    // instead of failing.
    status.SetFileManager(nullptr);
    EXPECT_FALSE(status.IsConnected());
    EXPECT_EQ(status.GetAvailableSamplibSpace(), 0u);
}

TEST_F(StatusTest, TheBarNeverMovesBackWithinATransfer) {
    ConnectInstrument();
    {
        // Name and checksum match the file on the instrument, so the status can end as
        // synchronized after the transfer.
        Status::CScopedResolve bracket(status);
        status.SetFileManagerReady(true);
        status.SetProjectFocusValid(true);
        status.SetSampleName("Cello");
        status.SetSampleCRC(0x1234);
    }
    struct SStep {
        std::function<void(StatusTest&)> input;
        const char* shown;
    };
    // With an instrument, generation fills the first half of the bar and transfer the second. A
    // report of 40 gives 40 / 2 = 20 while generating and 50 + 40 / 2 = 70 while transferring. The
    // report of 20 after it would give 60, so the bar holds at 70 until 80 takes it to 90. A
    // report of 0 counts as a new start and puts the bar back to 50. Generation complete keeps
    // state 4, because the transfer is still to come.
    const SStep steps[] = {
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Generating...|0|-"},
        {[](StatusTest& t) { t.Report(40); }, "4|Generating...|20|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerateComplete, "Generate completed."); },
         "4|Generated|50|-"},
        {[](StatusTest& t) { t.State(kAppStateDownloading, "Initiating file transfer...", 0); },
         "4|Transferring...|50|-"},
        {[](StatusTest& t) { t.Report(40); }, "4|Transferring...|70|-"},
        {[](StatusTest& t) { t.Report(20); }, "4|Transferring...|70|-"},
        {[](StatusTest& t) { t.Report(80); }, "4|Transferring...|90|-"},
        {[](StatusTest& t) { t.Report(0); }, "4|Transferring...|50|-"},
        {[](StatusTest& t) { t.State(kAppStateDownloadComplete, "Download completed successfully.", 100); },
         "2|Vesk Synchronized|100|-"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].input(*this);
        EXPECT_EQ(Shown(), steps[i].shown) << "step " << i;
        // No delayed return may be waiting at any step: after the generation it would set idle in
        // the middle of the transfer.
        EXPECT_FALSE(status.GetAppStateChanger().IsPending()) << "step " << i;
    }
    // Unlike a generation without an instrument, a completed download is back at idle without the
    // timer.
    EXPECT_EQ(progress->GetAppState(), kAppStateIdle);
}

// A refusal reaches the status line through the global progress and stays over the status under
// it, whose bar goes on, until that status changes its state or text; plain labels do not replace it.
TEST_F(StatusTest, ARefusalShowsOverTheStatusUntilTheStatusUnderItChanges) {
    struct SStep {
        std::function<void(StatusTest&)> input;
        const char* shown;
    };
    // A refusal is laid over the line as state 6 while the bar under it goes on from 0 to 40. A
    // second refusal replaces the first. Completion changes the text underneath and so ends the
    // refusal, but idle after it would still show "Generated", which is no change, so the refusal
    // made then stays. The unsaved changes at the end give a new text and end the last one.
    const SStep steps[] = {
        {[](StatusTest& t) { t.State(kAppStateProjectOpened); }, "1|No Audio Files Imported|100|-"},
        {[](StatusTest& t) { t.status.SetProjectFocusValid(true); },
         "1|Please Connect Your Instrument|100|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerating, "Buffering...", 0); }, "4|Generating...|0|-"},
        {[](StatusTest& t) { t.progress->Refuse("Not changed: the project is being generated."); },
         "6|Not changed: the project is being generated.|0|-"},
        {[](StatusTest& t) { t.Report(40); }, "6|Not changed: the project is being generated.|40|-"},
        {[](StatusTest& t) { t.progress->SetLabel("Generating..."); },
         "6|Not changed: the project is being generated.|40|-"},
        {[](StatusTest& t) { t.progress->Refuse("Not imported: the project is being generated."); },
         "6|Not imported: the project is being generated.|40|-"},
        {[](StatusTest& t) { t.State(kAppStateGenerateComplete, "Generate completed."); },
         "2|Generated|100|-"},
        {[](StatusTest& t) { t.progress->Refuse("Not opened: the project is being generated."); },
         "6|Not opened: the project is being generated.|100|-"},
        // Idle again, the line would say the same.
        {[](StatusTest& t) { t.State(kAppStateIdle); },
         "6|Not opened: the project is being generated.|100|-"},
        {[](StatusTest& t) { t.progress->Refuse("Project not saved: a transfer is in progress."); },
         "6|Project not saved: a transfer is in progress.|100|-"},
        {[](StatusTest& t) { t.status.SetProjectChanged(true); }, "1|Unsaved Changes|100|changes"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].input(*this);
        EXPECT_EQ(Shown(), steps[i].shown) << "step " << i;
    }
    // Refusals leave the application state alone; it is still the idle set by the steps.
    EXPECT_EQ(progress->GetAppState(), kAppStateIdle);
}

// A refusal during a transfer, whose text never changes, stays only a while: then the transfer's
// status returns, with the bar where the transfer has got to, and the page is told to show it.
TEST_F(StatusTest, ARefusalDuringATransferGivesWayToTheTransfersStatusAfterAWhile) {
    ConnectInstrument();
    {
        Status::CScopedResolve bracket(status);
        status.SetFileManagerReady(true);
        status.SetProjectFocusValid(true);
        status.SetSampleName("Cello");
    }
    // A static member, so the shorter time applies to every CStatus; the former value is kept to
    // be put back at the end.
    const int shownMs = std::exchange(CStatus::s_refusalShownMs, 50);
    bool told = false;
    // Called when the time of the refusal has run out. No state event comes at that moment, so the
    // page would otherwise not know that it has to draw the line again.
    status.SetOnRefusalEnded([&] { told = true; });
    State(kAppStateDownloading, "Initiating file transfer...", 0);
    progress->Refuse("Quit cancelled.");
    // Lands at 50 + 40 / 2 = 70 while the refusal is shown, and is still there when the transfer's
    // text returns.
    Report(40);
    EXPECT_EQ(Shown(), "6|Quit cancelled.|70|-");
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return told; }));
    EXPECT_EQ(Shown(), "4|Transferring...|70|-");
    CStatus::s_refusalShownMs = shownMs;
}

// While nothing runs a refusal stays until the project's document is edited; a new focus or an
// editor setting is no edit.
TEST_F(StatusTest, ARefusalGoesWithTheNextEditOfTheDocument) {
    // The settings must outlive the project and its owner: the inner block ends both before
    // Destroy().
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    {
        Project::CProject project("p");
        COwner owner(project);
        State(kAppStateIdle);
        // Takes in the state of the whole project first, so that the idle text recorded next
        // already reflects it.
        status.OnSynchronize(project, Project::CSync(Project::ESync::kAll));
        const std::string idle = Shown();
        progress->Refuse("Only WAV and AIFF files can be dropped on the keyboard.");
        const std::string refused = "6|Only WAV and AIFF files can be dropped on the keyboard.|100|-";
        ASSERT_EQ(Shown(), refused);
        // A focus change and a system parameter stand for the changes that do not touch the
        // document: the call returns false and the refusal stays.
        for (const Project::CSyncItem& item : {Project::CSyncItem(Project::EParamFocus::m_zoneID),
                                               Project::CSyncItem(Project::EParamSystem::vsmpSize)}) {
            Project::CSync notAnEdit;
            notAnEdit.Add(item);
            EXPECT_FALSE(status.OnSynchronize(project, notAnEdit));
            EXPECT_EQ(Shown(), refused);
        }
        Project::CSync edit;
        edit.Add(Project::CSyncItem(Project::EParamGlobal::m_gain));
        EXPECT_TRUE(status.OnSynchronize(project, edit));
        // The text underneath is the same as before the refusal, so it was the edit itself that
        // ended it and not a changed status.
        EXPECT_EQ(Shown(), idle);
    }
    CSettings::Destroy();
}

TEST_F(StatusTest, FreeSampleMemoryIsCountedInSixtyFourBits) {
    ConnectInstrument(3000000, 100);
    // Free and deleted blocks both count as available: 3000000 + 100 = 3000100 blocks of 4096
    // bytes are 12288409600 bytes. That is more than 32 bits hold, so the multiplication must be
    // done in 64 bits to keep the upper part.
    EXPECT_EQ(status.GetAvailableSamplibSpace(), uint64_t(3000100) * 4096);
}

TEST_F(StatusTest, AnEditedProjectNoLongerHasItsSampleOnTheInstrument) {
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    {
        Project::CProject project("p");
        COwner owner(project);
        // Name and checksum make the project look as if its sample had been generated.
        project.Set(Project::EParamGlobal::m_crc, Project::SValue(uint32_t(0x1234)));
        project.Set(Project::EParamGlobal::m_name, Project::SValue("Cello"));
        // The two Set() calls above count as changes; the flag is cleared so that the project
        // starts as saved.
        project.Modify_SetChanged(false);
        // Starts from an error so that the edit below can be seen to bring the application back to
        // idle.
        State(kAppStateError, "Download error");

        // Synchronizing everything is no edit: it takes over the inputs but leaves the checksum
        // and the changes flag alone.
        EXPECT_TRUE(status.OnSynchronize(project, Project::CSync(Project::ESync::kAll)));
        EXPECT_FALSE(status.IsProjectChanged());
        EXPECT_EQ(project.Get(Project::EParamGlobal::m_crc).GetNumber(), double(0x1234));

        project.Set(Project::EParamGlobal::m_gain, Project::SValue(2.0));
        Project::CSync edit;
        edit.Add(Project::CSyncItem(Project::EParamGlobal::m_gain));
        // The edit makes the generated sample outdated, so the status machine itself writes "no
        // checksum" into the project.
        EXPECT_TRUE(status.OnSynchronize(project, edit));
        EXPECT_TRUE(status.IsProjectChanged());
        EXPECT_EQ(project.Get(Project::EParamGlobal::m_crc).GetNumber(), double(kNoCRC));
        EXPECT_EQ(progress->GetAppState(), kAppStateIdle);
        // The same edit once more finds the checksum gone and the project already marked as
        // changed, so it reports no change.
        EXPECT_FALSE(status.OnSynchronize(project, edit));

        // A project without a generated sample has no unsaved change by that alone: leaving asks
        // nothing about it.
        CStatus fresh;
        // Its checksum was never set, unlike that of the project above, and it is paired with a
        // new status machine that has seen no edit.
        Project::CProject opened("q");
        EXPECT_TRUE(fresh.OnSynchronize(opened, Project::CSync(Project::ESync::kAll)));
        EXPECT_FALSE(fresh.IsProjectChanged());
    }
    CSettings::Destroy();
}

} // namespace
