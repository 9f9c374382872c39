#pragma once

#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Tab/Simple/GraphHandlerInterface.h"
#include "Src/Tab/Simple/RecordHandler.h"
#include "Src/Tab/WaveViewBase.h"
#include "app/audio/Types.h"
#include "app/project/Project.h"
#include "app/singlepage/Status.h"

#include <wx/bitmap.h>
#include <wx/font.h>

#include <array>
#include <memory>

class CButton;
class CEventAppState;
class CGraphCurveEvent;
class CGraphMarkerEvent;
class CGraphMouseEvent;
class CMonitorLevelsEvent;
class CPlayerMonitorDataEvent;
class CRecordMonitorDataEvent;
class CSpinCtrlCustomEvent;
class CStrokeEditPtr;
class CButtonBitmap;
class CButtonFadeIn;
class CButtonFadeOut;
class CButtonLoop;
class CButtonPlay;
class CButtonRecord;
class CButtonRemoveZone;
class CButtonSegment3;
class CButtonSelectZone;
class CButtonSelectZoneAll;
class CButtonSymbol;
class CButtonToolbar;
class CButtonUnpitched;
class CButtonZoom;
class CCatList;
class CCheckBox;
class CCombo;
class CSlider;
class CSpinCtrlCustom;
class CRegistry;
class CTextCtrl;
class CTopPanel;
class CVUMeter;
class wxBitmapButton;
class wxStaticBitmap;

namespace Quarn::Widget {
class CStaticText;
}
namespace Quarn::ProtocolManager {
class CManager;
}
namespace Widget {
class CProgress;
}
namespace Tooltip {
class CTooltip;
class CTooltipDriver;
class IDesktop;
} // namespace Tooltip
namespace TabSimple {
class CGraphHandler;
}

