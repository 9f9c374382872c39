/*
 * Builds the main window with the services that hang on it, takes them down again, and turns the
 * instrument connection's callbacks into labels, menu states and calls on the view. Construction
 * runs from settings to layout to services. PostCreateInit comes later: it needs the view and the
 * handlers made there, and makes the protocol manager last. From then on the callbacks reach the
 * view through this frame, which keeps one connected flag for them. The destructor lets go of the
 * connection and the project before the view, and of the settings and audio caches after it.
 */
#include "Src/Main/MainFrame.h"

#include "Src/Framework/Progress.h"
#include "Src/Main/InstrumentConnection.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/PnlCustomBase.h"
#include "app/core/App.h"
#include "app/core/LoopRule.h"
#include "app/core/Registry.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Settings.h"
#include "app/projectmanager/AppProjectHost.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/filemanager/gui/PartitionCtrl.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <exception>

wxIMPLEMENT_CLASS(CMainFrame, wxFrame);

namespace {

// The sound library's status texts have no place in this window; it outlives the frame.
class CDummyStatusBarDispatcher : public Quarn::SoundLibrary::IStatusBarDispatcher {
public:
    void SetStatusText(const wxString&, int) override {}
};

CDummyStatusBarDispatcher s_dummyStatusBarDispatcher;

constexpr const char* kProductName = "Vesk Sample Editor";

} // namespace

// The comma expression runs S_Init() before S_Get() inside the initialiser, so m_progress is set
// before the constructor's body or any later member needs it.
CMainFrame::CMainFrame() : m_progress((Progress::CProgress::S_Init(), Progress::CProgress::S_Get())) {
    // The static table has no entry for this event.
    Bind(wxEVT_FULLSCREEN, &CMainFrame::OnFullScreen, this);
    // A timer made without an owner sends its events to itself, so the handler is bound on the
    // timer and not on the frame.
    m_cancelTimer.Bind(wxEVT_TIMER, &CMainFrame::OnCancelPoll, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdleCheck, this);
}

// The settings come first and the destructor destroys them after the view, so they are there for
// the view's whole life. The accelerators come last, when the layout's windows exist.
CMainFrame::CMainFrame(wxWindow* parent) : CMainFrame() {
    const CApp& app = *CApp::S_Get();
    CSettings::Create(app.GetName(), static_cast<int32_t>(app.GetVersion()),
                      static_cast<int32_t>(app.GetBuild()));
    Create(parent);
    InitAccelerators();
}

// CreateControls has to run first: it sets m_view, which the project manager is given, and loads
// the menu bar in which the File menu is looked up.
bool CMainFrame::Create(wxWindow* parent) {
    CreateControls(parent);
    // Neither cache's pointer is kept here; the destructor gets each back through its S_Get() to
    // delete it.
    new VAudio::CStrokeCache;
    new VAudio::CThumbCache;
    CUndoHandler::S_Create();
    CZoneStatus::S_Create();
    CClipboardHandler::S_Create();
    CRecentProjectHandler* recent = CRecentProjectHandler::S_Create(10, *CApp::S_Get()->GetRegistry());
    if (wxMenu* file = GetMenu("File"))
        recent->AddMenu(file);
    recent->PopulateMenu();
    // The handler is looked up at each call instead of captured, so a path that arrives when there
    // is no handler is dropped.
    m_projectHost = std::make_unique<CAppProjectHost>([](const wxString& path) {
        if (CRecentProjectHandler* projects = CRecentProjectHandler::S_Get())
            projects->AddFileToHistory(path);
    });
    // The manager works on the host by reference, so the host is made before it and released after
    // it.
    m_projectManager = std::make_unique<CProjectManager>(m_view, *m_projectHost);
    m_synthConnected = false;
    // Made here on first use: its job thread starts and refreshes the catalogue.
    Quarn::SoundLibrary::CSoundLibrary::S_Get().SetStatusBar(&s_dummyStatusBarDispatcher);
    return true;
}

void CMainFrame::CreateControls(wxWindow* parent) {
    if (!wxXmlResource::Get()->LoadFrame(this, parent, "ID_FRAME")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // The stand-ins below need a window to live in.
        wxFrame::Create(parent, wxID_ANY, kProductName);
    }
    m_view = FindLayoutControl<CView>(*this, "ID_VIEW_BASE", "CView");
    Progress::CProgress::S_CreateFromXML(*this);
    m_btnEncode = FindLayoutControl<wxButton>(*this, "ID_BUTTON_GLOBALPROGRESS_ENCODE", "wxButton");
    EnableMenu("Manager", false);
}

