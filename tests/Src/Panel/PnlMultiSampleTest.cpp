// The "Manual Import" dialog on the test display, inside the running application
// object (settings, main frame with a main view): files chosen through the scripted
// file chooser, clicks and keys through the X server or as the controls' own events.
#include "Src/Panel/PnlMultiSample.h"

#include "app/controls/Button.h"
#include "app/controls/Combo.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/WidgetBase.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/MainFrameBase.h"
#include "app/core/Registry.h"
#include "app/import/ImportTypes.h"
#include "resources/catalogue/Layouts.h"
#include "tests/Src/Panel/DialogApp.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;
using UserInput::CScript;

// Mono 16-bit 44.1 kHz audio: half a second of each note, one second apart; an empty
// note is a burst of noise, which has no pitch.
std::string NotesWave(std::initializer_list<double> frequencies) {
    constexpr int kRate = 44100;
    // Note n, counted from 0, starts at n + 0.5 s and ends at n + 1 s, so half a second of silence
    // separates neighbours and one second follows the last. Three notes give 4 s, or 176400
    // samples, with starts at 0.5, 1.5 and 2.5 s.
    std::vector<double> samples(static_cast<size_t>(kRate) * (frequencies.size() + 1), 0.0);
    size_t at = kRate / 2;
    uint32_t noise = 12345;
    for (double frequency : frequencies) {
        for (int i = 0; i < kRate / 2; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, and the generator relies on it.
            // The upper 24 bits divided by 2^24, less 0.5, give a value from -0.5 to just below
            // 0.5.
            noise = noise * 1664525u + 1013904223u;
            // A linear ramp of 441 samples, 10 ms, at both ends avoids a click: the factor is 0 at
            // i = 0, about 0.5 at i = 220 and 1 from i = 441 until the ramp down.
            const double fade = std::min(1.0, std::min(i, kRate / 2 - i) / 441.0);
            samples[at + static_cast<size_t>(i)] =
                fade * (frequency > 0 ? 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / kRate)
                                      : (static_cast<double>(noise >> 8) / (1 << 24) - 0.5));
        }
        at += kRate;
    }
    std::string pcm;
    for (double v : samples)
        AudioFixtures::PutLE(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))), 2);
    return AudioFixtures::Wave(1, 1, kRate, 16, pcm);
}

// Equal temperament with key 69 at 440 Hz; twelve keys double the frequency. Key 60 gives 440 *
// 2^(-9/12), about 261.6 Hz.
double Hz(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// Tests write WAV files to a scratch folder, hand them to the dialog through Choose and then read
// its getters and controls. The dialog is a plain member, so it exists before the test body
// starts; Show or a modal call makes it visible. The scripted dialogs are declared before it and
// thus outlive it.
class PnlMultiSampleTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = files / name;
        TestSupport::WriteFileBytes(path, bytes);
        return path;
    }
    std::string Notes(const std::string& name, std::initializer_list<double> frequencies) {
        return Write(name, NotesWave(frequencies));
    }

    template <class T> T& Control(const char* name) {
        return *wxStaticCast(dialog.FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    wxString FileText() { return Control<wxStaticText>("wxID_STATIC_MULTI_FILENAME").GetLabel(); }

    // The user picks the files in the chooser that "Files..." opens.
    void Choose(const std::vector<std::string>& paths) {
        wxArrayString answer;
        for (const std::string& path : paths)
            answer.Add(path);
        // Queued before the click, because the chooser takes its answer from here while the click
        // is handled.
        dialogs.files.push_back(answer);
        // The count from before the click tells this chooser from earlier ones in the same test.
        // The tests read the proposals right after Choose, so they rely on the files having been
        // examined when the wait ends.
        const size_t asked = dialogs.choosers.size();
        UserInput::Click(Control<CButton>("ID_CBUTTON_MULTI_FILES"));
        ASSERT_TRUE(RunEventsUntil([&] { return dialogs.choosers.size() > asked; }));
    }

    void Show() {
        dialog.Show();
        ASSERT_TRUE(RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
    }

    TestSupport::CScratchDir files;
    TestSupport::CScriptedDialogs dialogs;
    CPnlMultiSample dialog{CApp::S_Get()->GetMainFrame()};
};

TEST_F(PnlMultiSampleTest, OpensWithoutFilesAtKey36AndOkDisabled) {
    Show();
    EXPECT_EQ(dialog.GetTitle(), "Manual Import");
    EXPECT_EQ(FileText(), "Please browse for file(s)");
    EXPECT_EQ(dialog.GetNoteStart(), 36);
    EXPECT_EQ(Control<CSpinCtrlCustom>("ID_SPIN_MULTI_NOTESTART").GetLabel(), "C2");
    EXPECT_EQ(dialog.GetNoteAssignInterval(), kIntervalWhiteKeys);
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetSelection(), 1);
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetStrings().size(), 13u);
    EXPECT_EQ(dialog.GetAnalyzeThreshold(), -45);
    EXPECT_FALSE(dialog.IsMulti());
    EXPECT_FALSE(Control<CButton>("wxID_OK_MULTI_DLG").IsEnabled());
    EXPECT_EQ(Control<CButton>("ID_CBUTTON_MULTI_FILES").GetText(), "Files...");
    EXPECT_FALSE(Control<CSpinCtrlCustom>("ID_SPIN_MULTI_THRESHOLD").IsShown());
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "manual-import").empty());
}

