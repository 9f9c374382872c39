#pragma once

#include "tests/app/mainroad/StatusTrace.h"
#include "tests/app/startup/ChildProcess.h"
#include "tests/app/startup/X11Window.h"
#include "tests/support/PacedSink.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SimPeerProcess.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace MainRoad {

// The editor program run as a new user runs it: a home of its own whose sound device plays
// into a paced pipe, a folder of three tones to import, and the simulated instrument in the
// test peer, whose files are copied into a dump folder. Points are relative to the inside of
// the editor's window.
class CEditorSession {
public:
    static inline const wxPoint kTransferButton{574, 127};
    // The toolbar's Import button.
    static inline const wxPoint kImportButton{309, 57};
    // The sound device: playback into the paced pipe, or ALSA's plain null device both ways,
    // which calls back as fast as the program takes its buffers.
    enum class ESound { kPacedPipe, kPlainNull };

    // The instrument may take a pause after each block it receives, and the tones may be
    // longer, so that a transfer lasts.
    explicit CEditorSession(int transferDelayMs = 0, int toneSeconds = 2, ESound sound = ESound::kPacedPipe);
    // The instrument is the product of the id, at that product's own versions.
    struct SProduct {
        int productId;
    };
    explicit CEditorSession(SProduct product);
    ~CEditorSession();

    // Starts the editor, with the given variables added to its environment (in place of the
    // session's own of the same name) and the arguments on its command line, and waits for its
    // window and first status.
    bool Start(const std::map<std::string, std::string>& environment = {},
               const std::vector<std::string>& arguments = {});
    // Waits for the window of the editor that was launched and its first status, as Start does.
    bool WaitForPage();
    // Starts the editor so, without waiting for anything.
    bool Launch(const std::map<std::string, std::string>& environment = {},
                const std::vector<std::string>& arguments = {});
    // The variables the editor runs with: its home, configuration and temporary folders among them.
    std::map<std::string, std::string> Environment() const;
    // Once the editor and the instrument have ended: a new unit of the same product, its memory
    // empty, and the editor started again with the file on its command line.
    bool StartAgainWith(const std::string& file);
    // The same without a file, with the given variables added to its environment.
    bool StartAgain(const std::map<std::string, std::string>& environment = {});
    // The same without waiting for anything: a box the file brings may stand before the window.
    bool LaunchAgainWith(const std::string& file);
    bool IsRunning() { return m_editor && m_editor->IsRunning(); }
    pid_t Pid() const { return m_editor ? m_editor->Pid() : -1; }

    // Waits generously (a guard against a hang, not a measurement, on the load-scaled clock) until
    // done answers true.
    bool WaitFor(const std::function<bool()>& done, int seconds = 120);
    // Waits until the window, the editor's by default, shows the same pixels in two captures in a
    // row, of more than one colour: it has painted what its last input changed.
    bool WaitForStillPicture(const TestSupport::CX11Window& window);
    bool WaitForStillPicture() { return WaitForStillPicture(m_window); }
    std::string Status() const { return m_trace.Last(); }
    bool StatusWas(const std::string& text) const { return m_trace.Holds(text); }
    // The status texts so far, and the step of the session that failed, if one did.
    std::string StatusHistory() const {
        return m_trace.History() + (m_failedStep.empty() ? "" : " [failed: " + m_failedStep + "]");
    }
    // Waits until the text is traced after the one the last wait found (it may have been replaced
    // again since).
    bool WaitForStatus(const std::string& text);
    // The instrument's synchronisation at the start has ended: a quit during it is refused.
    bool WaitForTheStartsSynchronisation() {
        return WaitForStatus("Synchronizing...") && WaitForStatus("No Audio Files Imported");
    }

    void ClickAt(wxPoint point);
    void DragAt(wxPoint from, wxPoint to);
    // Keys to the editor's window, the pointer resting on it (no window manager gives focus).
    void KeyToEditor(const std::string& keys);
    // The same, and right behind the keys what next does (a close): the display hands the editor
    // both in that order, with no pause between.
    void KeyToEditorBefore(const std::string& keys, const std::function<void()>& next);
    // A click on a menu's title in the menu bar, and one on its item once the menu shows over the
    // window there; answers whether the menu showed.
    bool ChooseMenuItem(wxPoint title, wxPoint item);
    wxImage Capture() const { return m_window.Capture(); }
    // Whether the waveform's area of the window shows other pixels than in the picture.
    bool GraphDiffersFrom(const wxImage& before) const;
    size_t PlayedNonSilentBytes() const { return m_sink ? m_sink->NonSilentBytes() : 0; }

