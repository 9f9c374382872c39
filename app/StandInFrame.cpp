// Temporary stand-in for the main frame and the embedded layouts, which do not
// exist yet: a plain window that says so, keeps its placement and closes cleanly.
// The real main frame replaces this file.

#include "Src/Framework/Progress.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/DialogService.h"
#include "app/core/MainFrameBase.h"
#include "app/project/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "resources/catalogue/Layouts.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace {

// Playback and recording have no controls in this window yet: their reports go nowhere.
class CQuietAudioClients : public VAudio::IPlayClient, public Quarn::Audio::IRecordClient {
public:
    void Player_PreStart() override {}
    void Player_OnStart() override {}
    void Player_OnStop() override {}
    void Player_OnMonitor(const VAudio::SMonitorData&) override {}
    void Record_OnStop() override {}
    void Record_OnArm() override {}
    void Record_OnStart() override {}
    void Record_OnAbort() override {}
    void Record_OnMonitor(const Quarn::Audio::SRecordMonitorData&) override {}
    void Record_OnLoss(const Quarn::Audio::SRecordLoss&) override {}
};

// Keeps the text of the audio start-up's error box for the window instead of
// stopping the start-up with a modal box; choosers go on to the service in place.
class CKeptMessage : public Quarn::IDialogService {
public:
    explicit CKeptMessage(Quarn::IDialogService& next) : m_next(next) {}

    int MessageBox(const wxString& message, const wxString&, long, wxWindow*) override {
        m_message = message;
        return wxOK;
    }
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        return m_next.ChooseFiles(message, defaultDir, defaultFile, wildcard, style, parent);
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        return m_next.ChooseFolder(message, defaultPath, parent);
    }
    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override {
        return m_next.ChooseSaveFile(message, defaultDir, defaultFile, wildcard, style, checkLabel, checked,
                                     parent);
    }
    const wxString& GetMessage() const { return m_message; }

private:
    Quarn::IDialogService& m_next;
    wxString m_message;
};

// The sound library's status texts have no place in this window.
class CIgnoredStatus : public Quarn::SoundLibrary::IStatusBarDispatcher {
public:
    void SetStatusText(const wxString&, int) override {}
};

class CStandInFrame : public CMainFrameBase {
public:
    CStandInFrame() : CMainFrameBase(nullptr, wxID_ANY, CApp::S_Get()->GetAppVersionString()) {
        Progress::CProgress::S_Init();
        const CApp& app = *CApp::S_Get();
        CSettings::Create(app.GetName(), static_cast<int32_t>(app.GetVersion()),
                          static_cast<int32_t>(app.GetBuild()));
        // Starts its job thread, which refreshes the catalogue.
        Quarn::SoundLibrary::CSoundLibrary::S_Get().SetStatusBar(&m_ignoredStatus);
        auto* panel = new wxPanel(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(panel, wxID_ANY, CApp::S_Get()->GetAppVersionString()), 0, wxALL, 20);
        sizer->Add(new wxStaticText(panel, wxID_ANY, "The editor's main window is not built yet."), 0,
                   wxLEFT | wxRIGHT, 20);
        m_audioStatus = new wxStaticText(panel, wxID_ANY, "");
        sizer->Add(m_audioStatus, 0, wxALL, 20);
        panel->SetSizer(sizer);
        Bind(wxEVT_CLOSE_WINDOW, &CStandInFrame::OnCloseWindow, this);
    }

    void OnCommandLineArgument(const wxString& path) override { m_openedPath = path; }

    void PostCreateInit() override {
        wxPoint pos;
        wxSize size;
        bool maximized = false;
        CApp::S_Get()->LoadWindowState(pos, size, &maximized);
        SetSize(wxRect(pos, size));
        if (maximized) {
            Maximize();
        }
        OpenAudio();
    }

    void StealFocus() override { SetFocus(); }
    void EnableUserInput(bool enable) override {
        m_userInputEnabled = enable;
        SetCursor(enable ? *wxSTANDARD_CURSOR : *wxHOURGLASS_CURSOR);
    }
    bool IsUserInputEnabled() const override { return m_userInputEnabled; }
    void EnableRecModeInput(bool enable) override { m_recModeInputEnabled = enable; }
    bool IsRecModeInputEnabled() const override { return m_recModeInputEnabled; }
    bool EnableMenuItem(const wxString&, const wxString&, bool) override { return false; }
    bool CheckMenuItem(const wxString&, const wxString&, bool) override { return false; }
    CView* GetMainView() const override { return nullptr; }

private:
    // Opens the stored audio device; without one the program goes on and says so here.
    void OpenAudio() {
        Quarn::IDialogService& service = Quarn::GetDialogService();
        CKeptMessage kept(service);
        Quarn::SetDialogService(&kept);
        m_audio = std::make_unique<CAudioHandler>(m_audioClients, m_audioClients);
        m_audio->OpenRegistry();
        Quarn::SetDialogService(&service);
        if (m_audio->IsInputStreamValid())
            m_audioStatus->SetLabel("Audio device: " + m_audio->GetDevice().GetSelected().m_output.m_name);
        else
            m_audioStatus->SetLabel("No sound device: playback and recording are off. " + kept.GetMessage());
        m_audioStatus->GetParent()->Layout();
    }

    void OnCloseWindow(wxCloseEvent&) {
        CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
        m_audio.reset();
        // Its thread ends (a running transfer stops at its next block) before the window goes.
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        CSettings::Destroy();
        Destroy();
    }

    wxString m_openedPath;
    CIgnoredStatus m_ignoredStatus;
    wxStaticText* m_audioStatus = nullptr;
    CQuietAudioClients m_audioClients;
    std::unique_ptr<CAudioHandler> m_audio;
    bool m_userInputEnabled = true;
    bool m_recModeInputEnabled = true;
};

class CStandInShell : public IAppShell {
public:
    void RegisterLayouts() override {
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    // The skin owns itself and goes at program exit.
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override { return new CStandInFrame; }
};

} // namespace

IAppShell& StandInShell() {
    static CStandInShell s_shell;
    return s_shell;
}
