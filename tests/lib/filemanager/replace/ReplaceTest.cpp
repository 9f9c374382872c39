// Substitute, relink of a sound and relink of one program slot through a protocol manager
// with the replace bit against the simulated instrument, the dialogs answered by clicks on
// the test display.
#include "lib/filemanager/replace/Replace.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/filemanager/replace/DlgDepSelect.h"
#include "lib/filemanager/replace/DlgReplace.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/timer.h>

#include <functional>

namespace ReplaceTest {

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CDlgDepSelect;
using Quarn::FileManager::Feature::CDlgReplace;
using Quarn::FileManager::Feature::CReplace;
using Quarn::FileManager::View::CFileListSimple;
namespace FT = Dufa::Protocol::FileTransfer;

// Instrument() indexes the simulated model's partitions with kPrograms, and Dep() writes kSampLib
// into each slot it builds, so both numbers must match the partition order of the sample model.
constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;
// The last two numbers are the ones FileNames prints before a name: kBrass is (0, 0, 1) and shows
// up as "0/1 Brass".
const SFileSpec kStrings(kSampLib, 0, 0);
const SFileSpec kBrass(kSampLib, 0, 1);
const SFileSpec kSpare(kSampLib, 0, 2);
const SFileSpec kEvening(kPrograms, 0, 2);
const SFileSpec kMorning(kPrograms, 0, 3);

// The file manager tests' model with its partitions shown and programs of two sound slots.
class CReplaceModel : public FileManagerTest::CTestModel {
public:
    CReplaceModel() {
        // The family id has to be the one SetUpTestSuite registers and ConnectReplace puts into
        // the device spec, or this model is not the one made for the connection.
        caps = {kOwnFamilyId, 307, 12};
        Quarn::Product::SPartition& samples = *Get("Samp Lib");
        Quarn::Product::SPartition& programs = *Get("Program");
        // One call per sound slot, so the identical second line is not a duplicate to remove: the
        // tests relink slot 1 of "Evening" as well as slot 0.
        programs.AddDepAsym(samples, "");
        programs.AddDepAsym(samples, "");
        for (auto& [name, partition] : partitions)
            partition->isHidden = false;
    }
};

// Builds a slot that is in use and whose sound is present, which is status 0. The slot chooser
// test shows the other values in play: 1 for a sound that is gone, 3 for a slot not in use.
FT::SDepSpec Dep(const char* name) {
    FT::SDepSpec dep;
    dep.partition = kSampLib;
    dep.status = 0;
    FT::SetName(dep.name, name);
    return dep;
}

// Waits for a shown modal dialog of the type, lets the test answer it, then clicks the button.
template <class TDialog> class CDialogAnswer : public wxTimer {
public:
    // Create it before the call that opens the dialog: that call does not return until the dialog
    // closes, so the timer must already be running to answer from inside the modal loop.
    CDialogAnswer(int button, std::function<void(TDialog&)> answer)
        : m_button(button), m_answer(std::move(answer)) {
        // Repeats every 20 ms until a fitting dialog is found, since the dialog may open much
        // later or, for a refused request, not at all.
        Start(20);
    }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<TDialog*>(window);
            // A dialog that is built but not yet modal or on screen is left for a later tick; a
            // click sent that early would not end its modal loop.
            if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
                continue;
            // Stopping before the answer runs keeps it to one answer per object, even if the
            // answer processes events while a further tick is due.
            Stop();
            if (m_answer)
                m_answer(*dialog);
            wxWindow* button = dialog->FindWindow(m_button);
            // The click is queued rather than handled here, so the dialog closes only after this
            // handler has returned and the answer is done with it.
            wxCommandEvent click(wxEVT_BUTTON, m_button);
            click.SetEventObject(button);
            button->GetEventHandler()->AddPendingEvent(click);
            shown = true;
            return;
        }
    }
    // Read after the request returns. It stays false when no modal dialog of the type came up,
    // which is how the refusal tests prove that nothing was asked.
    bool shown = false;

private:
    int m_button;
    std::function<void(TDialog&)> m_answer;
};

