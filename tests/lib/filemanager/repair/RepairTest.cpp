// The repair of missing sounds against the simulated instrument, with the sounds served by
// the test's HTTPS server: the not-found box, the auto-delete dialog and the confirmation,
// the deletion, the downloads on the sound library's job thread and the transfers that
// follow on the main thread.
#include "lib/filemanager/repair/AutoDeleteDialog.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/repair/SuggestionFixture.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/app.h>
#include <wx/radiobut.h>

namespace RepairTest {
namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::Util::CAutoDeleteDialog;
using Quarn::FileManager::Util::CRestore;
using Quarn::FileManager::Util::IRestore;

// The index of the sample library's partition, used in the file specs, in the simulated model and
// in the requests to RestoreFiles.
constexpr uint32_t kSampLib = 0;

// Keeps the texts and percentages that the repair reports, so that a test can compare them after
// RestoreFiles has returned.
class CRecordingOwner : public IRestore {
public:
    void Restore_OnText(const wxString& text) override { texts.push_back(text.ToStdString()); }
    void Restore_OnProgress(unsigned percent) override { percents.push_back(percent); }
    Quarn::CDialogsOf Restore_Dialogs() override { return loops.Dialogs(nullptr); }

    std::vector<std::string> texts;
    std::vector<unsigned> percents;
    Quarn::CLoopOwner loops;
};

// An instrument sound file of the sample library, named in its header.
std::string SoundFile(const std::string& name) {
    // The file exists only to be read back: its bytes are returned and the folder is local to the
    // call.
    TestSupport::CScratchDir dir;
    const std::string path = dir / (name + ".vsmp");
    {
        Quarn::FileStream::CMetaData meta(0xFFFFFFFF, 0xFFFFFFFF, name, 0xFFFFFFFF, 0xFFFFFFFF,
                                          Quarn::FileSystem::CFileType::s_kVSMP,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 200, 0);
        Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        // The payload repeats the first letter of the name, so the files for Cello and Flute
        // differ in content as well as in header.
        const std::string payload(4000, name[0]);
        out.Write(payload.data(), payload.size());
        // Closed before the file is read below, so that everything written is in it.
        out.Close();
    }
    return TestSupport::ReadFileBytes(path);
}

// The catalogue names Cello and Flute (6 and 5 KB) on the server.
std::string Catalogue(const TestSupport::CHttpsServer& server) {
    // The addresses come from the running server, so the text is put together around them. Lost
    // has no entry here, which is what makes the repair report it as not found.
    return SoundLibraryTest::Document(R"(
<supported_devices><sample version="2" supported_devices="10"/></supported_devices>
<sound_libraries>
  <lib name="Orchestra" type="sample">
    <bank name="Solo" category="3,2">
      <instrument name="Cello"><item version="2.00"><file url=")" +
                                      server.Url("/s/Cello.vsmp") + R"(" size_kb="6"/></item></instrument>
      <instrument name="Flute"><item version="2.00"><file url=")" +
                                      server.Url("/s/Flute.vsmp") + R"(" size_kb="5"/></item></instrument>
    </bank>
  </lib>
</sound_libraries>)");
}

// Chooses the automatic deletion in the auto-delete dialog as soon as it is shown, and
// presses Ok; shown tells that it was.
void AcceptDeletions(bool& shown) {
    shown = false;
    // The function has to live on after AcceptDeletions returns, because the dialog appears only
    // later, inside RestoreFiles. It therefore holds a shared pointer to itself. It also keeps a
    // reference to shown, which must live until the dialog has been seen.
    auto look = std::make_shared<std::function<void()>>();
    *look = [&shown, look] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CAutoDeleteDialog*>(window);
            if (!dialog || !dialog->IsShownOnScreen())
                continue;
            shown = true;
            // The option is looked for exactly two levels below the dialog's page, so a change in
            // the nesting of its panels needs a change here.
            for (wxWindow* child : dialog->GetPage()->GetChildren())
                for (wxWindow* inner : child->GetChildren())
                    if (auto* option = dynamic_cast<wxRadioButton*>(inner);
                        option && option->GetLabel().StartsWith("Automatically")) {
                        // SetValue sends no event, so the radio button's event is made and sent by
                        // hand; without it the dialog would not learn of the choice and Ok would
                        // be handled as for the manual option.
                        option->SetValue(true);
                        wxCommandEvent changed(wxEVT_RADIOBUTTON, option->GetId());
                        changed.SetEventObject(option);
                        option->GetEventHandler()->ProcessEvent(changed);
                    }
            wxCommandEvent ok(wxEVT_BUTTON, CAutoDeleteDialog::kIdOk);
            ok.SetEventObject(dialog->FindWindow(CAutoDeleteDialog::kIdOk));
            dialog->GetEventHandler()->ProcessEvent(ok);
            *look = nullptr; // ends the cycle the function holds
            return;
        }
        // Not there yet, so another look is queued for a later pass of the event loop. CallAfter
        // keeps a copy of the function, which is why clearing the original above does not destroy
        // the one that is running.
        wxTheApp->CallAfter(*look);
    };
    wxTheApp->CallAfter(*look);
}

