#pragma once

#include "Src/Tab/Encode/IEncode.h"
#include "app/audio/Player.h"
#include "app/audio/RecordClient.h"
#include "app/controls/PnlCustomBase.h"
#include "app/project/Interfaces.h"
#include "app/project/OutputCodec.h"
#include "lib/protocolmanager/Callback.h"

#include <wx/timer.h>

#include <memory>

class CAudioHandler;
class CNoteBook;
class CPnlKbdEvent;
class CTabSimple;
class wxMenu;
namespace Project {
class CProject;
class CZone;
} // namespace Project
namespace Quarn::FileManager::View {
class CPartitionCtrl;
}
namespace Quarn::Protocol::MIDIX {
class CMIDIXEvent;
}
namespace Codec {
class CEncodeName;
}
namespace Quarn::Codec {
struct SCodec;
}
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
    void OnSynthConnected(bool connected);
    // The import page's dialogs, told whether the view is in simple mode.
    bool ImportDirDialog();
    bool ImportFilesDialog();
    bool ImportManualDialog();
    bool ImportAutoDialog();
    bool ImportSingleDialog();
    // The single page's selected frames as one sample.
    void ImportSelection();
    void OnManagerRefresh();
    void OnManagerUpload();
    void OnManagerDownload();
    void OnManagerFormat();
    void OnManagerClean();
    void OnManagerDelete();
    void OnManagerOrganize(bool organize);
    void OnManagerLoad(bool load);
    Quarn::FileManager::View::CPartitionCtrl* Hack_GetFocusedPartition() const;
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
    // The project command (a menu id) that waits for the save-and-generate it started.
    bool IsCloseEventPending() const { return m_pendingClose != -1; }
    void SetCloseEventPending(int id) { m_pendingClose = id; }
    // On a later turn of the event loop, once no generation runs, the waiting command runs
    // once and is cleared.
    void RunPendingCloseWhenIdle();

    void OnEncodeStarted() override;
    void OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) override;

    // ---- Instrument connection, from the main frame ----
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                 Quarn::ProtocolManager::IProgress* progress);
    void OnUSBOpened(Quarn::ProtocolManager::EResult result);
    void OnUSBReady(Quarn::ProtocolManager::EResult result);
    void OnUSBBusy();
    void OnUSBClosed();

    // ---- Keyboard, zones and strokes ----
    enum EInc : int { kIncForward = 0, kIncBackward = 1 };
    // Context-menu ids of the keyboard.
    enum EPopupId : int {
        kPopupZoneEnable = 1,
        kPopupZoneDisable = 2,
        kPopupZoneRemove = 3,
        kPopupZoneAddWave = 4,
        kPopupExpandZone = 5,
        kPopupShrinkZone = 6,
        kPopupZoneClearWarning = 7,
        kPopupJoinTop = 8,
        kPopupJoinBtm = 9,
        kPopupDetachTop = 10,
        kPopupDetachBtm = 11,
        kPopupCopyZone = 12,
        kPopupPasteZone = 13,
        kPopupPasteZoneProp = 14,
        kPopupRecord = 15,
    };

    int GetPopupKey() const { return m_popupKey; }
    // The keyboard's context menu for the key and hitbox; none for a hitbox without one.
    std::unique_ptr<wxMenu> CreateKbdMenu(int key, int hitbox) const;

    void ExpandZone(const Project::CZone* zone, int extend);
    void ShrinkZone(const Project::CZone* zone);
    void ShrinkExpandZone(const Project::CZone* zone);
    void EnableZone(const Project::CZone* zone, bool enable);
    void CopyZone(const Project::CZone* zone);
    void PasteZoneProp(const Project::CZone* target);
    void Remove();
    void RemoveZones();
    void RemoveStrokes();

    void OnMenuSelectAll();
    void OnMenuRemove();
    void OnKeyUpArrow(bool command, bool shift);
    void OnKeyDownArrow(bool command, bool shift);
    void OnKeyLeftArrow(bool command, bool shift);
    void OnKeyRightArrow(bool command, bool shift);
    void IncFocus(bool zoneStep, bool multi, EInc direction);
    void OnKeyEsc(wxCommandEvent& event);
    void OnKeySpace(wxCommandEvent& event);
    void OnKeyMeta(bool shift, bool command, bool alt);
    bool OnKeyAny(int keyCode, bool down) const;

    void ToolTranspose(int semitones);
    void ToolGainNormalize();
    void ToolGainReset();
    void ToolLoopEnableAll();
    void ToolLoopDisableAll();
    void ToolLoopCopyFocusSettings();
    void ToolCopyZone();
    void ToolPasteZone();
    void ToolZoomIn();
    void ToolZoomOut();

    // ---- Play and record ----
    // A clock in microseconds that can be started and paused; tests give their own.
    class IRecordClock {
    public:
        virtual ~IRecordClock() = default;
        virtual void Start() = 0;
        virtual void Pause() = 0;
        virtual int64_t TimeMicro() const = 0;
    };
    void SetRecordClock(std::unique_ptr<IRecordClock> clock);

    void Audio_Play(int mode, int value);
    void Audio_Stop();
    bool RecordArm(int key);
    void RecordStart();
    void RecordStop(bool keep);
    void ReportTakeLoss(const wxString& take, Quarn::Audio::SRecordLoss loss);
    void RecordMenu();
    void RecordMonitorEnable(bool on);
    void RecordMonitorUpdate();
    int GetRecordKey() const { return m_recordKey; }

    void Player_PreStart() override;
    void Player_OnStart() override;
    void Player_OnStop() override;
    void Player_OnMonitor(const VAudio::SMonitorData& data) override;
    void Record_OnStop() override;
    void Record_OnArm() override;
    void Record_OnStart() override;
    void Record_OnAbort() override;
    void Record_OnMonitor(const Quarn::Audio::SRecordMonitorData& data) override;
    void Record_OnLoss(const Quarn::Audio::SRecordLoss& loss) override;