// Selects the row that shows the name, as a click on it does.
void SelectRow(CFileListSimple& list, const wxString& name) {
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, CFileListSimple::kColName) == name) {
            list.Select(row);
            list.Focus(row);
            return;
        }
    // Records the failure and returns normally, so a CDialogAnswer whose answer ends up here still
    // posts its click and the modal loop ends.
    ADD_FAILURE() << "no row " << name;
}

// Looks at direct children only, so a list nested in a panel would not be found. The throw is
// there because a reference has no empty value to return.
CFileListSimple& ListOf(wxDialog& dialog) {
    for (wxWindow* child : dialog.GetChildren())
        if (auto* list = dynamic_cast<CFileListSimple*>(child))
            return *list;
    throw std::runtime_error("no list");
}

// Fixture for one feature on one simulated instrument. A test connects, makes a request, lets
// events run until the job is over, then compares two sides: what the application was told
// (Statuses, ErrorBoxes) and what the instrument now holds or has received (Uses, FileNames,
// SetDependencyRequests).
class ReplaceTest : public FileManagerTest::FeatureManagerTest {
protected:
    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CReplaceModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        // Adds to a process-wide collection of feature makers, which TearDownTestSuite empties
        // again so that suites run later in the same process do not get this feature.
        Quarn::FileManager::Feature::RegisterReplaceFeature();
    }
    static void TearDownTestSuite() { Quarn::FileManager::Feature::FeatureMakers() = {}; }
    // Drops the manager while the things it was handed, such as m_app, m_progress, m_dialogs and
    // the simulated bus, still exist, whatever order the members are declared in.
    void TearDown() override { m_manager.reset(); }

    // Three sounds; "Evening" uses Strings and Brass, "Morning" has one slot using Strings.
    static SModel Instrument() {
        SModel model = SampleModel();
        model.partitions[kPrograms].info.depsSupported = true;
        model.partitions[kPrograms].info.flags[5] = true;
        model.AddFile(kStrings, "Strings", std::vector<uint8_t>(100, 7)).type =
            Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        model.AddFile(kBrass, "Brass", std::vector<uint8_t>(100, 8)).type =
            Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        model.AddFile(kSpare, "Spare", std::vector<uint8_t>(100, 9)).type =
            Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        // The position in deps is the slot index. In "Evening" slot 0 is Strings and slot 1 is
        // Brass, so index 1 means Brass; "Morning" has slot 0 alone, which makes index 1 out of
        // range there.
        model.AddFile(kEvening, "Evening", std::vector<uint8_t>(10, 7)).deps = {Dep("Strings"), Dep("Brass")};
        model.AddFile(kMorning, "Morning", std::vector<uint8_t>(10, 7)).deps = {Dep("Strings")};
        return model;
    }
    // The protocol manager with the whole file manager, which sends every request the feature
    // queues, connected with the replace bit.
    void ConnectReplace(const SModel& model = Instrument()) {
        // Replaces the bus that an earlier manager's backend came from, so a test that connects
        // more than once has to reset m_manager first.
        m_sim = std::make_unique<CSimBus>(model);
        m_sim->Instrument().Plug();
        const Quarn::USB::CDeviceSpec spec({kOwnFamilyId}, Dufa::USB::kInterfaceMain);
        auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                                  Quarn::FileManager::IFileCache* cache) {
            return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
        };
        m_manager = std::make_unique<Quarn::ProtocolManager::CManager>(
            spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, kFeatureReplace, m_app, m_progress, m_config,
            makeFileManager, m_sim->MakeBackend());
        m_manager->SetDialogs(&m_dialogs);
        // Waits for either outcome, so a failed connection ends the wait at once and the next
        // check reports it with the recorded calls instead of running into a timeout.
        ASSERT_TRUE(
            TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        // Forgets the labels of the connection itself, so Statuses() holds just what came after
        // it.
        m_app.calls.clear();
        ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureReplace), nullptr);
        // The tests start from an idle queue, so requests left over from connecting cannot get in
        // the way of the first one a test makes.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
    }
    // Looked up anew on each call, because reconnecting builds a new manager with a new feature
    // object; a reference kept across that would dangle. A feature of another type makes the cast
    // throw.
    CReplace& Replace() {
        return dynamic_cast<CReplace&>(*m_manager->GetFeatureHandler().Get(kFeatureReplace));
    }
    // Runs events until the feature and the queue are both idle and the last status is a final
    // one. Progress lines are told apart by an "ing" in them, while "Relink completed
    // successfully." has none. "Relink: Nothing to be done." does contain "ing", so a test that
    // ends with that line must not wait here.
    bool WaitDone() {
        return TestSupport::RunEventsUntil([&] {
            return Replace().GetState() == CReplace::kIdle && m_manager->IsIdle() && !Statuses().empty() &&
                   Statuses().back().find("ing") == std::string::npos;
        });
    }
    // Picks the calls that start with "label0 " and cuts off those seven characters. The tests
    // take back() of the result, which needs at least one status to have been reported.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const std::string& call : m_app.calls)
            if (call.rfind("label0 ", 0) == 0)
                statuses.push_back(call.substr(7));
        return statuses;
    }
    // Works as Statuses() does, with the seven characters of "dialog ". What is left is the box
    // title, a colon and the message, as in "Substitute Failed: Substitute failed: ...".
    std::vector<std::string> ErrorBoxes() const {
        std::vector<std::string> boxes;
        for (const std::string& call : m_progress.calls)
            if (call.rfind("dialog ", 0) == 0)
                boxes.push_back(call.substr(7));
        return boxes;
    }
    // The names the instrument's copy of a program uses, slot by slot.
    std::vector<std::string> Uses(const SFileSpec& program) {
        // Reads the simulated instrument's own model rather than anything the manager has cached,
        // so a rewrite counts only once it has arrived. The program must exist in that model.
        std::vector<std::string> names;
        for (const FT::SDepSpec& dep : m_sim->Instrument().Model().File(program)->deps)
            names.emplace_back(dep.name);
        return names;
    }
    // Counts over the whole life of the current simulated instrument, which begins anew with each
    // ConnectReplace. Zero therefore means that no slot rewrite was sent since connecting.
    size_t SetDependencyRequests() {
        size_t count = 0;
        for (const auto& received : m_sim->Instrument().Received())
            count += received.messageId == FT::kReqFileSetDependency;
        return count;
    }

    // Supplies the answer for the file picker; SubstituteDialogWaitsForAChosenFile is the one test
    // that gives it a file.
    TestSupport::CScriptedDialogs m_script;
};

