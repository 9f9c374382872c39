// Listening and recording through the view on a real audio stream: the sound device is the
// ALSA file device, which writes what is played into a file and reads what is recorded from
// another (a tone), both as fast as the stream runs.
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/NoteBook.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/core/App.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/Project.h"
#include "lib/protocol/midix/MIDIXEvent.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ZoneFixture.h"
#include "tests/app/audio/FileSinkHome.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/NullDevice.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/PacedSink.h"
#include "tests/support/ScratchDir.h"

#include <wx/filename.h>
#include <wx/regex.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Project::EParamStroke;
using TestSupport::RunEventsUntil;
using ViewTest::Frame;
using ViewTest::PumpFor;
using ViewTest::Settle;

constexpr int kPreviewKey = 126;

// Raw 16-bit stereo frames of a loud tone, for the capture side of the device.
std::string WriteCaptureTone(const std::string& path, int frames) {
    std::string bytes;
    bytes.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        const auto v =
            static_cast<int16_t>(std::lround(16000.0 * std::sin(i * 2.0 * 3.14159265358979 / 109.0)));
        for (int ch = 0; ch < 2; ++ch) {
            bytes.push_back(static_cast<char>(v & 0xff));
            bytes.push_back(static_cast<char>((v >> 8) & 0xff));
        }
    }
    TestSupport::WriteFileBytes(path, bytes);
    return path;
}

// Capture from the tone; playback into the file given, or to nothing. An asym device replaces
// the default, because one file device serving both directions writes stale frames.
std::string Devices(const TestSupport::CScratchDir& scratch, const std::string& playback) {
    const std::string tone = WriteCaptureTone(scratch / "input.raw", 48000 * 30);
    const std::string out = playback.empty() ? std::string("{ type vesk_null }")
                                             : "{ type file; slave.pcm { type vesk_null }; file \"" +
                                                   playback + "\"; format \"raw\" }";
    return TestSupport::NullDeviceType() + "pcm.!default { type asym; playback.pcm " + out +
           " capture.pcm { type file; slave.pcm { type vesk_null }; " + "file \"/dev/null\"; infile \"" +
           tone + "\"; format \"raw\" } }\n";
}

// Gives the program its home back, and the audio library the devices of that home, once the
// test's home is gone.
class CHomeKeeper {
public:
    CHomeKeeper() { wxGetEnv("HOME", &m_home); }
    ~CHomeKeeper() {
        wxSetEnv("HOME", m_home);
        Quarn::Audio::CFactory::Get().ReInit();
    }

private:
    wxString m_home;
};

// A clock that shows the recording limit once it has started and the take holds frames: a loaded
// machine may not have captured any by the recorder's first tick.
class CLimitClock : public CView::IRecordClock {
public:
    explicit CLimitClock(std::function<bool()> recorded) : m_recorded(std::move(recorded)) {}
    void Start() override { m_started = true; }
    void Pause() override {}
    int64_t TimeMicro() const override { return m_started && m_recorded() ? 900001000 : 0; }

private:
    std::function<bool()> m_recorded;
    bool m_started = false;
};

class PlayRecordTest : public ViewTest::ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        ASSERT_TRUE(view->GetAudioHandler().IsInputStreamValid()) << "the file device opens";
        Simple().Bind(wxEventTypeTag<wxCommandEvent>(EVENT_RECORD_RESPONSE), &PlayRecordTest::OnResponse,
                      this);
    }
    void TearDown() override {
        if (view->GetAudioHandler().IsRecordingOrArm())
            view->RecordStop(false);
        Simple().Unbind(wxEventTypeTag<wxCommandEvent>(EVENT_RECORD_RESPONSE), &PlayRecordTest::OnResponse,
                        this);
        ZoneFixture::TearDown();
    }
    void OnResponse(wxCommandEvent& event) {
        responses.push_back(std::to_string(event.GetId()) + ":" + std::to_string(event.GetInt()));
        event.Skip();
    }
    CTabSimple& Simple() { return *view->GetNoteBook()->GetTab_Simple(); }

    // The preview stroke's frame count, 0 while there is none.
    int PreviewFrames() {
        const Project::CZone* zone = Project().Zone_GetFromRoot(kPreviewKey);
        if (!zone || zone->Stroke_Cnt() == 0)
            return 0;
        return static_cast<int>((*zone->Stroke_CBegin())->Get(EParamStroke::m_end).GetNumber());
    }
    // The key of the first stroke cut from the media file of that name (as the importer writes
    // it, without the double slash), -1 when none.
    int KeyOf(const wxString& take) {
        const Project::CMediaFile* media = Project().Media_GetFromName(take);
        if (!media)
            media = Project().Media_GetFromName(wxFileName(take).GetFullPath());
        if (!media)
            return -1;
        for (auto zone = Project().Zone_CBegin(); zone != Project().Zone_CEnd(); ++zone)
            for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
                if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() == media->GetId())
                    return (*zone)->Get(Project::EParamZone::m_rootKey).ToInt();
        return -1;
    }
    // Arms for the key and waits until the preview shows the take.
    wxString RecordUntilShown(int key) {
        EXPECT_TRUE(view->RecordArm(key));
        const wxString take = view->GetAudioHandler().RecordGetFileName();
        EXPECT_TRUE(RunEventsUntil([&] { return PreviewFrames() > 0; }));
        return take;
    }

    TestSupport::CScratchDir scratch;
    CHomeKeeper keeper;
    TestSupport::CFileSinkHome home{Devices(scratch, "")};
    std::vector<std::string> responses;
};