private:
    void EncodeExpert(bool download);
    // Hands the generation to the encode page, set to the current project, when the page is
    // idle; a running generation or transfer keeps its project. The checksum of the project's files
    // of the other formats joins the new file's in the project's record.
    void Generate(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name, bool transfer,
                  uint32_t otherFormatsCrc);
    bool IsGenerating() const;
    void BindKeyboardEvents();
    static std::unique_ptr<IRecordClock> MakeStopWatchClock();
    CTabSimple* Simple() const;

    // Keyboard events.
    void OnPnlKbdEvent(CPnlKbdEvent& event);
    void OnLeftDownKbd(CPnlKbdEvent& event);
    void OnRightDownKbd(CPnlKbdEvent& event);
    void OnLeftDownTake(CPnlKbdEvent& event);
    void OnLeftDoubleTake(CPnlKbdEvent& event);
    void OnRightDownTake(CPnlKbdEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMIDIX(Quarn::Protocol::MIDIX::CMIDIXEvent& event);

    // Context-menu commands.
    void OnPopupZoneEnable(wxCommandEvent& event);
    void OnPopupZoneDisable(wxCommandEvent& event);
    void OnPopupZoneRemove(wxCommandEvent& event);
    void OnPopupZoneAddWave(wxCommandEvent& event);
    void OnExpandZone(wxCommandEvent& event);
    void OnShrinkZone(wxCommandEvent& event);
    void OnPopupZoneClearWarning(wxCommandEvent& event);
    void OnJoinOrDetach(wxCommandEvent& event);
    void OnCopyZone(wxCommandEvent& event);
    void OnPasteZone(wxCommandEvent& event);
    void OnPasteZoneProp(wxCommandEvent& event);
    void OnPopupRecord(wxCommandEvent& event);
    // The root zone at the popup key when there is one, else the enabled zone covering it.
    const Project::CZone* PopupZone(const Project::CProject& project) const;

    // The single page's side of the keyboard, the takes and the recording.
    void Simple_SetPlaying(bool playing);
    void Simple_BlockKbd(bool block);
    void Simple_ZoomMedia();
    void Simple_SendEvent(wxEvent& event);
    void Simple_ClearTakeSelection();
    void Simple_OnButtonTake(int take);
    void Simple_SetTakeFocus(int take);
    void Simple_Take_OnRightDown(int take);
    void Simple_PasteZoneProperties(const Project::CZone& from, const Project::CZone& to);
    void Simple_RequestRecordState(int state);
    void Simple_ZoomKey(bool in);
    bool Simple_OnKeyAny(int keyCode, bool down) const;

    void OnRecordDisplayTimer(wxTimerEvent& event);
    void RemovePreviewMedia(Project::CProject& project);

    int m_popupKey = -1;
    int m_recordKey = -1;
    bool m_stoppedWithoutKeeping = false;
    // What the take being recorded lost, told when it is kept.
    Quarn::Audio::SRecordLoss m_takeLoss;
    // The growing take shown in the project while it is recorded, -1 when none.
    int32_t m_previewMediaId = -1;
    wxTimer m_recordTimer;
    std::unique_ptr<IRecordClock> m_recordClock;

    CNoteBook* m_notebook = nullptr;
    Progress::CProgress* m_progress;
    std::unique_ptr<CAudioHandler> m_audioHandler;
    bool m_advancedMode = false;
    int m_pendingClose = -1;
    // The project the running generation reads; null once it is closed.
    Project::CProject* m_generatedProject = nullptr;
    // The combined checksum of the project's sample files of the formats the running generation
    // does not write, kept in the project's record beside the new file's.
    uint32_t m_otherFormatsCrc = 0;

    wxDECLARE_DYNAMIC_CLASS(CView);
};