TEST_F(ReplaceTest, RelinkOfASoundRepointsEveryProgramThatUsesIt) {
    ConnectReplace();
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdOk, [](CDlgReplace& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Relink");
        EXPECT_EQ(dialog.GetDescription(),
                  "This will relink all programs using \"Strings\" to use the new sound.");
        // OK stays disabled until a sound is selected; the same check after SelectRow shows that
        // the selection is what enables it.
        EXPECT_FALSE(dialog.IsOkEnabled());
        SelectRow(ListOf(dialog), "Spare");
        EXPECT_TRUE(dialog.IsOkEnabled());
        TestSupport::SaveScreenshot(dialog, "replace_relink_sound");
    });
    // Returns when the dialog has been answered. The slot rewrites still need events to run, hence
    // the WaitDone before the instrument's model is read.
    Replace().Relink(kStrings);
    ASSERT_TRUE(answer.shown);
    ASSERT_TRUE(WaitDone());
    // Slot 0 changes and Brass in slot 1 stays, so the job replaces slots by the sound they name
    // and not whole programs.
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Spare", "Brass"}));
    EXPECT_EQ(Uses(kMorning), (std::vector<std::string>{"Spare"}));
    EXPECT_EQ(Statuses().back(), "Relink completed successfully.");
    // A relink leaves the sounds alone: Strings is still stored although no program uses it any
    // longer.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Strings", "0/1 Brass", "0/2 Spare"}));
}

