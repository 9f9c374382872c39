/*
 * Takes the editor from start to exit and holds back input while it is busy. OnInit brings up the
 * base application, the registry, the run's takes and the main frame in that order, and OnExit
 * takes them down. In between, many methods forward to m_mainFrame, which is null before
 * MainFrame_Init and after the frame's destruction. Input meets FilterEvent first, then the
 * windows, then the mouse handlers here. A signal that ends the session marks the run, so that
 * OnExit keeps its takes.
 */
#include "app/core/App.h"

#include "app/core/AppInputGate.h"
#include "app/core/AppShell.h"
#include "app/core/DialogService.h"
#include "app/core/LoopRule.h"
#include "app/core/MainFrameBase.h"
#include "app/core/Registry.h"
#include "app/core/RunTakes.h"
#include "lib/foundation/filesystem/AtomicFile.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/foundation/filesystem/TempFolder.h"

#include <wx/filename.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <csignal>
#include <cstdlib>

namespace {

CApp* s_app = nullptr;
IAppShell* s_shell = nullptr;

const char kAppName[] = "Vesk Sample Editor";
const uint32_t kVersion = 436;
const uint32_t kBuild = 1616;
const uint32_t kPatchLevel = 0;
const int kLayoutDelayMs = 100;

// Truncates instead of rounding: 1024 x 720 at a scale of 1.33 gives 1361 x 957.
wxSize Scaled(int width, int height, double scale) {
    return wxSize(int(width * scale), int(height * scale));
}

} // namespace

CApp& wxGetApp() {
    return *static_cast<CApp*>(wxApp::GetInstance());
}

// The timer reports to this object under kLayoutTimerId, which must match the id in the last Bind.
// The mouse events bound here arrive after a window has skipped them or left them unhandled.
CApp::CApp() : CApplication(kAppName, kVersion, kBuild, kPatchLevel), m_layoutTimer(this, kLayoutTimerId) {
    s_app = this;
    Bind(wxEVT_LEFT_DOWN, &CApp::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CApp::OnOtherMouseClicks, this);
    Bind(wxEVT_RIGHT_DOWN, &CApp::OnOtherMouseClicks, this);
    Bind(wxEVT_RIGHT_DCLICK, &CApp::OnOtherMouseClicks, this);
    Bind(wxEVT_TIMER, &CApp::OnMagicLayout, this, kLayoutTimerId);
}

CApp::~CApp() {
    if (s_app == this) {
        s_app = nullptr;
    }
}

CApp* CApp::S_Get() {
    return s_app;
}

void CApp::S_SetShell(IAppShell* shell) {
    s_shell = shell;
}

bool CApp::OnInit() {
    // The end of the session may come while a box of the start is open.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        SetSignalHandler(signal, &CApp::OnSessionEndSignal);
    if (!CApplication::OnInit()) {
        return false;
    }
    // Files named on the command line are what the desktop asks this program to open.
    for (int i = 1; i < argc; ++i) {
        // Relative names are resolved against the current folder. There is no frame yet, so
        // MacOpenFile stores the path, and a further name replaces it: of two files, the second is
        // opened.
        wxFileName path(argv[i]);
        path.MakeAbsolute();
        MacOpenFile(path.GetFullPath());
    }
    if (IsAlreadyRunning()) {
        Quarn::AppLoops().Dialogs(nullptr).MessageBox("Vesk Sample Editor is already running.", kAppName,
                                                      wxOK | wxICON_INFORMATION);
        // Ended by a signal under the box: the end goes on from the main loop, as any end does.
        if (Quarn::LoopRule::IsEnding())
            return true;
        // The toolkit does not call OnExit when OnInit returns false, so the settings store and
        // the instance lock are released here.
        OnExit();
        return false;
    }
    XML_Init();
    // The registry comes first because the takes ask it for the default project folder.
    m_registry = std::make_unique<CRegistry>(*GetConfig());
    m_runTakes =
        std::make_unique<CRunTakes>(Quarn::FileSystem::CStdPaths::S_Get().GetFolder_Temp().GetFullPath(),
                                    m_registry->GetDefaultProjectDir());
    ScaleFactor_Init();
    MainFrame_Init();
    CallAfter(&CApp::ShowUnsavedTakes);
    return true;
}

void CApp::ShowUnsavedTakes() {
    const wxString text = m_runTakes ? m_runTakes->ShownAtStart() : wxString();
    if (text.empty())
        return;
    // Whoever follows the program from outside (WXTRACE=takes) reads the box's text.
    wxLogTrace("takes", "%s", text);
    Quarn::AppLoops().Dialogs(nullptr).MessageBox(
        text, "Unsaved Takes", wxOK | (m_runTakes->IsFailure() ? wxICON_WARNING : wxICON_INFORMATION));
    // A box the end answered was not read: the next start says it again.
    if (!Quarn::LoopRule::IsEnding())
        m_runTakes->Shown();
}