// The page of simple mode, on which the whole workflow runs: importing or recording audio,
// editing zones and strokes, naming and categorising the sample instrument and transferring it.
// It is built from the layout "ID_WAVEVIEW_SIMPLE"; every control is looked up by its layout
// name and stood in for by a hidden control of its class when the layout lacks it. Most toolbar
// commands are the main frame's menu commands, sent up the window chain. Main thread only.
class CTabSimple : public CWaveViewBase,
                   public TabSimple::IGraphHandler,
                   public TabSimple::IRecordHandlerNotify,
                   public IGraphResize {
public:
    // The page's own menu identifiers.
    enum EMenuId {
        kMenuTransSemiUp = 1,
        kMenuTransSemiDown = 2,
        kMenuTransOctUp = 3,
        kMenuTransOctDown = 4,
        kMenuGainNormalize = 5,
        kMenuGainReset = 6,
        kMenuCopyZone = 7,
        kMenuPasteZone = 8,
        kMenuImportManual = 9,
        kMenuSave = 10,
        kMenuSaveAs = 11,
        kMenuConsolidate = 12,
        kMenuHelpOnline = 13,
        kMenuHelpTooltip = 14,
        kMenuHelpAbout = 15,
        kMenuTakeEnable = 16,
        kMenuTakeRemove = 17,
        kMenuTakeClearWarning = 18,
        kMenuImportSelection = 19,
        kMenuZoomSelection = 20,
    };
    // The graph's context menu.
    enum EContextId {
        kContextZoomMedia = 30510,
        kContextZoomSample = 30511,
        kContextZoomStart = 30512,
        kContextZoomLoop = 30513,
        kContextZoomYAll = 30514,
        kContextZoomY10 = 30515,
        kContextZoomY100 = 30516,
        kContextStart = 30517,
        kContextLoopBegin = 30518,
        kContextStop = 30519,
        kContextEnable = 30520,
        kContextRemove = 30521,
        kContextReanalyze = 30522,
        kContextSplit = 30523,
    };
    enum EUISize { kSizeSmall = 0, kSizeMedium = 1, kSizeLarge = 2, kSizeNone = 3 };
    // 0: the control takes the layout's skin font; 1: its font is left alone.
    enum EFont { kFontOfLayout = 0, kFontKept = 1 };
    // A control's size in the small, medium and large layouts; -1 keeps that extent.
    using SizeTable = std::array<wxSize, 3>;

    static const char* const s_kSaveAndTransfer;
    static const char* const s_kGenerateAndTransfer;
    static const char* const s_kSave;
    static const char* const s_kGenerate;
    // Where "View Online Help" leads.
    static const char* const s_kOnlineHelpAddress;
    // Where the "Please Update" box sends the user for the instrument's system.
    static const char* const s_kUpdateAddress;
    // The trace mask under which each new status text is logged.
    static const char* const s_kStatusTrace;

    // An edit of one stroke's markers, applied to every selected stroke by Stroke_FSet_Markers.
    class IAction {
    public:
        explicit IAction(CTabSimple& page) : m_page(page) {}
        virtual void Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) = 0;
        // Once after all strokes.
        virtual void Post() {}
        virtual ~IAction() = default;

    protected:
        CTabSimple& Page() const { return m_page; }

    private:
        CTabSimple& m_page;
    };
    // The focused stroke's loop, relative to each stroke's start.
    class CLoopCopy : public IAction {
    public:
        CLoopCopy(CTabSimple& page, int32_t focusedId, double offset, double length)
            : IAction(page), m_focusedId(focusedId), m_offset(offset), m_length(length) {}
        void Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) override;
        void Post() override;

    private:
        int32_t m_focusedId;
        double m_offset;
        double m_length;
    };
    class CLoopEnable : public IAction {
    public:
        CLoopEnable(CTabSimple& page, bool enable) : IAction(page), m_enable(enable) {}
        void Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) override;
        void Post() override;

    private:
        bool m_enable;
    };
    class CXFadePercent : public IAction {
    public:
        CXFadePercent(CTabSimple& page, int32_t percent) : IAction(page), m_percent(percent) {}
        void Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) override;

    private:
        int32_t m_percent;
    };

    CTabSimple();
    // The help tooltips ask the given desktop instead of the toolkit's, and the page keeps its
    // settings in the given registry instead of the application's.
    CTabSimple(Tooltip::IDesktop* desktop, CRegistry* registry);
    ~CTabSimple() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override;
    void Tab_OnShow(bool shown) override;
    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    // Synchronisation and enabling.
    void SyncMedia(const Project::CProject& project, const Project::CSync& sync);
    // Redraws the status line and the connection area, unless forced only when the status changed.
    void UpdateStatus(bool force);
    void EnableToolBar(bool enable);
    void EnableTransferButton(bool enable);
    void UpdateRecordMonitor(bool show);
    // Checks a sample name for the instrument's display and shows it as the display would.
    void OnOpen_SampleName(const wxString& name);
    void SetBtnLoopXFadePercent(int32_t percent);
    static int32_t GetBtnLoopXFadePercent() { return s_lastPercent; }
    void SetText(const wxString& text);
    void SetProgress(int percent);
    void ResolveLoopDecayGlobal();
    void ResolveLoopDecayStroke(const Project::CStroke& stroke);
    void ResolveLoopDecaySelection();
    static bool IsSyncOneShot(const Project::CSync& sync);

    // Control operations called from elsewhere.
    void ReanalyzeRootKey();
    // Moves the loop's end by a hundredth of the tone's period per step.
    void LoopTune(double step);
    // A source zone without strokes gives only its zone parameters.
    void PasteZoneProperties(const Project::CZone* source, const Project::CZone* target);
    void UpdateCategoryPreset();
    // The note of a frequency, rounded half away from zero; 0 for no frequency.
    static int32_t S_NoteOfFrequency(double frequency);

    // Takes of the focused zone, counted from 0.
    bool GetTakeId(int index, int32_t& id) const;
    void OnButtonTake(int index);
    void SetTakeFocus(int index, Project::CProject::EStrokeEnable mode);
    void EnableTake(int32_t strokeId);
    void ClearTakeSelection();
    void OnTakeSelectionToggle(int32_t strokeId);
    void Take_OnRightDown(int index);
    void Stroke_FSet_Markers(IAction& action);
    const VAudio::SFrmRange& GetSelectionRange() const { return m_selectionRange; }
    void ZoomMedia();
    bool OnKeyAny(int key, bool down);
    void OnZoomKeyIn();
    void OnZoomKeyOut();

    // Connection and status hooks, called by the view on the main thread.
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager);
    void OnUSBReady();
    void OnUSBBusy();
    void OnUSBClosed();
    void ShowCancelButton(bool show);
    void SetPlaying(bool playing);
    void SetRecReqStop();
    void SetRecReqArm();
    void SetRecReqStart();
    void BlockKbd(bool block);
    // The free space as the status line shows it: in KB, or in MB from 1000 KB on, with or
    // without the word "Free".
    static wxString S_FreeSpaceText(uint64_t bytes, bool withWord);
    // The most sample memory an instrument has free, and so the largest sample file it holds: the
    // widest free-space and size texts show it.
    static constexpr uint64_t s_kLargestFreeSpace = uint64_t(2048) << 20;
    // The text of no connection, whose room the connection text has in every layout: connected, it
    // shows the model's name alone where the whole text is wider.
    static constexpr const char* s_kNoConnection = "No Vesk Connected";
    // Shows the instrument's free space, without the word when the whole text is too wide.
    void ShowFreeSpace(uint64_t bytes);
    // The file's URI with every character but letters, digits and "/-_.~" percent-encoded.
    static wxString S_FileUri(const wxString& path);
    // The text of the box that asks to update an instrument's system.
    static wxString S_UpdateMessage(const wxString& model);

    // Enables or disables the editing controls; the playing, name and manager controls follow
    // the record state and the connection on every call, the rest only on change.
    void EnableWidgets(bool enable);
    bool IsConnected() const { return m_connected; }

    // TabSimple::IGraphHandler
    CPnlWaveGraph* GraphHandler_GetGraph() override;
    std::shared_ptr<const VAudio::CAData> GraphHandler_GetData() override { return m_graphData; }
    bool GraphHandler_IsDataValid() override { return m_graphData != nullptr; }
    bool GraphHandler_IsAudioPlaying() override;
    void GraphHandler_ShowContextMenu(double position) override;
    void GraphHandler_MarkerUpdated() override;
    void GraphHandler_OnSelectionToggle(int32_t strokeId) override;
    // TabSimple::IRecordHandlerNotify
    void RecordStateUpdated() override;
    // IGraphResize
    void GraphUpdateSizeNofity() override;

    // Picks the layout of the page's width and applies it when it changed.
    void HandleUISize(const wxSizeEvent& event);
    // The status text's width for a row of the page's width (see SetText).
    void FitStatusText(int rowWidth);
    void ChangeSize(wxWindow& window, const SizeTable& table, EUISize size, EFont font);
    // The skin's font of the layout, stepped down where the desktop's font is too large for the
    // texts of the layout's fixed-size buttons and boxes.
    const wxFont& LayoutFont(EUISize size);
    // The connection, size and free-space texts in the font the layout holds, each with the room of
    // the widest text it shows in the layout.
    void FitInstrumentTexts(EUISize size);
    EUISize GetUISize() const { return m_uiSize; }

    // Help tooltips.
    void ToolTip_Init();
    void ListenToMouseRecursively(wxWindow* window);
    void DismissTooltipPopup();
    void EnableToolTipTimer(bool enable);
    bool IsTooltipEnable() const;
    void UpdateTooltipButtonIcon();
    // A key reached the page from the main frame: a press hides the help, a release holds
    // new help back for a moment.
    void OnTooltipKey(bool pressed);

    Tooltip::CTooltip& GetTooltip() const { return *m_tooltip; }
    Tooltip::CTooltipDriver& GetTooltipDriver() const { return *m_tooltipDriver; }
    TabSimple::CRecordHandler& GetRecordHandler() const { return *m_recordHandler; }
    const CCatList& GetCatList() const { return *m_catList; }