TEST_F(ReplaceTest, SubstituteDeletesTheSoundDownloadsTheNewOneAndRepointsItsUsers) {
    ConnectReplace();
    const wxString cello = Write("Cello.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    // With the file passed in there is no dialog, so this test needs no CDialogAnswer.
    Replace().Replace(kBrass, Quarn::FileManager::CLocalFile::S_GetPtr(cello));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Statuses().back(), "Substitute completed successfully.");
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Strings", "Cello"}));
    EXPECT_EQ(Uses(kMorning), (std::vector<std::string>{"Strings"}));
    // The new sound takes the place that deleting Brass set free, 0/1, and the name in the
    // programs and on the instrument is the file name without its extension.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Strings", "0/1 Cello", "0/2 Spare"}));
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(ReplaceTest, RelinkOfAnUnusedSoundHasNothingToDo) {
    ConnectReplace();
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdOk,
                                      [](CDlgReplace& dialog) { SelectRow(ListOf(dialog), "Brass"); });
    // The dialog comes first even though no program uses Spare; that there is nothing to do turns
    // up only after a new sound was chosen.
    Replace().Relink(kSpare);
    ASSERT_TRUE(answer.shown);
    // Checked without WaitDone: the job is over when Relink returns, and the "ing" in "Nothing"
    // would keep that wait from ending.
    EXPECT_EQ(Statuses().back(), "Relink: Nothing to be done.");
    EXPECT_EQ(Replace().GetState(), CReplace::kIdle);
    EXPECT_EQ(SetDependencyRequests(), 0u);
}

TEST_F(ReplaceTest, RelinkOfOneSlotRewritesOnlyThatSlot) {
    ConnectReplace();
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdOk, [](CDlgReplace& dialog) {
        // The text names the current sound of the slot, Brass, which the feature has to read from
        // slot 1 of the program before it asks.
        EXPECT_EQ(dialog.GetDescription(), "This will relink the selected program to use the new sound "
                                           "instead of the current sound \"Brass\".");
        SelectRow(ListOf(dialog), "Spare");
        TestSupport::SaveScreenshot(dialog, "replace_relink_slot");
    });
    Replace().RelinkDep({kEvening}, 1);
    ASSERT_TRUE(answer.shown);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Strings", "Spare"}));
    EXPECT_EQ(Uses(kMorning), (std::vector<std::string>{"Strings"}));
}

// A list whose later file has fewer slots is refused before anything is asked or sent.
TEST_F(ReplaceTest, RelinkAcrossAFileWithFewerSlotsRewritesNothing) {
    ConnectReplace();
    // No dialog is expected here. Should one open all the same, this cancels it, so the test fails
    // on the shown flag instead of blocking in a modal loop.
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdCancel, nullptr);
    // Index 1 fits "Evening" but not "Morning", which has one slot. The good file comes first on
    // purpose: its slot must stay as it is too, so the whole list has to be checked before the
    // first rewrite.
    Replace().RelinkDep({kEvening, kMorning}, 1);
    EXPECT_FALSE(answer.shown);
    EXPECT_EQ(Statuses().back(), "Unable to relink: Incorrect dep index.");
    EXPECT_EQ(SetDependencyRequests(), 0u);
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Strings", "Brass"}));
}

