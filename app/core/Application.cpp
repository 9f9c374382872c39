/*
 * Gives a program its identity, settings store, instance lock and exit sequence on top of wxApp.
 * The constructors register the object for S_Get, Initialize opens the display, OnInit installs
 * the store and the image and layout handlers, and OnExit undoes this in a fixed order. The store
 * belongs to wxConfigBase's global slot, and m_config merely points at it between OnInit and
 * OnExit. Window placement calls go to a CWindowPlacement made for each call, and loop events go
 * to LoopRule.
 */
#include "app/core/Application.h"

#include "app/core/LogBoxes.h"
#include "app/core/LoopRule.h"
#include "app/core/SettingsStore.h"

#include "lib/foundation/AppExit.h"

#include <wx/apptrait.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace Quarn {

namespace {

CApplication* s_application = nullptr;
const char kVendorName[] = "Tolvane";
bool s_displayFailed = false;

class CAppTraits : public wxGUIAppTraits {
public:
    wxLog* CreateLogTarget() override { return new CLogBoxes; }
};

} // namespace

CApplication::CApplication() : CApplication("Application", 0, 0, 0) {}

CApplication::CApplication(const wxString& name) : CApplication(name, 0, 0, 0) {}

CApplication::CApplication(const wxString& name, uint32_t version, uint32_t build, uint32_t patchLevel)
    : m_name(name), m_version(version), m_build(build), m_patchLevel(patchLevel) {
    Init();
}

CApplication::CApplication(const wxString& name, uint32_t version, uint32_t build, const wxString& buildText,
                           const wxString& branch)
    : m_name(name), m_version(version), m_build(build), m_buildText(buildText), m_branch(branch) {
    Init();
}

CApplication::CApplication(const wxString& name, uint32_t version, const wxString& text)
    : m_name(name), m_version(version) {
    // Searches from the end, so a branch name may itself hold commas: "a,b,7" gives branch "a,b"
    // and patch level 7, while "1616" gives build 1616. A number that does not parse stays 0.
    const int comma = text.Find(',', true);
    unsigned long number = 0;
    if (comma != wxNOT_FOUND) {
        m_branch = text.Left(comma);
        if (text.Mid(comma + 1).ToCULong(&number)) {
            m_patchLevel = uint32_t(number);
        }
    } else if (text.ToCULong(&number)) {
        m_build = uint32_t(number);
    }
    Init();
}

CApplication::~CApplication() {
    if (s_application == this) {
        s_application = nullptr;
    }
}

CApplication* CApplication::S_Get() {
    return s_application;
}

void CApplication::Init() {
    // The object constructed last is the one S_Get returns; the destructor clears the pointer only
    // if it is still its own.
    s_application = this;
    LoopRule::Install();
    BringToFront(nullptr);
}

bool CApplication::Initialize(int& argc, wxChar** argv) {
    // The toolkit's own complaint would come with a time stamp, after GTK's warnings.
    wxLog::EnableLogging(false);
    const bool started = wxApp::Initialize(argc, argv);
    wxLog::EnableLogging(true);
    if (!started) {
        s_displayFailed = true;
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as unset. The name comes from m_name because SetAppName is not
        // called until OnInit.
        if (display && *display)
            std::fprintf(stderr, "%s: the display \"%s\" could not be opened\n", m_name.utf8_str().data(),
                         display);
        else
            std::fprintf(stderr, "%s: the display could not be opened (is DISPLAY set?)\n",
                         m_name.utf8_str().data());
    }
    return started;
}

bool CApplication::S_DisplayFailed() {
    return s_displayFailed;
}

wxAppTraits* CApplication::CreateTraits() {
    return new CAppTraits;
}

void CApplication::OnEventLoopEnter(wxEventLoopBase* loop) {
    LoopRule::OnLoopEnter(loop);
}

void CApplication::OnEventLoopExit(wxEventLoopBase* loop) {
    LoopRule::OnLoopExit(loop);
}

wxString CApplication::GetBuildFull() const {
    // An explicit build text wins, even for a branch build.
    if (!m_buildText.empty()) {
        return m_buildText;
    }
    return wxString::Format("%u", IsBranchBuild() ? m_patchLevel : m_build);
}

wxString CApplication::GetAppVersionString() const {
    const wxString branch = IsBranchBuild() ? m_branch + "_" : wxString();
    // The version is held in hundredths: version 436 with build 1616 and no branch reads "v4.36
    // build 1616" after the name; branch "b" with patch level 7 ends in "build b_7".
    return m_name + " v" + wxString::FromCDouble(m_version / 100.0, 2) + " build " + branch + GetBuildFull();
}