void CApp::OnSessionEndSignal(int signal) {
    // Signals that come close together may be handled as one: the trace tells how many were.
    wxLogTrace("end", "signal %d", signal);
    // Only the first signal takes the snapshot of media files; OnExit needs it when the frame that
    // supplies it may already be destroyed. A repeated signal still reaches EndSession below.
    if (s_app && !s_app->m_endedBySignal) {
        s_app->m_endedBySignal = true;
        if (s_app->m_mainFrame)
            s_app->m_mediaAtSignal = s_app->m_mainFrame->GetProjectMediaFiles();
    }
    if (s_app && s_app->m_mainFrame) {
        s_app->m_mainFrame->EndSession();
        return;
    }
    // Under a box of the start, before the main window was made: the main window, once made, ends
    // as it would have; without one the main loop ends as it begins.
    Quarn::LoopRule::BeginEnd();
    // The lambda looks up s_app and the frame when it runs, because OnInit may have made the main
    // window since the signal.
    Quarn::LoopRule::WhenOutermost([] {
        if (s_app && s_app->m_mainFrame)
            s_app->m_mainFrame->EndSession();
        else if (wxTheApp)
            wxTheApp->ExitMainLoop();
    });
}

void CApp::XML_Init() {
    if (s_shell) {
        s_shell->RegisterLayouts();
    }
}

// Without a shell no frame is made and m_mainFrame stays null. The skin comes before the frame
// because its fonts and cursors can be read only while the skin object exists.
void CApp::MainFrame_Init() {
    if (!s_shell) {
        return;
    }
    s_shell->CreateSkin();
    m_mainFrame = s_shell->CreateMainFrame();
    m_mainFrame->Hide();
    m_mainFrame->Bind(wxEVT_DESTROY, &CApp::OnMainFrameDestroyed, this);
    SetTopWindow(m_mainFrame);

    SetMinSize(Scaled(1024, 720, m_scaleFactor));
    SetDefaultSize(Scaled(1024, 720, m_scaleFactor));
    SetMaxSize(Scaled(1440, 900, m_scaleFactor));
    m_mainFrame->SetMinSize(GetMinSize());
    m_mainFrame->SetMaxSize(GetMaxSize());

    if (!m_pendingOpenPath.empty()) {
        m_mainFrame->OnCommandLineArgument(m_pendingOpenPath);
    }
    m_mainFrame->PostCreateInit();
    m_mainFrame->Show();
    BringToFront();
}

void CApp::OnMainFrameDestroyed(wxWindowDestroyEvent& event) {
    // Destroy events of child windows propagate up to this handler too; only the frame's own may
    // clear the pointer.
    if (event.GetEventObject() == m_mainFrame) {
        m_mainFrame = nullptr;
    }
    event.Skip();
}

int CApp::OnExit() {
    if (m_runTakes && m_endedBySignal)
        m_runTakes->KeepAtEnd(m_mediaAtSignal);
    // The registry was built on the configuration store, so it goes before CApplication::OnExit
    // deletes that store.
    m_registry.reset();
    m_runTakes.reset();
    return CApplication::OnExit();
}

void CApp::ExitNow() {
    // _Exit runs no destructors and no atexit handlers, so whatever must be written or removed has
    // to happen in the calls before it.
    Quarn::FileSystem::CAtomicFile::S_RemoveOpenTemporaries();
    OnExit();
    std::_Exit(EXIT_SUCCESS);
}

void CApp::MacOpenFile(const wxString& path) {
    if (m_mainFrame) {
        OpenFile(path);
    } else {
        m_pendingOpenPath = path;
    }
}

void CApp::OpenFile(const wxString& path) {
    m_mainFrame->OnCommandLineArgument(path);
}

wxString CApp::GetTempFolderPath() const {
    if (m_runTakes) {
        return m_runTakes->GetDir();
    }
    return m_registry ? m_registry->GetWorkingDir() : wxString();
}

bool CApp::IsTempFolderPath(const wxString& path) const {
    return m_runTakes && Quarn::FileSystem::CTempFolder::S_IsTempFolder(path);
}

CView* CApp::GetMainView() const {
    return m_mainFrame ? m_mainFrame->GetMainView() : nullptr;
}

// AllowMouseClick and FilterEvent read the flag kept here, while IsUserInputEnabled asks the frame
// when there is one. Switching input through this method sets both.
void CApp::EnableUserInput(bool enable) {
    if (m_mainFrame) {
        m_mainFrame->EnableUserInput(enable);
    }
    m_userInputEnabled = enable;
}

bool CApp::IsUserInputEnabled() const {
    return m_mainFrame ? m_mainFrame->IsUserInputEnabled() : m_userInputEnabled;
}

void CApp::EnableRecModeInput(bool enable) {
    if (m_mainFrame) {
        m_mainFrame->EnableRecModeInput(enable);
    }
}

bool CApp::IsRecModeInputEnabled() const {
    return m_mainFrame && m_mainFrame->IsRecModeInputEnabled();
}

bool CApp::EnableMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool enable) {
    return m_mainFrame && m_mainFrame->EnableMenuItem(menuTitle, itemLabel, enable);
}