TEST_F(PnlMultiSampleTest, AMultiStrokeFileProposesItsStartKeyAndInterval) {
    const std::string path = Notes("scale.wav", {Hz(60), Hz(62), Hz(64)});
    Show();
    Choose({path});
    const TestSupport::CScriptedDialogs::SChooser& asked = dialogs.choosers.back();
    EXPECT_EQ(asked.message, "Select Files to Import...");
    EXPECT_EQ(asked.wildcard, "Audio Files (*.wav;*.aiff;*.aif)|*.wav;*.aiff;*.aif");
    EXPECT_EQ(asked.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    EXPECT_EQ(dialog.GetNoteStart(), 60);
    EXPECT_EQ(dialog.GetNoteAssignInterval(), 2);
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetSelection(), 2) << "the entry \"2 semi\"";
    EXPECT_EQ(Control<CSpinCtrlCustom>("ID_SPIN_MULTI_NOTESTART").GetLabel(), "C4");
    // Multi means several strokes in one file; choosing several files makes it false, as a later
    // test shows.
    EXPECT_TRUE(dialog.IsMulti());
    EXPECT_TRUE(Control<CButton>("wxID_OK_MULTI_DLG").IsEnabled());
    EXPECT_TRUE(FileText().EndsWith("scale.wav"));
    EXPECT_TRUE(dialogs.boxes.empty());
    // The chosen folder is where the chooser opens next time.
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetMediaDir(), files.Path().string());
    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "manual-import-scale").empty());
}

TEST_F(PnlMultiSampleTest, WhiteAndBlackKeysGiveTheirIntervals) {
    Show();
    // The steps 2, 2 and 1 are uneven, but the keys are neighbouring white keys. The black keys
    // below have steps of 2 and 3.
    Choose({Notes("white.wav", {Hz(60), Hz(62), Hz(64), Hz(65)})});
    EXPECT_EQ(dialog.GetNoteStart(), 60);
    EXPECT_EQ(dialog.GetNoteAssignInterval(), kIntervalWhiteKeys);
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetSelection(), 1) << "\"White Keys\"";

    Choose({Notes("black.wav", {Hz(61), Hz(63), Hz(66)})});
    EXPECT_EQ(dialog.GetNoteStart(), 61);
    EXPECT_EQ(dialog.GetNoteAssignInterval(), kIntervalBlackKeys) << "kept though no entry shows it";
    // The combo's entries have the indexes 0 to 12, yet the selection must hold 24 as it is,
    // without being moved to a valid entry.
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetSelection(), 24);
}