void CMainFrame::PostCreateInit() {
    wxPoint position;
    wxSize size;
    bool maximized = false; // read, but the window comes back unmaximised
    CApp::S_Get()->LoadWindowState(position, size, &maximized);
    Move(position);
    SetSize(size);

    RemoveMenuItem("Settings", "Advanced Mode");
    RemoveMenu("Manager");
    RemoveMenuItem("Settings", "Audio...");
    CheckMenuItem("Settings", "Advanced Mode", false);
    // The program starts in simple mode, in which CloseProject follows a successful save with a
    // generation.
    m_view->EnableAdvancedMode(false);
    CClipboardHandler::S_Get()->SetUI(this);
    CUndoHandler::S_Get()->SetUI(this);
    FixAppleMenuQuit();
    RemoveMenuItem("File", "DND OPEN");
    m_view->PostCreateInit();

    wxString failure;
    // An exception from making the manager ends here as text and leaves m_protocolManager null.
    // EndConnection accepts that null and destroys the window without a shutdown.
    try {
        m_protocolManager = MainFrame::MakeProtocolManager(*this, *m_progress);
        m_protocolManager->SetWorkingDir(CApp::S_Get()->GetRegistry()->GetWorkingDir());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    m_progress->SetLabel(wxString::Format("%s, at your service.", kProductName));
    if (!m_protocolManager) {
        // Said once; the editor goes on without instruments.
        const wxString text = "No instrument can be connected: " + failure;
        // The text goes in as an argument, not as the format, because a percent sign in the
        // exception's message would otherwise be read as a conversion.
        wxLogStatus("%s", text);
        m_progress->SetLabel(text);
    }
}

// The protocol manager goes first because its callback is this frame, whose handlers use the view
// and the progress panel. The view is deleted by hand: left to the base class as a child window,
// it would go only after this body, when the settings and the caches are already gone.
CMainFrame::~CMainFrame() {
    m_cancelTimer.Stop();
    m_protocolManager.reset();
    m_projectManager.reset();
    m_projectHost.reset();
    CUndoHandler::S_Destroy();
    CZoneStatus::S_Destroy();
    CClipboardHandler::S_Destroy();
    CRecentProjectHandler::S_Destroy();
    delete m_view;
    m_view = nullptr;
    CSettings::Destroy();
    delete VAudio::CStrokeCache::S_Get();
    delete VAudio::CThumbCache::S_Get();
}

wxWindow* CMainFrame::GetMainViewWindow() const {
    return m_view;
}

void CMainFrame::StealFocus() {
    if (m_view)
        m_view->StealFocus();
}

// Calls do not nest: a single enable undoes any number of disables. The focus is moved in both
// directions, after the flag has its new value.
void CMainFrame::EnableUserInput(bool enable) {
    wxSetCursor(enable ? *wxSTANDARD_CURSOR : *wxHOURGLASS_CURSOR);
    m_userInputEnabled = enable;
    CApp::S_Get()->StealFocus();
}

// ---- Instrument connection ----

void CMainFrame::OnPartitionRegistration() {
    m_view->OnPartitionRegistration(m_protocolManager.get(), m_progress);
}

// Only result 0 changes the label and the progress; the connected flag, the menus and the view's
// call follow for every result. Without a product the name is left empty.
void CMainFrame::OnUSBOpened(Quarn::ProtocolManager::EResult result) {
    if (result == 0) {
        const Quarn::Product::CProductBase* product = Quarn::Product::Get();
        m_progress->SetLabel(wxString::Format("%s connected.", product ? product->GetName() : wxString()));
        m_progress->SetProgress(100);
    }
    OnSynthConnected(true);
    UpdateSynthMenus(true);
    m_view->OnUSBOpened(result);
}

// The view is told while IsSynthConnected() still answers as before; the flag and the menus change
// after that.
void CMainFrame::OnUSBClosed() {
    m_progress->SetLabel("Disconnected.");
    m_view->OnUSBClosed();
    OnSynthConnected(false);
    UpdateSynthMenus(false);
}

// Since this goes through OnErrorDialog, it too is only logged while a close is cancelling.
void CMainFrame::OnProtocolNotSupported(const wxString& text) {
    OnErrorDialog(text, "Protocol Not Supported");
}

void CMainFrame::OnReady(Quarn::ProtocolManager::EResult result) {
    m_view->OnUSBReady(result);
    OnSynthConnected(true);
    UpdateSynthMenus(true);
}

// Busy counts as not connected: IsSynthConnected() answers false until OnReady or OnUSBOpened sets
// it again.
void CMainFrame::OnBusy() {
    m_view->OnUSBBusy();
    OnSynthConnected(false);
    UpdateSynthMenus(false);
}

void CMainFrame::OnShutdown() {
    // The connection may end inside a box's loop; the window goes from the main loop.
    DestroyFromMainLoop();
}

void CMainFrame::SetStatusLabel(const wxString& text, int kind) {
    if (kind == kLabelConnection)
        m_progress->SetConnectedLabel(text);
    else
        m_progress->SetLabel(text);
}

// The event is handled before this returns, not queued, so the caller may keep it on its stack.
void CMainFrame::OnProtocolEvent(wxEvent& event) {
    m_view->GetEventHandler()->ProcessEvent(event);
}

void CMainFrame::OnErrorDialog(const wxString& message, const wxString& title) {
    // The cancel a close asked for, also one that came after the operation's data, is no failure
    // to show: the window closes once the operation has ended.
    if (m_closeRule.IsCancelling()) {
        Quarn::LoopRule::LogUnshown(std::string((title + ": " + message).utf8_str()));
        return;
    }
    m_progress->OnErrorDialog(message, title);
}

// The flag is set before the view is told, so a view that asks the frame gets the new state.
void CMainFrame::OnSynthConnected(bool connected) {
    m_synthConnected = connected;
    if (m_view)
        m_view->OnSynthConnected(connected);
    Refresh(false);
}

void CMainFrame::UpdateSynthMenus(bool enable) {
    // The Manager menu is gone after start, so these find no menu in this program.
    EnableMenu("Manager", enable);
    const Quarn::FileManager::View::CPartitionCtrl* partition =
        m_view ? m_view->Hack_GetFocusedPartition() : nullptr;
    // Disabling stops at the menu as a whole; the items' own states are worked out only when there
    // is a focused partition to read them from.
    if (!enable || !partition)
        return;
    const bool selected = !partition->GetSelection().empty();
    EnableMenuItem("Manager", "Sound Upload...", selected);
    EnableMenuItem("Manager", "Delete", selected);
    EnableMenuItem("Manager", "Clean Deleted Space", partition->IsCleanEnabled());
    CheckMenuItem("Manager", "Organize", partition->GetExpanded());
}
