#pragma once

#include "Src/Tab/Encode/IEncode.h"
#include "app/audio/Player.h"
#include "app/audio/RecordClient.h"
#include "app/controls/PnlCustomBase.h"
#include "app/project/Interfaces.h"
#include "app/project/OutputCodec.h"
#include "lib/protocolmanager/Callback.h"

#include <memory>

class CAudioHandler;
class CNoteBook;
namespace Progress {
class CProgress;
}
namespace Quarn::ProtocolManager {
class CManager;
class IProgress;
} // namespace Quarn::ProtocolManager
namespace VAudio {
class IRealTimeNotify;
}

// The panel that fills the main window: it holds the notebook of editor pages and is the
// one way from the main frame to the pages. As the project's main view it hands every change
// set first to the shared services (undo, stroke cache, thumbnails, keyboard engine, audio,
// zone status) and then, filtered for them, to the pages that are shown. It owns the audio
// handler, runs the configuration dialog and puts the file drop target on its windows. In
// simple mode, the mode the program runs in, the single page sits directly in the view and
// the notebook is hidden. Main thread only.
class CView : public CPnlCustomBase,
              public Project::IView,
              public VAudio::IPlayClient,
              public Quarn::Audio::IRecordClient,
              public IEncode {
public:
    CView();
    ~CView() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool CreateControls();
    void PostCreateInit();

    bool IsAdvancedMode() const { return m_advancedMode; }
    void EnableAdvancedMode(bool advanced);
    void PlaceSimpleTabDirectlyInFrame();
    void Hack_FixDropTargetForWindowAndSubWindows(wxWindow* window);

    CNoteBook* GetNoteBook() const { return m_notebook; }
    CAudioHandler& GetAudioHandler() const { return *m_audioHandler; }

    // ---- Page routing ----
    void StealFocus();
    void SelectFirstTab();
    void SuperHackFileViewsEnable(bool) {}
    void OpenManager();
    void ShowSettings();
    VAudio::IRealTimeNotify* GetShownWaveGraph() const;

    // ---- Project::IView ----
    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    // ---- Save, generate and transfer ----
    // The one command of simple mode: settles the format, saves the project, names the output
    // after the instrument in the project folder, asks before overwriting a file this project
    // did not generate, and hands the work to the encode page.
    void SaveAndGenerate_Simple(bool transfer);
    void EncodeOnly();
    void EncodeAndDownload();
    Project::EOutputCodec GetPreferredOutputCodec() const;
    bool IsCloseEventPending() const { return m_pendingClose != -1; }
    void SetCloseEventPending(int id) { m_pendingClose = id; }

    void OnEncodeStarted() override;
    void OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) override;

    // ---- Instrument connection, from the main frame ----
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                 Quarn::ProtocolManager::IProgress* progress);
    void OnUSBOpened(Quarn::ProtocolManager::EResult result);
    void OnUSBReady(Quarn::ProtocolManager::EResult result);
    void OnUSBBusy();
    void OnUSBClosed();

    // ---- Play and record clients of the audio handler ----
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

private:
    void EncodeExpert(bool download);

    CNoteBook* m_notebook = nullptr;
    Progress::CProgress* m_progress;
    std::unique_ptr<CAudioHandler> m_audioHandler;
    bool m_advancedMode = false;
    int m_pendingClose = -1;
    // Set while the instrument reports ready, cleared when its connection closes.
    bool m_instrumentReady = false;

    wxDECLARE_DYNAMIC_CLASS(CView);
};
