#pragma once

#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Tab/Simple/GraphHandlerInterface.h"
#include "Src/Tab/Simple/RecordHandler.h"
#include "Src/Tab/WaveViewBase.h"

#include <wx/bitmap.h>

#include <array>
#include <memory>

class CButton;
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
namespace Status {
class CStatus;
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

    CTabSimple();
    // The help tooltips ask the given desktop instead of the toolkit's, and the page keeps its
    // settings in the given registry instead of the application's.
    CTabSimple(Tooltip::IDesktop* desktop, CRegistry* registry);
    ~CTabSimple() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override;
    void Tab_OnShow(bool shown) override;

    // Enables or disables the editing controls; the playing, name and manager controls follow
    // the record state and the connection on every call, the rest only on change.
    void EnableWidgets(bool enable);
    bool IsConnected() const { return m_connected; }

    // TabSimple::IGraphHandler
    CPnlWaveGraph* GraphHandler_GetGraph() override;
    std::shared_ptr<const VAudio::CAData> GraphHandler_GetData() override { return m_graphData; }
    bool GraphHandler_IsDataValid() override { return m_graphData != nullptr; }
    bool GraphHandler_IsAudioPlaying() override { return false; }
    void GraphHandler_ShowContextMenu(double) override {}
    void GraphHandler_MarkerUpdated() override {}
    void GraphHandler_OnSelectionToggle(int32_t) override {}
    // TabSimple::IRecordHandlerNotify
    void RecordStateUpdated() override {}
    // IGraphResize
    void GraphUpdateSizeNofity() override {}

    // Picks the layout of the page's width and applies it when it changed.
    void HandleUISize(const wxSizeEvent& event);
    static void ChangeSize(wxWindow& window, const SizeTable& table, EUISize size, EFont font);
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

private:
    CRegistry* Registry() const;
    void CreateControls();
    void CreateControl_Panels();
    void CreateControl_TopPanel();
    void CreateControl_PlayButton();
    void CreateControl_Category();
    void CreateControl_Wavfile();
    void CreateControl_ToolBar();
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
    bool m_widgetsEnabled = true;
    bool m_toolbarEnabled = true;
    bool m_connected = false;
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