// Playback paced through the pipe, so that what is played can be read back.
class PlayTest : public PlayRecordTest {
protected:
    TestSupport::CScratchDir playScratch;
    TestSupport::CPacedSink sink{playScratch / "played.pipe"};
    CHomeKeeper playKeeper;
    TestSupport::CFileSinkHome playHome{Devices(playScratch, playScratch / "played.pipe")};
};

TEST_F(PlayTest, APlayedStrokeWritesItsFramesToTheDevice) {
    Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Settle();
    const size_t before = sink.Bytes().size();
    view->Audio_Play(VAudio::kPlayNormal, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return view->GetAudioHandler().IsPlaying(); }));
    ASSERT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsPlaying(); }))
        << "a stroke without loop ends by itself";
    const std::string bytes = sink.Bytes().substr(before);
    // A second of the tone, in 16-bit stereo frames at the stream's rate (44.1 or 48 kHz). On a
    // loaded machine the device may drop what it still queued when the stream ends.
    const size_t first = bytes.find_first_not_of('\0');
    const size_t last = bytes.find_last_not_of('\0');
    ASSERT_NE(first, std::string::npos) << "the tone was played, not silence";
    const size_t frames = (last - first) / 4;
    EXPECT_GT(frames, 22050u);
    EXPECT_LT(frames, 50000u);

    view->Audio_Play(VAudio::kPlayNormal, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return view->GetAudioHandler().IsPlaying(); }));
    view->Audio_Stop();
    EXPECT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsPlaying(); }));
}

// The import page plays once what the other pages loop. While the project names the import
// page the player's source is the media file, which nothing plays; the view takes the page from
// the notebook, so a project that names the loop page while the notebook shows the import page
// has the looped stroke played under the import page's rule.
TEST_F(PlayTest, PlayOnTheImportPageForcesNoLoop) {
    using Project::ETabId;
    {
        Project::CScopedAccess access(Project());
        Project().Stroke_AddFromAudioFile(toneMedia, 1.0f, 84, Project::EStrokeType::kType0, 0, 44100, 0,
                                          44100, true, 22050, 22050, false, Project::CProject::kUp, false);
    }
    view->EnableAdvancedMode(true);
    Project().Focus_SetNote(84, Project::EMultiSel::kSingle);
    Settle();
    ASSERT_TRUE(Project().Focus_GetStroke()->Get(EParamStroke::m_loopEnabled).ToBool());
    // A second of the tone in 16-bit stereo at up to 48 kHz.
    constexpr size_t kOnePass = 48000 * 4;
    struct SCase {
        ETabId shown;
        bool loops;
    };
    for (const SCase c : {SCase{ETabId::kLoop, true}, SCase{ETabId::kImport, false}}) {
        view->GetNoteBook()->SetTabFocus(c.shown);
        Project().System_Set(Project::EParamSystem::tabFocus,
                             Project::SValue(static_cast<int32_t>(ETabId::kLoop)));
        Settle();
        ASSERT_EQ(view->GetNoteBook()->GetTabFocus(), static_cast<int>(c.shown));
        ASSERT_EQ(view->GetAudioHandler().GetSrc(), CAudioHandler::kSourceStroke);
        const size_t before = sink.NonSilentBytes();
        view->Audio_Play(VAudio::kPlayNormal, 0);
        ASSERT_TRUE(RunEventsUntil([&] { return view->GetAudioHandler().IsPlaying(); }));
        if (c.loops) {
            EXPECT_TRUE(RunEventsUntil([&] { return sink.NonSilentBytes() - before > 3 * kOnePass; }));
            EXPECT_TRUE(view->GetAudioHandler().IsPlaying()) << "the loop goes on until stopped";
            view->Audio_Stop();
            EXPECT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsPlaying(); }));
        } else {
            ASSERT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsPlaying(); }))
                << "played once, it ends by itself";
            EXPECT_LT(sink.NonSilentBytes() - before, kOnePass + kOnePass / 10);
        }
    }
}