// A relink of a program goes through the slot chooser and rewrites the chosen slot. The slot
// beside it keeps what it names, and its state goes back as the instrument's copy shows it:
// a slot not in use stays so, and only a used slot whose sound is gone becomes missing.
TEST_F(ReplaceTest, RelinkThroughTheSlotChooserKeepsTheOtherSlotAsItIs) {
    // Both slots have status 3, but they differ in the partition: Dep() gives the stale one
    // kSampLib, while this one names none. The chooser goes by the partition, so the first case
    // expects one row and the second two.
    FT::SDepSpec unset;
    unset.status = 3;
    FT::SDepSpec stale = Dep("Old");
    stale.status = 3;
    const struct {
        const char* what;
        FT::SDepSpec other;
        // The status expected in the other slot after the job, not the one it starts with. "Gone"
        // starts with 0 from Dep() and must come back as 1, because no sound of that name is
        // stored.
        uint32_t status;
        int rows;
    } cases[] = {
        {"not in use", unset, 3, 1},
        {"not in use, naming a sound no longer there", stale, 3, 2},
        {"present", Dep("Strings"), 0, 2},
        {"gone", Dep("Gone"), 1, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The old manager goes before ConnectReplace replaces its bus, and the old calls go
        // because a "ready 0" left from the last round would end the wait for the new connection
        // too early.
        m_manager.reset();
        m_app.calls.clear();
        SModel model = Instrument();
        // The slot under test sits at 0 and Brass at 1, so the relink goes to slot 1 and slot 0 is
        // the bystander. The model has to be complete before ConnectReplace hands it to the
        // simulated bus.
        model.File(kEvening)->deps = {row.other, Dep("Brass")};
        ConnectReplace(model);
        // Both answers are armed before Relink, because the two dialogs follow each other within
        // that one call. Each timer reacts to its own dialog type, so the one for the sound keeps
        // waiting while the slot chooser is open.
        CDialogAnswer<CDlgDepSelect> slot(wxID_OK, [&](CDlgDepSelect& dialog) {
            EXPECT_EQ(dialog.GetList().GetItemCount(), row.rows);
            SelectRow(dialog.GetList(), "Brass");
        });
        CDialogAnswer<CDlgReplace> sound(CDlgReplace::kIdOk,
                                         [](CDlgReplace& dialog) { SelectRow(ListOf(dialog), "Spare"); });
        Replace().Relink(kEvening);
        ASSERT_TRUE(slot.shown);
        ASSERT_TRUE(sound.shown);
        ASSERT_TRUE(WaitDone());
        EXPECT_EQ(Statuses().back(), "Relink completed successfully.");
        const std::vector<FT::SDepSpec> deps = m_sim->Instrument().Model().File(kEvening)->deps;
        ASSERT_EQ(deps.size(), 2u);
        // The bystander slot is compared field by field: the status may be worked out anew, but
        // partition and name must come back exactly as they were, even for a sound that is not
        // there.
        EXPECT_EQ(deps[0].status, row.status);
        EXPECT_EQ(deps[0].partition, row.other.partition);
        EXPECT_STREQ(deps[0].name, row.other.name);
        EXPECT_STREQ(deps[1].name, "Spare");
        EXPECT_EQ(deps[1].status, 0u);
    }
}

// Requests refused before anything is asked or queued.
TEST_F(ReplaceTest, RefusedRequestsSayWhy) {
    ConnectReplace();
    const Quarn::FileManager::CLocalFilePtr cello =
        Quarn::FileManager::CLocalFile::S_GetPtr(Write("Cello.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    // Place 9 is empty in both partitions, so these specs are well formed but name no file.
    const SFileSpec noSound(kSampLib, 0, 9);
    const SFileSpec noProgram(kPrograms, 0, 9);
    const struct {
        std::function<void()> request;
        std::string status;
    } cases[] = {
        {[&] { Replace().Replace(noSound, cello); },
         "Substitute failed: Unable to get source file information"},
        {[&] { Replace().Relink(noSound); }, "Relink failed: Unable to get source file information"},
        {[&] { Replace().RelinkDep({noProgram}, 0); }, "Unable to relink: Cannot find source file."},
        {[&] {
             Replace().RelinkDep({kEvening, noProgram}, 0);
         },
         "Unable to relink: Cannot find source file."},
        {[&] { Replace().RelinkDep({kEvening}, 2); }, "Unable to relink: Incorrect dep index."},
    };
    // One answer object watches over all the cases; if any of them opened the dialog, it would be
    // cancelled and the flag checked after the loop would be set.
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdCancel, nullptr);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.status);
        row.request();
        // Read straight after the request with no events run in between, so a refusal has to be
        // reported before the call returns.
        EXPECT_EQ(Statuses().back(), row.status);
        EXPECT_EQ(Replace().GetState(), CReplace::kIdle);
    }
    EXPECT_FALSE(answer.shown);
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(SetDependencyRequests(), 0u);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Strings", "0/1 Brass", "0/2 Spare"}));
}