TEST_F(PnlMultiSampleTest, StrokesOnOneKeyOrWithoutKeyKeepTheEarlierProposals) {
    Show();
    // Start 60 and interval 2 differ from the opening values 36 and White Keys, so a kept proposal
    // can be told from a reset.
    Choose({Notes("scale.wav", {Hz(60), Hz(62), Hz(64)})});
    ASSERT_EQ(dialog.GetNoteStart(), 60);
    // Two equal keys give no step. In the second file the noise has no key, and that one stroke is
    // enough to refuse a proposal from 67 and 71.
    for (const auto& [name, notes] : {std::pair{"same.wav", NotesWave({Hz(67), Hz(67)})},
                                      std::pair{"noise.wav", NotesWave({Hz(67), 0.0, Hz(71)})}}) {
        Choose({Write(name, notes)});
        EXPECT_EQ(dialog.GetNoteStart(), 60) << name;
        EXPECT_EQ(dialog.GetNoteAssignInterval(), 2) << name;
        EXPECT_EQ(FileText(), fs::path(files.Path()).filename().string() + "/" + name);
    }
}

TEST_F(PnlMultiSampleTest, ASingleStrokeGivesItsKeyWithIntervalOne) {
    Show();
    // One stroke has no step to measure; the interval still moves from White Keys to 1.
    Choose({Notes("a4.wav", {Hz(69)})});
    EXPECT_EQ(dialog.GetNoteStart(), 69);
    EXPECT_EQ(dialog.GetNoteAssignInterval(), 1);
    EXPECT_EQ(Control<CCombo>("ID_COMBO_INTERVAL").GetSelection(), 0) << "\"1 semi\"";
    EXPECT_FALSE(dialog.IsMulti());
}

TEST_F(PnlMultiSampleTest, SeveralFilesAreCountedAndNotAnalysed) {
    Show();
    // Sets the multi flag and start key 60, so that the next choice must clear the one and keep
    // the other.
    Choose({Notes("scale.wav", {Hz(60), Hz(62), Hz(64)})});
    ASSERT_TRUE(dialog.IsMulti());
    // Damaged files: an analysis would have said so.
    Choose({Write("a.wav", "RIFF"), Write("b.wav", "RIFF"), Write("c.wav", "RIFF")});
    EXPECT_EQ(FileText(), "3 files selected");
    EXPECT_FALSE(dialog.IsMulti());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(dialog.GetNoteStart(), 60);
}

TEST_F(PnlMultiSampleTest, ResettingTheStartKeyRestores36) {
    Show();
    Choose({Notes("a4.wav", {Hz(69)})});
    ASSERT_EQ(dialog.GetNoteStart(), 69);
    CSpinCtrlCustom& spin = Control<CSpinCtrlCustom>("ID_SPIN_MULTI_NOTESTART");
    wxWindow& text = *spin.GetTextSegment();
    // A double click on the number resets it. The new value arrives through events, hence the
    // wait.
    TestSupport::ClickAndWait(text, {.count = 2});
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.GetNoteStart() == 36; }));
    EXPECT_EQ(spin.GetLabel(), "C2");
    // A step of the plus end moves the key by one.
    UserInput::Click(*spin.GetSegment(CSpinCtrlCustom::kButtonRight));
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.GetNoteStart() == 37; }));
}

TEST_F(PnlMultiSampleTest, TheIntervalChoiceIsMapped) {
    Show();
    CCombo& combo = Control<CCombo>("ID_COMBO_INTERVAL");
    // The index equals the interval except for the first two entries. Index 0 has to come first:
    // the dialog opens with 23, which would satisfy the wait for index 1 without any event.
    for (const auto& [index, interval] : {std::pair{0, 1}, std::pair{1, 23}, std::pair{5, 5}}) {
        // The entry chosen in the combo's menu.
        wxCommandEvent chosen(wxEVT_MENU, CCombo::kMenuIdFirst + index);
        combo.ProcessWindowEvent(chosen);
        ASSERT_TRUE(RunEventsUntil([&] { return dialog.GetNoteAssignInterval() == interval; })) << index;
        EXPECT_EQ(combo.GetSelection(), index);
    }
}