TEST_F(PlayTest, SpacePlaysTheFocusedStrokeAndStopsIt) {
    Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Settle();
    wxCommandEvent space;
    view->OnKeySpace(space);
    ASSERT_TRUE(RunEventsUntil([&] { return view->GetAudioHandler().IsPlaying(); }));
    view->OnKeySpace(space);
    EXPECT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsPlaying(); }));
}

TEST_F(PlayRecordTest, ATakeGrowsAtKey126WhileRecordedAndIsImportedByAutomaticAssignment) {
    const wxString take = RecordUntilShown(-1);
    EXPECT_TRUE(Frame().recModeInput) << "keyboard clicks are locked out";
    const wxString folder = CApp::S_Get()->GetTempFolderPath();
    wxRegEx name("^" + wxRegEx::QuoteMeta(folder) +
                     "/rec_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.wav$",
                 wxRE_EXTENDED);
    EXPECT_TRUE(name.Matches(take)) << take;
    EXPECT_EQ(responses, (std::vector<std::string>{"0:-1", "2:0"}));
    EXPECT_EQ(KeyOf(take), kPreviewKey);
    const int first = PreviewFrames();
    ASSERT_TRUE(RunEventsUntil([&] { return PreviewFrames() > first; }))
        << "the preview grows with each tick";

    view->RecordStop(true);
    Settle();
    EXPECT_EQ(responses.back(), "4:0");
    EXPECT_FALSE(Frame().recModeInput);
    EXPECT_EQ(PreviewFrames(), 0) << "the preview has left the project";
    const int key = KeyOf(take);
    EXPECT_NE(key, -1) << "the take was imported";
    EXPECT_NE(key, kPreviewKey);
    EXPECT_EQ(view->GetRecordKey(), -1);
}

TEST_F(PlayRecordTest, RecordToKeyDuringARecordingKeepsBothTakesInFilesOfTheirOwn) {
    // The popup key follows a zone dropped on key 50.
    Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Settle();
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 50);
    ASSERT_EQ(view->GetPopupKey(), 50);
    const int held = Project().Zone_GetFromRoot(50)->Stroke_Cnt();

    const wxString first = RecordUntilShown(-1);
    wxCommandEvent recordToKey(wxEVT_MENU, CView::kPopupRecord);
    view->GetEventHandler()->ProcessEvent(recordToKey);
    const wxString second = view->GetAudioHandler().RecordGetFileName();
    EXPECT_EQ(view->GetRecordKey(), 50);
    ASSERT_NE(first, second);
    ASSERT_TRUE(RunEventsUntil([&] { return PreviewFrames() > 0; }));
    view->RecordStop(true);
    Settle();

    EXPECT_NE(KeyOf(first), -1);
    EXPECT_EQ(KeyOf(second), 50);
    EXPECT_EQ(Project().Zone_GetFromRoot(50)->Stroke_Cnt(), held + 1);
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_TRUE(wxFileExists(second));
    EXPECT_EQ(FocusedRoot(), 50);
}

// A kept take that lost input, or whose file missed writes, says so in a box over the editor's
// window once it is imported, never over another box; what was lost before the take started,
// while the input was only monitored, is not the take's. The test makes a loss of its own; a
// loaded machine may make the ring lose more, which the take's own account holds, so the warning
// names both.
TEST_F(PlayTest, AKeptTakeThatLostInputSaysSo) {
    boxes.boxes.clear();
    const auto incomplete = [&] {
        std::vector<wxString> said;
        for (const auto& box : boxes.boxes)
            if (box.message.Contains("is not complete")) {
                EXPECT_EQ(box.caption, wxTheApp->GetAppDisplayName() + " Warning");
                EXPECT_EQ(box.style, wxOK | wxICON_WARNING);
                EXPECT_EQ(box.parent, wxGetTopLevelParent(view));
                said.push_back(box.message);
            }
        return said;
    };
    const auto lost = [](const wxString& take, int64_t samples) {
        return wxString::Format("The take \"%s\" is not complete: %lld input samples came faster than the "
                                "program could take them and were lost",
                                take, static_cast<long long>(samples));
    };
    const auto ownLoss = [&] { return view->GetAudioHandler().RecordGetTakeAccount().LostSamples(); };
    view->Record_OnLoss({5000, 0});
    const wxString take = RecordUntilShown(-1);
    view->Record_OnLoss({700, 0});
    view->Record_OnLoss({300, 2});
    view->RecordStop(true);
    Settle();
    EXPECT_NE(KeyOf(take), -1) << "the take is imported as it is";
    std::vector<wxString> said{lost(take, 1000 + ownLoss()) + "; 2 writes to its file failed."};
    EXPECT_EQ(incomplete(), said);

    // The next take starts with nothing lost but what its own account holds.
    const wxString next = RecordUntilShown(-1);
    view->RecordStop(true);
    Settle();
    EXPECT_NE(KeyOf(next), -1);
    if (ownLoss() > 0)
        said.push_back(lost(next, ownLoss()) + ".");
    EXPECT_EQ(incomplete(), said);
}