// There is no process-wide "front" here: raising the main window is what the user sees.
void CApplication::BringToFront(wxWindow*) {
    if (wxWindow* top = GetTopWindow()) {
        top->Raise();
    }
}

bool CApplication::IsMainWindowVisible() const {
    auto* top = wxDynamicCast(GetTopWindow(), wxTopLevelWindow);
    return top && top->IsShown() && !top->IsIconized();
}

CWindowPlacement CApplication::Placement() const {
    // Dereferences m_config, so the placement methods may be called only after OnInit has set it
    // and before OnExit clears it. Building the object anew picks up the current defaults and
    // displays.
    return CWindowPlacement(*m_config, m_defaults, ToolkitDisplays());
}

bool CApplication::IsWindowStateValid() const {
    return Placement().IsWindowStateValid();
}

void CApplication::LoadWindowState(wxPoint& pos, wxSize& size, bool* maximized) const {
    Placement().LoadWindowState(pos, size, maximized);
}

void CApplication::SaveWindowState(const wxPoint& pos, const wxSize& size, bool maximized) const {
    Placement().SaveWindowState(pos, size, maximized);
}

void CApplication::CenterInScreen(wxPoint& pos, const wxSize& size) const {
    Placement().CenterInScreen(pos, size);
}

void CApplication::RestrictPosToScreen(wxPoint& pos) const {
    Placement().RestrictPosToScreen(pos);
}

void CApplication::RestrictSizeToScreen(const wxPoint& pos, wxSize& size) const {
    Placement().RestrictSizeToScreen(pos, size);
}

wxString CApplication::WriteSettings() {
    // Get(false) does not create a store when none is installed. In that case, or with a store of
    // another type, nothing is written and the result is empty too.
    auto* store = dynamic_cast<Settings::CSettingsStore*>(wxConfigBase::Get(false));
    return store ? store->WriteToDisk() : wxString();
}

// The user's configuration folder of the desktop standard: $XDG_CONFIG_HOME, or ~/.config.
wxString CApplication::S_GetConfigFilePath(const wxString& appName) {
    wxString folder;
    // A relative XDG_CONFIG_HOME is ignored like a missing one. With /cfg and the name App, the
    // result is App.conf in the vendor's folder under /cfg.
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder)) {
        folder = wxFileName::GetHomeDir() + "/.config";
    }
    wxFileName path(folder, appName + ".conf");
    path.AppendDir(kVendorName);
    return path.GetFullPath();
}

bool CApplication::IsAlreadyRunning() {
    // Kept as a member because the lock lasts as long as the checker. The user id in the name lets
    // different users run the program side by side. If the lock cannot be created, the answer is
    // false and the start goes on.
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    return m_checker->Create(m_name + "-" + wxGetUserId()) && m_checker->IsAnotherRunning();
}

bool CApplication::OnInit() {
    // Texts of the C library's multibyte encoding (program names in conversion reports among
    // them) are the user's, UTF-8 on a desktop; the toolkit leaves the locale at "C".
    setlocale(LC_CTYPE, "");
    // Sizes and positions set before OnInit are lost here, so a derived class sets its own after
    // this call.
    m_defaults = SWindowDefaults();
    SetVendorName(kVendorName);
    SetAppName(m_name);

    // A store installed beforehand is kept and used as it is.
    if (!wxConfigBase::Get(false)) {
        const wxString file = S_GetConfigFilePath(m_name);
        {
            // A folder that cannot be made is said below, in the program's words.
            const wxLogNull quiet;
            wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        std::unique_ptr<Settings::CSettingsStore> store = Settings::OpenSettingsStore(file);
        // Said now, while the user can still make room or choose another place; a box once the
        // window is up.
        if (const wxString failure = store->CheckPlace(); !failure.empty())
            wxLogError("%s The settings of this run are kept only if that place can be written when the "
                       "program ends.",
                       failure);
        // Ownership passes to the global slot; OnExit takes the store back and deletes it.
        wxConfigBase::Set(store.release());
    }
    m_config = wxConfigBase::Get(false);

    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxXmlResource::Get()->InitAllHandlers();
    return true;
}

int CApplication::OnExit() {
    // The exit hooks run while the settings store is still installed.
    CAppExit::S_OnAppExit();
    // Deleting the store writes it to disk.
    delete wxConfigBase::Set(nullptr);
    m_config = nullptr;
    // The instance lock is held until the settings have been written.
    m_checker.reset();
    return wxApp::OnExit();
}

} // namespace Quarn