protected:
    // Shows a drop-down menu of the toolbar at a point of the page until it closes.
    virtual void ShowToolbarMenu(wxMenu& menu, const wxPoint& at);
    // Shows a pop-up menu at the mouse until it closes.
    virtual void ShowPopupMenu(wxMenu& menu);
    // Shows the file in the desktop's file browser.
    virtual void RevealFile(const wxString& path);

private:
    CRegistry* Registry() const;
    void CreateControls();
    void BindEvents();
    // The texts and marks of a page with no project yet, in place of the layout's samples.
    void ShowNothingOpen();
    void CreateControl_Panels();
    void CreateControl_TopPanel();
    void CreateControl_PlayButton();
    void CreateControl_Category();
    void CreateControl_Wavfile();
    void CreateControl_ToolBar();
    // The captions in a font their buttons hold.
    void FitToolbarCaptions();
    void CreateControl_ZoneOptions();
    void CreateControl_SampleInstrOptions();
    void CreateControl_Transfer();
    void CreateControl_Graph();
    void CreateControl_Global();
    void HiDPI_Init();

    // Sends the main frame's menu command of that layout name up the window chain.
    void SendCommand(const char* name);
    void SendCommand(int id);
    // Opens a drop-down menu 5 pixels below the toolbar, left-aligned with the button.
    void PopupToolbarMenu(wxMenu& menu, const wxWindow& button);

    void OnSize(wxSizeEvent& event);
    // The size of the sample file last generated, long or short as the text's width allows.
    void ShowInstrumentSize();
    void SyncCategory(const Project::CProject& project);
    void SyncFileText(const Project::CProject& project, bool armedOrRecording);
    void SyncFocusedStroke(const Project::CProject& project, const Project::CStroke& stroke,
                           const Project::CSync& sync);
    void SyncLoopEnable(const Project::CProject& project);
    void SyncLoopXFade(const Project::CProject& project);
    void SyncFadeOutToggle(const Project::CProject& project);
    void SyncFadeOutTime(const Project::CProject& project);
    void UpdateTransferLabel();
    // Asks the view to switch record monitoring on (0), off (1) or to update it (2).
    void RequestRecordMonitor(int id);

    void OnAppState(CEventAppState& event);
    void OnRecordResponse(wxCommandEvent& event);
    void OnRecordMonitorEvent(CRecordMonitorDataEvent& event);
    void OnPlayerMonitorEvent(CPlayerMonitorDataEvent& event);
    void OnLevels(const CMonitorLevelsEvent& event);
    void OnButtonPlay(wxCommandEvent& event);
    void OnButtonTransfer(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonRec(wxCommandEvent& event);
    void OnCheckBoxMonitor(wxCommandEvent& event);
    void OnCheckBoxLoopQuantize(wxCommandEvent& event);
    void OnCheckBoxLoopOutline(wxCommandEvent& event);
    void OnCheckBoxDynamics(wxCommandEvent& event);
    void OnSpinSampleGain(CSpinCtrlCustomEvent& event);
    void OnSpinSampleDetune(CSpinCtrlCustomEvent& event);
    void OnChoiceWavfile(wxCommandEvent& event);
    void OnBtnShowFile(wxCommandEvent& event);
    void OnBtnReanalyze(wxCommandEvent& event);
    void OnBtnZoomAll(wxCommandEvent& event);
    void OnBtnZoomSample(wxCommandEvent& event);
    void OnBtnZoomStart(wxCommandEvent& event);
    void OnBtnZoomLoop(wxCommandEvent& event);
    void OnBtnLoopEnable(wxCommandEvent& event);
    void OnBtnFadeIn(wxCommandEvent& event);
    void OnBtnFadeOut(wxCommandEvent& event);
    void OnBtnUnpitched(wxCommandEvent& event);
    void OnSpinFadeOut(CSpinCtrlCustomEvent& event);
    void OnButtonLoopTunePlus(wxCommandEvent& event);
    void OnButtonLoopTuneMinus(wxCommandEvent& event);
    void OnSpinLoopXFade(CSpinCtrlCustomEvent& event);
    void OnSpinRootKey(CSpinCtrlCustomEvent& event);
    void OnButtonKbdPlay(wxCommandEvent& event);
    void OnSliderVolume(wxCommandEvent& event);
    void OnSliderThreshold(wxCommandEvent& event);
    void OnButtonVUMeter(wxCommandEvent& event);
    void OnZoneSelect(wxCommandEvent& event);
    void OnZoneSelectAll(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnButtonManageVesk(wxCommandEvent& event);
    void OnToolLoopCopyFocusSettings(wxCommandEvent& event);
    void OnMenuTakeEnable(wxCommandEvent& event);
    void OnMenuTakeRemove(wxCommandEvent& event);
    void OnMenuTakeClearWarning(wxCommandEvent& event);
    void OnMenuZoomSelection(wxCommandEvent& event);
    void OnMenuImportSelection(wxCommandEvent& event);
    void OnContextMenu(wxCommandEvent& event);
    void OnGraphMarker(CGraphMarkerEvent& event);
    void OnGraphClicked(CGraphMouseEvent& event);
    void OnGraphCurve(CGraphCurveEvent& event);
    void OnTextSampleName(wxCommandEvent& event);
    void OnChoiceCategory(wxCommandEvent& event);
    void OnZonePanelClick(wxMouseEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

    void OnButtonNew(wxCommandEvent& event);
    void OnButtonOpen(wxCommandEvent& event);
    void OnButtonOpenRecent(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveDropDown(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnButtonConsolidate(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonImportDropDown(wxCommandEvent& event);
    void OnButtonImportManual(wxCommandEvent& event);
    void OnButtonUndo(wxCommandEvent& event);
    void OnButtonRedo(wxCommandEvent& event);
    void OnButtonConfig(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);
    void OnButtonHelpDropDown(wxCommandEvent& event);
    void OnButtonHelpOnline(wxCommandEvent& event);
    void OnButtonHelpTooltip(wxCommandEvent& event);
    void OnButtonHelpAbout(wxCommandEvent& event);
    void OnButtonTool(wxCommandEvent& event);
    void OnToolCopyZone(wxCommandEvent& event);
    void OnToolPasteZone(wxCommandEvent& event);
    void OnToolGainNormalize(wxCommandEvent& event);
    void OnToolGainReset(wxCommandEvent& event);
    void OnToolTransSemiUp(wxCommandEvent& event);
    void OnToolTransSemiDown(wxCommandEvent& event);
    void OnToolTransOctUp(wxCommandEvent& event);
    void OnToolTransOctDown(wxCommandEvent& event);

    std::unique_ptr<Status::CStatus> m_status;
    // The status last shown, so that an unchanged one is not drawn again.
    Status::SStatus m_lastStatus;
    std::unique_ptr<Tooltip::CTooltip> m_tooltip;
    Tooltip::IDesktop* m_desktop = nullptr;
    CRegistry* m_registry = nullptr;
    std::unique_ptr<Tooltip::CTooltipDriver> m_tooltipDriver;
    std::unique_ptr<CCatList> m_catList;
    std::unique_ptr<TabSimple::CGraphHandler> m_graphHandler;
    std::unique_ptr<TabSimple::CRecordHandler> m_recordHandler;

    wxBitmap m_kbdOn;
    wxBitmap m_kbdOff;
    EUISize m_uiSize = kSizeNone;
    std::array<wxFont, kSizeNone> m_layoutFonts;
    bool m_widgetsEnabled = true;
    bool m_toolbarEnabled = true;
    bool m_connected = false;
    bool m_firstSync = false;
    uint64_t m_instrumentSize = 0;
    bool m_playing = false;
    int m_clickedTake = -1;
    double m_contextPosition = 0.0;
    VAudio::SFrmRange m_selectionRange;
    static int32_t s_lastPercent;
    std::shared_ptr<const VAudio::CAData> m_graphData;
    int32_t m_mediaId = -1;

    // Panels.
    wxPanel* m_panelToolbar = nullptr;
    wxPanel* m_panelInstr = nullptr;
    wxPanel* m_panelGraph = nullptr;
    wxPanel* m_panelZone = nullptr;
    wxPanel* m_panelKbd = nullptr;
    CTopPanel* m_topPanel = nullptr;

    // Play and record.
    CButtonPlay* m_play = nullptr;
    CSlider* m_volume = nullptr;
    wxBitmapButton* m_kbdPlay = nullptr;
    CButtonRecord* m_record = nullptr;
    CCheckBox* m_monitor = nullptr;
    CVUMeter* m_vuMeter = nullptr;

    // Instrument.
    CCombo* m_category = nullptr;
    CCombo* m_wavFile = nullptr;
    CTextCtrl* m_name = nullptr;
    CButton* m_transfer = nullptr;
    CButton* m_cancel = nullptr;
    CButton* m_manage = nullptr;
    CCheckBox* m_dynamics = nullptr;
    Quarn::Widget::CStaticText* m_textInstrName = nullptr;
    Quarn::Widget::CStaticText* m_textInstrCategory = nullptr;
    Quarn::Widget::CStaticText* m_textInstrInfo = nullptr;
    Quarn::Widget::CStaticText* m_textDynamics = nullptr;
    Widget::CProgress* m_progress = nullptr;
    Quarn::Widget::CStaticText* m_textStatus = nullptr;
    // The status label's width in the layout, which a longer status widens.
    int m_textStatusWidth = 0;
    Quarn::Widget::CStaticText* m_textConnected = nullptr;
    Quarn::Widget::CStaticText* m_textAvailableSpace = nullptr;
    Quarn::Widget::CStaticText* m_textInstrSize = nullptr;
    wxStaticBitmap* m_bitmapStatusOk = nullptr;
    wxStaticBitmap* m_bitmapStatusInfo = nullptr;
    wxStaticBitmap* m_bitmapStatusChanges = nullptr;
    wxStaticBitmap* m_bitmapStatusWarn = nullptr;
    wxStaticBitmap* m_bitmapDummy = nullptr;
    wxStaticBitmap* m_bitmapConnected = nullptr;
    wxStaticBitmap* m_bitmapNotConnected = nullptr;

    // Toolbar.
    CButtonToolbar* m_toolNew = nullptr;
    CButtonToolbar* m_toolOpen = nullptr;
    CButtonToolbar* m_toolSave = nullptr;
    CButtonToolbar* m_toolImport = nullptr;
    CButtonToolbar* m_toolUndo = nullptr;
    CButtonToolbar* m_toolRedo = nullptr;
    CButtonToolbar* m_toolConfig = nullptr;
    CButtonToolbar* m_toolHelp = nullptr;
    CButtonToolbar* m_toolTools = nullptr;
    CButtonToolbar* m_toolCopy = nullptr;
    CButtonToolbar* m_toolPaste = nullptr;
    CButtonBitmap* m_dropOpen = nullptr;
    CButtonBitmap* m_dropTools = nullptr;
    CButtonBitmap* m_dropImport = nullptr;
    CButtonBitmap* m_dropSave = nullptr;
    CButtonBitmap* m_dropHelp = nullptr;
    CButtonBitmap* m_showFile = nullptr;
    CButtonBitmap* m_reanalyze = nullptr;
    wxWindow* m_logo = nullptr;

    // Zone and sample properties.
    CButtonFadeIn* m_fadeIn = nullptr;
    CButtonFadeOut* m_fadeOut = nullptr;
    CButtonUnpitched* m_unpitched = nullptr;
    CButtonLoop* m_loopEnable = nullptr;
    CButtonRemoveZone* m_removeZone = nullptr;
    CButtonSelectZone* m_selectZone = nullptr;
    CButtonSelectZoneAll* m_selectZoneAll = nullptr;
    CSpinCtrlCustom* m_spinFadeOut = nullptr;
    CButtonSegment3* m_loopXFadeSegments = nullptr;
    CSpinCtrlCustom* m_spinGain = nullptr;
    CSpinCtrlCustom* m_spinDetune = nullptr;
    CButtonSymbol* m_loopTunePlus = nullptr;
    CButtonSymbol* m_loopTuneMinus = nullptr;
    CSpinCtrlCustom* m_spinLoopXFade = nullptr;
    CSpinCtrlCustom* m_spinRootKey = nullptr;
    Quarn::Widget::CStaticText* m_textLoopAdjust = nullptr;
    Quarn::Widget::CStaticText* m_textLoopXFade = nullptr;
    Quarn::Widget::CStaticText* m_textLevel = nullptr;
    Quarn::Widget::CStaticText* m_textTune = nullptr;
    Quarn::Widget::CStaticText* m_textFade = nullptr;
    Quarn::Widget::CStaticText* m_textFadeOut = nullptr;
    Quarn::Widget::CStaticText* m_textUnpitched = nullptr;
    Quarn::Widget::CStaticText* m_textSelectZone = nullptr;
    Quarn::Widget::CStaticText* m_textSelectZoneAll = nullptr;
    Quarn::Widget::CStaticText* m_textRemoveZone = nullptr;
    Quarn::Widget::CStaticText* m_textLoopEnable = nullptr;
    Quarn::Widget::CStaticText* m_textRootKey = nullptr;

    // Graph row.
    CButtonZoom* m_zoomAll = nullptr;
    CButtonZoom* m_zoomSample = nullptr;
    CButtonZoom* m_zoomStart = nullptr;
    CButtonZoom* m_zoomLoop = nullptr;
    Quarn::Widget::CStaticText* m_textZoom = nullptr;
    Quarn::Widget::CStaticText* m_textMedia = nullptr;
    Quarn::Widget::CStaticText* m_textAudition = nullptr;
    Quarn::Widget::CStaticText* m_textLoop = nullptr;
    CCheckBox* m_loopQuantize = nullptr;
    CCheckBox* m_loopOutline = nullptr;

    // Global.
    Quarn::Widget::CStaticText* m_textZoneOpts = nullptr;
    Quarn::Widget::CStaticText* m_textZoneOptsZone = nullptr;
    Quarn::Widget::CStaticText* m_textTakeOpts = nullptr;
    Quarn::Widget::CStaticText* m_textSelect = nullptr;
    CButtonSymbol* m_transposeInc = nullptr;
    CButtonSymbol* m_transposeDec = nullptr;
    Quarn::Widget::CStaticText* m_textFolder = nullptr;
    Quarn::Widget::CStaticText* m_textFile = nullptr;
    Quarn::Widget::CStaticText* m_textTranspose = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabSimple);
    wxDECLARE_EVENT_TABLE();
};