// A take onto a disk that fills while it records (the program's temporary folder a small file
// system) stops at once: it is kept and imported as far as its file took it, and one box says why
// and how long it is.
TEST_F(PlayRecordTest, ATakeOntoADiskThatFillsStopsAtOnceAndSaysWhy) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    const TestSupport::CSmallFileSystem disk(CApp::S_Get()->GetTempFolderPath().utf8_string(), 1 << 20);
    ASSERT_TRUE(disk.IsMounted());
    boxes.boxes.clear();
    ASSERT_TRUE(view->RecordArm(-1));
    const wxString take = view->GetAudioHandler().RecordGetFileName();
    ASSERT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsRecordingOrArm(); }))
        << "the take stops by itself";
    Settle();
    EXPECT_EQ(responses.back(), "4:0");
    EXPECT_NE(KeyOf(take), -1) << "the kept take is imported";
    const Quarn::Audio::STakeAccount account = view->GetAudioHandler().RecordGetTakeAccount();
    EXPECT_EQ(account.m_writeError, ENOSPC);
    EXPECT_GT(account.m_writtenFrames, 0);
    // The device gives input faster than a real one, which the input ring may lose: that is said
    // in the same box, after the stop.
    std::vector<wxString> said;
    for (const auto& box : boxes.boxes)
        if (box.message.Contains(take))
            said.push_back(box.message.BeforeFirst('\n'));
    EXPECT_EQ(said, (std::vector<wxString>{
                        wxString::Format("The take \"%s\" stopped: the disk is full. %.1f s were kept.", take,
                                         account.WrittenSeconds())}));
}

TEST_F(PlayRecordTest, EscapeDiscardsTheTake) {
    const wxString take = RecordUntilShown(60);
    wxCommandEvent key;
    view->OnKeyEsc(key);
    Settle();
    EXPECT_EQ(responses.back(), "4:1") << "stopped without a take kept";
    EXPECT_EQ(KeyOf(take), -1);
    EXPECT_FALSE(Project().Media_GetFromName(take));
    EXPECT_FALSE(Frame().recModeInput);
}

TEST_F(PlayRecordTest, WhileARecordingIsArmedANoteFromTheInstrumentLeavesTheFocus) {
    using Quarn::Protocol::MIDIX::CMIDIXEvent;
    Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Project().System_Set(Project::EParamSystem::autoFocus, Project::SValue(true));
    Settle();
    RecordUntilShown(60);
    const int focused = FocusedRoot();
    ASSERT_NE(focused, 48);
    CMIDIXEvent note(CMIDIXEvent::kNoteOn, 48, 100);
    view->GetEventHandler()->ProcessEvent(note);
    Settle();
    EXPECT_EQ(FocusedRoot(), focused);
}

TEST_F(PlayRecordTest, ARecordingStopsByItselfAt900SecondsAndItsTakeIsImportedAtItsKey) {
    view->SetRecordClock(std::make_unique<CLimitClock>([this] { return PreviewFrames() > 0; }));
    ASSERT_TRUE(view->RecordArm(40));
    const wxString take = view->GetAudioHandler().RecordGetFileName();
    ASSERT_TRUE(RunEventsUntil([&] { return !view->GetAudioHandler().IsRecordingOrArm(); }));
    Settle();
    EXPECT_EQ(responses.back(), "4:0");
    EXPECT_EQ(KeyOf(take), 40);
    EXPECT_FALSE(Frame().recModeInput);
}

// Without a sound device arming answers false and nothing else happens.
class NoDeviceRecordTest : public ViewTest::ZoneFixture {};

TEST_F(NoDeviceRecordTest, ArmingAnswersFalseAndTakesNoLock) {
    view->GetAudioHandler().SetAudioDevice(SAudioDevice{});
    boxes.boxes.clear();
    ASSERT_FALSE(view->GetAudioHandler().IsInputStreamValid());
    EXPECT_FALSE(view->RecordArm(60));
    EXPECT_FALSE(Frame().recModeInput);
    EXPECT_EQ(view->GetRecordKey(), -1);
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