    // The toolbar's import, in the file chooser: the three tones of the tone folder.
    bool ImportTones() { return ImportFiles(3); }
    // The same with the files of the one folder in the folder the chooser opens in, that many.
    bool ImportFiles(int count);
    // The toolbar's import of the one file of that folder: the folder opened with a double click,
    // then the file taken with one.
    bool ImportTheOnlyFile();
    // Starts the editor, imports the tones, saves the project and generates its sample file;
    // answers that file, empty when a step failed.
    std::string StartWithAGeneratedProject();
    // Starts the editor with a generated project and the transfer of its sample file.
    bool StartTransfer();
    // Waits until the page has finished a save whose status showed: the project and its sample
    // file written, and the window painted.
    bool WaitForSaveEnd();
    // Ctrl+S and the Save button of the chooser, with the name it proposes.
    bool Save();
    // The Save button of the save chooser once it shows, with the name it proposes.
    bool SaveInChooser();
    // The same in the save chooser with the title, with the name typed (none: the one it proposes);
    // a name below folders of the one the chooser shows opens each of them first.
    bool SaveInChooser(const std::string& title, const std::string& name = {});
    // Ctrl+Q, made again after each refusal while work runs; answers the exit status once the
    // editor ended.
    int Quit();
    // The window manager's close of the editor's window (WM_DELETE_WINDOW).
    void CloseWindow() { m_window.RequestClose(); }
    // Answers the exit status once the editor ended by itself.
    int WaitForEnd();
    // Writes the editor's threads' stacks, the display's windows and a picture of the screen into
    // the log, for an editor that did not end or answer in time.
    void ReportHang(const std::string& reason, const std::string& name);
    // Sends the signal to the editor, as the end of the desktop session does.
    void Signal(int signal);
    // How many of the signals the editor has handled so far.
    size_t SignalsHeard() const { return m_trace.Traced("end").size(); }
    // The texts the editor traced under the mask so far (status, end, record), oldest first.
    std::vector<std::string> Traced(const std::string& mask) const { return m_trace.Traced(mask); }

    bool HasWindow(const std::string& title);
    bool WaitForWindow(const std::string& title);
    // Return on the window with the title, which takes its default button (or the key given);
    // answers whether the window went away.
    bool DismissWindow(const std::string& title, const std::string& key = "Return");
    void Screenshot(const std::string& name);
    // A screenshot of another window of the editor, found by its title.
    void ScreenshotWindow(const std::string& title, const std::string& name);

    // The sample file saved in the project folder, empty if none.
    std::string ProjectSampleFile() const;
    // The project file saved in the project folder, empty if none.
    std::string ProjectFile() const;
    // The root keys of the zones of the saved project file.
    std::set<int> SavedRootKeys() const;
    // While held, the editor's generations wait before they code their strokes (the editor's
    // test-only VESK_TEST_GENERATION_GATE), so that the session acts while one surely runs.
    void HoldGenerations();
    void ReleaseGenerations();
    // The size in bytes of the largest take under the editor's temporary folder, where it records.
    uintmax_t LargestTake() const;
    // The editor's home folder.
    std::string HomeFolder() const { return m_scratch / "home"; }
    // The editor's settings file in its home.
    std::string SettingsFile() const { return m_scratch / "config/Tolvane/Vesk Sample Editor.conf"; }
    // The temporary files that replace the file, beside it.
    static std::vector<std::string> TemporaryFilesOf(const std::string& file);
    // Whether the instrument holds, under the name of a local file, that file's bytes: all of
    // them, or all after the file's header, whose fields the transfer carries in its own messages.
    bool InstrumentHoldsFile(const std::string& localPath) const;
    // The names of the instrument's files (".partial" added to one not written to its end), as
    // the instrument's last copy into the dump folder shows them.
    std::vector<std::string> InstrumentFiles() const;
    // The sample files of every format in the project folder.
    std::vector<std::string> ProjectSampleFiles() const;
    // Unplugs the instrument: the test peer stops, and the editor hears the device go.
    void UnplugInstrument();
    // Waits for the instrument's end, which follows the editor's; its copy is then complete.
    int WaitForInstrumentEnd() { return m_peer->Wait(); }
    // Holds the instrument's answers (it takes what the editor sends, and answers nothing) and lets
    // them go: a close waits at the connection's end meanwhile.
    void HoldInstrument();
    void ReleaseInstrument();
    // Waits until the editor has traced that it accepted a close (WXTRACE=close).
    bool WaitForCloseAccepted();
    // What the editor has written to its error output so far.
    std::string ErrorOutput() const;
    // The folder of the editor's own data in its home.
    std::string UserDataFolder() const { return m_scratch / "home/.Vesk Sample Editor"; }

private:
    CEditorSession(const std::vector<std::string>& peerOptions, int toneSeconds, ESound sound);
    // A new unit of the same product, its memory empty, once the instrument has ended.
    void RenewInstrument();
    wxPoint OnScreen(wxPoint point) const;
    // Keeps the step that failed and screenshots of the editor and its chooser; answers false.
    bool Failed(const std::string& step);
    // Keeps a screenshot of a box that failed a step, and names the step, saying whether the box lay
    // under another window.
    std::string FailedBox(const TestSupport::CX11Window& window, const std::string& title,
                          const std::string& what);
    std::string GenerationGate() const { return m_scratch / "generation.gate"; }
    std::string AnswersHold() const { return m_scratch / "answers.hold"; }
    // The first file of the project folder whose extension the test accepts, empty if none.
    std::string ProjectFolderFile(const std::function<bool(const std::string&)>& extension) const;

    TestSupport::CScratchDir m_scratch;
    std::unique_ptr<TestSupport::CPacedSink> m_sink;
    std::vector<std::string> m_peerOptions;
    std::unique_ptr<TestSupport::CSimPeerProcess> m_peer;
    std::unique_ptr<TestSupport::CChildProcess> m_editor;
    TestSupport::CX11Window m_window;
    CStatusTrace m_trace;
    size_t m_statusesRead = 0;
    std::string m_failedStep;
};

} // namespace MainRoad