// Connect builds the chain the tests need: the simulated instrument, the manager that talks to it,
// the library that uses the manager, and the restore object over both. TearDown takes it apart
// from the other end.
class RepairTest : public ManagerSampleModelTest {
protected:
    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        for (const char* name : {"Cello", "Flute"})
            m_server.Serve(std::string("/s/") + name + ".vsmp", SoundFile(name));
    }
    // The order matters: the restore object uses the library and the manager, so it goes first,
    // and the library must let go of the manager before the manager is destroyed.
    void TearDown() override {
        m_restore.reset();
        m_library->SetProtocolManager(nullptr);
        m_manager.reset();
    }

    // Old A (two blocks) and Old B (three) leave two of the sample library's blocks free.
    static SModel Instrument() {
        SModel model = SampleModel();
        // Deleting Old A adds its two blocks to these two, and the tests expect Cello and Flute to
        // fit into the four. Old B can therefore stay.
        model.partitions[kSampLib].freeBlocks = 2;
        for (const auto& [spec, name, size] : {std::tuple{SFileSpec(kSampLib, 0, 0), "Old A", 5000},
                                               std::tuple{SFileSpec(kSampLib, 1, 0), "Old B", 9000}}) {
            TestSupport::Sim::SFile& file = model.AddFile(spec, name, std::vector<uint8_t>(size, 1));
            file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
            file.version = 200;
        }
        return model;
    }
    // Uses fatal assertions, which leave only this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Connect() {
        m_sim = std::make_unique<CSimBus>(Instrument());
        // Plugged in before the manager is made, so that the instrument is already there when the
        // manager looks for it.
        m_sim->Instrument().Plug();
        Quarn::FileManager::SConfig config;
        config.fileCacheEnabled = true;
        config.cacheFolder = wxString::FromUTF8(m_scratch / "cache");
        const Quarn::USB::CDeviceSpec spec({kOwnFamilyId}, Dufa::USB::kInterfaceMain);
        auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& made,
                                  Quarn::FileManager::IFileCache* cache) {
            return std::make_unique<Quarn::FileManager::CFileManager>(port, made, cache);
        };
        m_manager = std::make_unique<Quarn::ProtocolManager::CManager>(
            spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, 0, m_app, m_progress, config,
            makeFileManager, m_sim->MakeBackend());
        m_manager->SetDialogs(&m_dialogs);
        // Waits for either outcome and only then insists on "ready 0". A failed connection is so
        // reported at once, with the calls heard, instead of after a timeout.
        ASSERT_TRUE(
            TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        m_library->SetProtocolManager(m_manager.get());
        m_restore = std::make_unique<CRestore>(&m_owner, m_library.get());
        m_restore->Hack_ConnectCommandEx(m_manager.get());
    }
    // Read from the simulated instrument itself and not from the manager's view of it, so it shows
    // what was really deleted and transferred.
    std::vector<std::string> Sounds() { return m_sim->Instrument().Model().FileNames(kSampLib); }

    TestSupport::CScratchDir m_scratch;
    // The boxes of the repair, through the program's dialog service.
    TestSupport::CScriptedDialogs m_boxes;
    // Must stand before m_library, whose initializer asks the server for the addresses in the
    // catalogue.
    TestSupport::CHttpsServer m_server;
    CLibrary m_library{Catalogue(m_server)};
    CRecordingOwner m_owner;
    std::unique_ptr<CRestore> m_restore;
    bool m_dialogShown = false;
};