// While a dialog of the feature is open, further requests are refused as busy, named after
// the job that is waiting for its dialog; a refused slot relink does not rename that job.
TEST_F(ReplaceTest, RequestsWhileTheDialogIsOpenAreRefusedAsBusy) {
    ConnectReplace();
    const Quarn::FileManager::CLocalFilePtr cello =
        Quarn::FileManager::CLocalFile::S_GetPtr(Write("Cello.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    const struct {
        std::function<void()> job;
        std::string name;
    } cases[] = {
        {[&] { Replace().Relink(kStrings); }, "Relink"},
        {[&] { Replace().Replace(kStrings); }, "Substitute"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> refused;
        CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdCancel, [&](CDlgReplace&) {
            // These requests are made from inside the answer, so the outer Relink or Replace call
            // is still waiting in its modal loop. They must return at once without opening a
            // second dialog.
            for (const std::function<void()>& request : std::vector<std::function<void()>>{
                     [&] { Replace().RelinkDep({kEvening}, 1); }, [&] { Replace().Replace(kBrass, cello); },
                     [&] { Replace().Relink(kSpare); }}) {
                request();
                refused.push_back(Statuses().back());
            }
        });
        row.job();
        ASSERT_TRUE(answer.shown);
        // The name is the waiting job's, capital letter included: "Unable to Relink: Instrument
        // seems busy." The slot relink reports with its own fixed lower-case "relink", which tells
        // the two messages apart.
        const std::string busy = "Unable to " + row.name + ": Instrument seems busy.";
        EXPECT_EQ(refused,
                  (std::vector<std::string>{"Unable to relink: Instrument seems busy.", busy, busy}));
        // Cancelling brings the feature back to idle, which also lets the next case start on the
        // same connection.
        EXPECT_EQ(Replace().GetState(), CReplace::kIdle);
    }
    EXPECT_EQ(SetDependencyRequests(), 0u);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Strings", "0/1 Brass", "0/2 Spare"}));
}

// A job that cannot be queued, and a queued request that fails on the instrument, end with
// the status line and an error box named after the job.
TEST_F(ReplaceTest, FailuresEndTheJobWithAnErrorBox) {
    ConnectReplace();
    const Quarn::FileManager::CLocalFilePtr cello =
        Quarn::FileManager::CLocalFile::S_GetPtr(Write("Cello.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    // Another job holds the queue.
    ASSERT_TRUE(m_manager->Queue_Lock());
    Replace().Replace(kBrass, cello);
    // Put together before Queue_Abort, while the manager still has the error of the refused
    // attempt; the abort may change that text.
    const std::string refused = "Substitute failed: " + m_manager->GetDetailedErrorString().ToStdString();
    m_manager->Queue_Abort();
    EXPECT_EQ(Statuses().back(), refused);
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0], "Substitute Failed: " + refused);
    EXPECT_EQ(Replace().GetState(), CReplace::kIdle);

    // Makes the instrument answer a slot rewrite with an error, so this job is queued normally and
    // fails only while it runs.
    m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, FT::kReqFileSetDependency,
                               SFault::Result(FT::kInternalError));
    CDialogAnswer<CDlgReplace> answer(CDlgReplace::kIdOk,
                                      [](CDlgReplace& dialog) { SelectRow(ListOf(dialog), "Spare"); });
    Replace().RelinkDep({kEvening}, 1);
    ASSERT_TRUE(answer.shown);
    // Waits for the second box, since the one from the first half of the test is still in the
    // list.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return ErrorBoxes().size() == 2; }));
    // Only the beginning is compared, because the rest is the error text for the injected result.
    EXPECT_EQ(ErrorBoxes()[1].rfind("Relink Failed: Relink failed: ", 0), 0u) << ErrorBoxes()[1];
    EXPECT_EQ(Statuses().back().rfind("Relink failed: ", 0), 0u) << Statuses().back();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
    EXPECT_EQ(Replace().GetState(), CReplace::kIdle);
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Strings", "Brass"}));
}