TEST_F(PnlMultiSampleTest, OkEndsOnlyWhileTheChosenFilesExist) {
    const std::string path = Notes("a4.wav", {Hz(69)});
    bool stayedOpen = false;
    CScript script({[&] { return dialog.IsShownOnScreen(); },
                    [&] {
                        // The file must exist while it is chosen, since the choice is what enables
                        // OK. Removing it afterwards leaves the check on OK as what keeps the
                        // dialog open.
                        Choose({path});
                        fs::remove(path);
                        UserInput::Click(Control<CButton>("wxID_OK_MULTI_DLG"));
                        return true;
                    },
                    [&] {
                        // The click has been handled once the pointer rests on the button.
                        RunEventsUntil([] { return true; });
                        stayedOpen = dialog.IsModal();
                        // The same path is filled again and nothing is chosen anew: the refused OK
                        // must have kept the choice.
                        TestSupport::WriteFileBytes(path, NotesWave({Hz(69)}));
                        UserInput::Click(Control<CButton>("wxID_OK_MULTI_DLG"));
                        return true;
                    }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), 5100);
    EXPECT_TRUE(stayedOpen);
    wxArrayString paths;
    dialog.GetPaths(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], path);
}

TEST_F(PnlMultiSampleTest, CancelEndsWithCancel) {
    CScript script({[&] { return dialog.IsShownOnScreen(); },
                    [&] {
                        UserInput::Click(Control<CButton>("wxID_CANCEL"));
                        return true;
                    }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_CANCEL);
}

TEST_F(PnlMultiSampleTest, DamagedOrUnreadableFilesAreReportedAndChangeNothing) {
    Show();
    Choose({Notes("scale.wav", {Hz(60), Hz(62), Hz(64)})});
    ASSERT_TRUE(dialog.IsMulti());
    // In the plain WAV layout with a 16-byte format chunk the samples start at byte 44, so 40
    // bytes end inside the header of the data chunk.
    std::string truncated = NotesWave({Hz(67)});
    truncated.resize(40);
    std::string lyingSizes = NotesWave({Hz(67)});
    // Bytes 4 to 7 hold the RIFF size and bytes 16 to 19 the size of the first chunk; both now
    // claim far more than the file has. The second one also wraps in 32-bit sums: 0xFFFFFFF0 + 20
    // gives 4.
    lyingSizes.replace(4, 4, AudioFixtures::LE(0x7FFFFFF0, 4));
    lyingSizes.replace(16, 4, AudioFixtures::LE(0xFFFFFFF0, 4));
    // A folder with an audio suffix exists, but cannot be read as a file.
    fs::create_directories(files.Path() / "folder.wav");
    const std::string bad[] = {Write("truncated.wav", truncated), Write("sizes.wav", lyingSizes),
                               files / "folder.wav"};
    for (const std::string& path : bad) {
        const size_t before = dialogs.boxes.size();
        Choose({path});
        ASSERT_EQ(dialogs.boxes.size(), before + 1) << path;
        EXPECT_EQ(dialogs.boxes.back().style, wxOK | wxICON_ERROR);
        EXPECT_TRUE(dialogs.boxes.back().message.Contains(fs::path(path).filename().string())) << path;
        EXPECT_EQ(dialog.GetNoteStart(), 60) << path;
        EXPECT_EQ(dialog.GetNoteAssignInterval(), 2) << path;
        EXPECT_TRUE(dialog.IsMulti()) << path;
    }
}

TEST_F(PnlMultiSampleTest, KeysAndTheWheelGoToTheMainView) {
    Show();
    DialogAppFixture::CViewFrame& frame = DialogAppFixture::App().Frame();
    // The frame belongs to the application and outlives this test, so records of earlier tests are
    // dropped.
    frame.keys.clear();
    CCombo& combo = Control<CCombo>("ID_COMBO_INTERVAL");
    // The frame records a key press as its code, a release as the negated code and a wheel turn as
    // 0. Key events do not climb to parent windows by themselves in wxWidgets, so the keys arrive
    // only when passed on, here from the combo and from the spin control's text.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_SPACE;
    combo.ProcessWindowEvent(down);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_SPACE;
    Control<CSpinCtrlCustom>("ID_SPIN_MULTI_NOTESTART").GetTextSegment()->ProcessWindowEvent(up);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    dialog.ProcessWindowEvent(wheel);
    EXPECT_EQ(frame.keys, (std::vector<int>{WXK_SPACE, -WXK_SPACE, 0}));
}

} // namespace