TEST_F(RepairTest, DeletesWhatTheUserAcceptsAndRestoresTheSounds) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The answers are used in the order of the boxes: wxOK for the sound that was not found, wxYES
    // for the deletion.
    m_boxes.answers = {wxOK, wxYES};
    // Set up before the call, because RestoreFiles does not return while the modal dialog is open.
    AcceptDeletions(m_dialogShown);
    EXPECT_EQ(
        m_restore->RestoreFiles({{"Cello", kSampLib}, {"Flute", kSampLib}, {"Lost", kSampLib}}, {}, kSampLib),
        0);
    EXPECT_TRUE(m_dialogShown);
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_boxes.boxes[0].message,
              "The following missing dependencies could not be found in the Sound Library \n\nLost\n");
    EXPECT_EQ(m_boxes.boxes[0].caption, "");
    EXPECT_EQ(m_boxes.boxes[1].message, "Are you sure you want to delete Old A?");
    EXPECT_EQ(m_boxes.boxes[1].caption, "Delete");
    // No is the default button, so pressing Enter by habit does not delete anything.
    EXPECT_TRUE(m_boxes.boxes[1].style & wxNO_DEFAULT);

    // RestoreFiles has already answered 0, but downloads and transfers go on after it. The
    // instrument starts with two sounds, loses Old A and gains two, so three sounds and an idle
    // manager mark the end.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        const auto sounds = Sounds();
        return sounds.size() == 3 && m_manager->IsIdle();
    })) << testing::PrintToString(Sounds());
    std::vector<std::string> names;
    // Each listed name has a prefix that ends at the first space; cutting there leaves "Old B"
    // whole. The names are then sorted, so the test does not depend on where the new sounds were
    // placed.
    for (const std::string& sound : Sounds())
        names.push_back(sound.substr(sound.find(' ') + 1));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Cello", "Flute", "Old B"}));
    EXPECT_TRUE(m_library->FileExistsInCache(m_server.Url("/s/Cello.vsmp")));
}

// Both sounds are in the catalogue, so no box about missing ones comes first and the single wxNO
// meets the question about the deletion. The answer 3 stands for this refusal; no request reaches
// the server and both old sounds remain.
TEST_F(RepairTest, ARefusedDeletionStopsTheRepair) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    m_boxes.answers = {wxNO};
    AcceptDeletions(m_dialogShown);
    EXPECT_EQ(m_restore->RestoreFiles({{"Cello", kSampLib}, {"Flute", kSampLib}}, {}, kSampLib), 3);
    EXPECT_EQ(m_owner.texts, std::vector<std::string>{"Delete cancelled"});
    EXPECT_EQ(m_server.Requests("/s/Cello.vsmp"), 0);
    EXPECT_EQ(Sounds().size(), 2u);
}

// A restore object that goes while its download is held back withdraws from the sound
// library: the download ends in the cache and nothing reaches the object.
TEST_F(RepairTest, ARestoreThatGoesBeforeItsDownloadEndsHearsNothing) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Replaces the reply set in SetUp with one the server holds back until OpenGate, so the
    // download is certain to be unfinished when the restore object goes.
    m_server.Set("/s/Cello.vsmp", {200, SoundFile("Cello"), {}, TestSupport::CHttpsServer::SReply::kHeld});
    const std::string url = m_server.Url("/s/Cello.vsmp");
    EXPECT_TRUE(m_restore->RequestRepair(url, "Samp Lib"));
    // Waits without running the event loop, so nothing meant for the restore object can be
    // delivered before it is reset.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_server.Requests("/s/Cello.vsmp") == 1; }));
    m_restore.reset();
    m_server.OpenGate();
    // The job's end, seen under the library's lock, also orders its additions to the
    // manager's file cache before the manager goes.
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return m_library->FileExistsInCache(url) && !m_library->FileIsDownloading(url); }));
    // Gives anything still queued for the destroyed object a chance to arrive. A transfer started
    // by it would add a third sound.
    TestSupport::RunEventPasses(20);
    EXPECT_EQ(Sounds().size(), 2u);
}

// A delete command that the command interface refuses stops the repair before any download.
class RefusedDeleteTest : public SuggestionTest {};

TEST_F(RefusedDeleteTest, ARefusedDeleteCommandStopsTheRepair) {
    FileManagerTest::CInstalledModel model(m_cache);
    Add({{"Old", 0, 0, kMiB}}, {});
    TestSupport::CScriptedDialogs dialogs;
    dialogs.answers = {wxYES};
    CRecordingOwner owner;
    CRestore restore(&owner, m_library.get());
    restore.Hack_ConnectCommandEx(&m_cache);
    bool shown = false;
    AcceptDeletions(shown);
    // The user has agreed, but the command interface turns the deletion down: the answer is 2,
    // unlike the 3 of a user's refusal.
    EXPECT_EQ(restore.RestoreFiles({{"Cello", kSounds}}, {}, kSounds), 2);
    EXPECT_TRUE(shown);
    // The only box is the question; the failure itself is reported through the owner's text.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Are you sure you want to delete Old?");
    EXPECT_EQ(owner.texts, std::vector<std::string>{"Unable to delete the suggested files"});
}

} // namespace
} // namespace RepairTest