bool CApp::CheckMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool check) {
    return m_mainFrame && m_mainFrame->CheckMenuItem(menuTitle, itemLabel, check);
}

void CApp::StealFocus() {
    if (m_mainFrame) {
        m_mainFrame->StealFocus();
    }
}

void CApp::BringToFront() {
    // The base ignores the argument and raises the top window, which MainFrame_Init has set to the
    // main frame.
    CApplication::BringToFront(m_mainFrame);
}

namespace {

// The two cancel buttons stay usable while the program is busy.
bool IsCancelButton(int id) {
    return id == wxXmlResource::GetXRCID("ID_BUTTON_GLOBALPROGRESS_CANCEL") ||
           id == wxXmlResource::GetXRCID("ID_BUTTON_CANCEL");
}

} // namespace

bool CApp::AllowMouseClick(const wxMouseEvent& event) const {
    return m_userInputEnabled || IsCancelButton(event.GetId());
}

// Event_Skip lets the event go on, Event_Processed ends it as handled. While input is disabled, a
// left press on a panel of the main window is dropped; its release passes because IsUserCommand
// does not list it, and a press in a dialog passes because its top-level window is another.
int CApp::FilterEvent(wxEvent& event) {
    // Windows that handle their own presses, the menu bar and the accelerators are reached
    // before the click gate below, and in the toolkit's yields of a running operation too.
    if (m_userInputEnabled || !m_mainFrame || IsCancelButton(event.GetId()) ||
        !AppInputGate::IsUserCommand(event) || AppInputGate::SourceTopLevel(event) != m_mainFrame) {
        return Event_Skip;
    }
    return Event_Processed;
}

void CApp::OnLeftDown(wxMouseEvent& event) {
    if (!AllowMouseClick(event)) {
        wxSetCursor(*wxHOURGLASS_CURSOR);
        return;
    }
    wxObject* target = event.GetEventObject();
    // Static boxes and static texts derive from wxControl but take no focus, so a click on them
    // counts as one on the background: StealFocus runs and the event ends here without Skip.
    const bool isControl = dynamic_cast<wxControl*>(target) && !dynamic_cast<wxStaticBox*>(target) &&
                           !dynamic_cast<wxStaticText*>(target);
    if (isControl) {
        event.Skip();
        return;
    }
    StealFocus();
}

void CApp::OnOtherMouseClicks(wxMouseEvent& event) {
    if (!AllowMouseClick(event)) {
        wxSetCursor(*wxHOURGLASS_CURSOR);
        return;
    }
    event.Skip();
}

void CApp::MagicLayout() {
    // Starting a running timer restarts it, so a burst of calls gives one nudge: calls at 0, 40
    // and 80 ms lead to one at about 180 ms.
    m_layoutTimer.StartOnce(kLayoutDelayMs);
}

// Nudges the frame's size by two pixels and back so that every panel lays itself out again.
void CApp::OnMagicLayout(wxTimerEvent&) {
    if (!m_mainFrame) {
        return;
    }
    const wxSize size = m_mainFrame->GetSize();
    if (size == m_lastLayoutSize) {
        return;
    }
    m_lastLayoutSize = size;
    m_mainFrame->Freeze();
    const wxSize maximum = m_mainFrame->GetMaxSize();
    wxSize nudged = size;
    // At the maximum, growing would leave the size as it is, so the nudge shrinks instead: a width
    // of 1440 goes to 1438 and back, a width of 1200 to 1202 and back.
    nudged.x += size.x == maximum.x ? -2 : 2;
    nudged.y += size.y == maximum.y ? -2 : 2;
    m_mainFrame->SetSize(nudged);
    m_mainFrame->SetSize(size);
    wxPoint pos = m_mainFrame->GetPosition();
    wxPoint fitted = pos;
    RestrictPosToScreen(fitted);
    if (fitted != pos) {
        m_mainFrame->Move(fitted);
    }
    m_mainFrame->Thaw();
    m_mainFrame->Refresh(true);
    m_mainFrame->Update();
}

bool CApp::AddPrivateFont(const wxString&, const wxString& fileName) {
    const wxString resources = Quarn::FileSystem::CStdPaths::S_Get().GetFolder_AppResources().GetFullPath();
    if (resources.empty()) {
        return false;
    }
    // "Fonts" is appended directly, so the resources path must end in a separator.
    wxFileName font(resources + "Fonts", fileName);
    return wxFont::AddPrivateFont(font.GetFullPath());
}

void CApp::AddFonts() {
    // A failure is reported and the start goes on; the second font is tried whether or not the
    // first was added.
    if (!AddPrivateFont("TTF_FONT_META_NORMAL", "Meta-Normal.ttf")) {
        Quarn::AppLoops().Dialogs(nullptr).MessageBox("Unable to add normal font!", "Font Error", wxOK);
    }
    if (!AddPrivateFont("TTF_FONT_META_MEDIUM", "Meta-Medium.ttf")) {
        Quarn::AppLoops().Dialogs(nullptr).MessageBox("Unable to add medium font!", "Font Error", wxOK);
    }
}