// A download the user cancels ends a substitute with its own status line and box; the
// programs are not re-pointed to a sound that never arrived.
TEST_F(ReplaceTest, CancelledDownloadLeavesTheSubstituteNotCompleted) {
    ConnectReplace();
    const Quarn::FileManager::CLocalFilePtr cello =
        Quarn::FileManager::CLocalFile::S_GetPtr(Write("Cello.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    // The user answers every progress report with a cancel.
    m_progress.answer = 1;
    Replace().Replace(kBrass, cello);
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return Replace().GetState() == CReplace::kIdle && m_manager->IsIdle(); }));
    EXPECT_EQ(Statuses().back(), "Substitute not completed: Download cancelled.");
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{
                                "Substitute Not Completed: Substitute not completed: Download cancelled."});
    // The slot rewrites come after the download, so a cancelled download must keep them from being
    // sent at all.
    EXPECT_EQ(SetDependencyRequests(), 0u);
    EXPECT_EQ(Uses(kEvening), (std::vector<std::string>{"Strings", "Brass"}));
    // Brass is missing although the job did not complete: the old sound is deleted before the
    // download starts, so place 0/1 is left empty while "Evening" still names Brass.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Strings", "0/2 Spare"}));
}

// The slot chooser shows rows only for slots that name a partition: the row chosen answers
// its own slot, not its position.
TEST_F(ReplaceTest, SlotChooserAnswersTheSlotOfTheChosenRow) {
    SModel model = Instrument();
    FT::SDepSpec unset;
    unset.status = 3;
    // Slot 0 names no partition and gets no row. Brass is thus row 0 of the list but slot 1 of the
    // program, and GetDepIndex must answer 1.
    model.File(kEvening)->deps = {unset, Dep("Brass")};
    ConnectReplace(model);
    CDlgDepSelect dialog(*m_manager, kEvening);
    // Shown without a modal loop, so the test can work the dialog directly and needs no
    // CDialogAnswer.
    dialog.Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
    // The number counts the sounds offered, not the slots: the program has two slots, one of them
    // unset.
    EXPECT_EQ(dialog.GetExplanation(), "This program uses 1 sound. Select which one to relink.");
    EXPECT_FALSE(dialog.IsOkEnabled());
    EXPECT_EQ(dialog.GetList().GetItemCount(), 1);
    SelectRow(dialog.GetList(), "Brass");
    EXPECT_TRUE(dialog.IsOkEnabled());
    EXPECT_EQ(dialog.GetDepIndex(), 1);
    TestSupport::SaveScreenshot(dialog, "replace_slot_chooser");
}

TEST_F(ReplaceTest, SubstituteDialogWaitsForAChosenFile) {
    ConnectReplace();
    CDlgReplace dialog(*m_manager, kSampLib, CDlgReplace::kModeSubstitute, "Strings", wxString());
    dialog.Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
    EXPECT_EQ(dialog.GetDescription(),
              "This will delete \"Strings\", download a replacement sound and relink the "
              "affected programs to use the replacement instead.");
    EXPECT_EQ(dialog.GetFileLine(), "No file selected.");
    EXPECT_FALSE(dialog.IsOkEnabled());
    TestSupport::SaveScreenshot(dialog, "replace_substitute");

    // The file picker's answer has to be in place before the browse click, which asks for it.
    m_script.files = {wxArrayString(1, Write("Cello.vsmp4", Quarn::FileSystem::CFileType::s_kVSMP))};
    wxCommandEvent browse(wxEVT_BUTTON, CDlgReplace::kIdBrowse);
    dialog.GetEventHandler()->ProcessEvent(browse);
    // Handling the click does not finish the work on the chosen file. The file line and the OK
    // button are final only once the dialog has stopped transcoding.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !dialog.IsTranscoding(); }));
    EXPECT_EQ(dialog.GetFileLine(), "Substitute with \"Cello\".");
    EXPECT_TRUE(dialog.IsOkEnabled());
    CDlgReplace::SReplacement replacement;
    dialog.GetReplacement(replacement);
    // For a local file the replacement carries the file itself, and of its spec the test relies on
    // the partition the sound is to go to.
    EXPECT_FALSE(replacement.fromInstrument);
    EXPECT_EQ(replacement.spec.partition, kSampLib);
    EXPECT_TRUE(replacement.file->GetFullPath().EndsWith("Cello.vsmp4"));
}

} // namespace

} // namespace ReplaceTest
