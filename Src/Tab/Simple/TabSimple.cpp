/*
 * Builds the single page, from loading its layout to the first disabled state with nothing open.
 * CreateFromXML drives the setup: the controls come first, then their pictures, the graph and
 * record handlers, the event bindings and the initial display. The creation steps fill the control
 * pointers that the later methods use without null checks, so no such method may run before them.
 * EnableWidgets then decides what can be used, combining its argument with the record state, the
 * connection and the project's focus. Commands with fixed ids arrive through the static event
 * table, while spin, monitor and graph events are bound at run time.
 */
#include "Src/Tab/Simple/TabSimple.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/CatList.h"
#include "Src/Tab/Simple/GraphHandler.h"
#include "Src/Tab/Simple/SampleNameField.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/Bitmap.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonSegment3.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Line.h"
#include "app/controls/Progress.h"
#include "app/controls/Slider.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/TextCtrl.h"
#include "app/controls/Tooltip.h"
#include "app/controls/TooltipDriver.h"
#include "app/controls/VUMeter.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/kbd/KbdTypes.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"
#include "app/singlepage/Status.h"
#include "app/singlepage/XFadeHandler.h"
#include "lib/widget/StaticText.h"

#include <wx/bmpbuttn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

using namespace TabSimple;

// Registered under the custom panel base, so that the layout handler creates the page by name.
wxIMPLEMENT_DYNAMIC_CLASS(CTabSimple, CWaveViewBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CTabSimple, CWaveViewBase)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_NEW"), CTabSimple::OnButtonNew)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_OPEN"), CTabSimple::OnButtonOpen)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_SAVE"), CTabSimple::OnButtonSave)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_IMPORT"), CTabSimple::OnButtonImport)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_UNDO"), CTabSimple::OnButtonUndo)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_REDO"), CTabSimple::OnButtonRedo)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_CONFIG"), CTabSimple::OnButtonConfig)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_HELP"), CTabSimple::OnButtonHelp)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_TOOLS"), CTabSimple::OnButtonTool)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_COPY"), CTabSimple::OnToolCopyZone)
    EVT_BUTTON(XRCID("ID_TOOL_BUTTON_PASTE"), CTabSimple::OnToolPasteZone)
    EVT_BUTTON(XRCID("ID_BITMAP_BUTTON_OPEN_DROPDOWN"), CTabSimple::OnButtonOpenRecent)
    EVT_BUTTON(XRCID("ID_BITMAP_BUTTON_TOOLS_DROPDOWN"), CTabSimple::OnButtonTool)
    EVT_BUTTON(XRCID("ID_BITMAP_BUTTON_IMPORT_DROPDOWN"), CTabSimple::OnButtonImportDropDown)
    EVT_BUTTON(XRCID("ID_BITMAP_BUTTON_SAVE_DROPDOWN"), CTabSimple::OnButtonSaveDropDown)
    EVT_BUTTON(XRCID("ID_BITMAP_BUTTON_HELP_DROPDOWN"), CTabSimple::OnButtonHelpDropDown)
    EVT_BUTTON(XRCID("ID_BUTTON_TRANSPOSE_INC"), CTabSimple::OnToolTransSemiUp)
    EVT_BUTTON(XRCID("ID_BUTTON_TRANSPOSE_DEC"), CTabSimple::OnToolTransSemiDown)
    EVT_MENU(CTabSimple::kMenuTransSemiUp, CTabSimple::OnToolTransSemiUp)
    EVT_MENU(CTabSimple::kMenuTransSemiDown, CTabSimple::OnToolTransSemiDown)
    EVT_MENU(CTabSimple::kMenuTransOctUp, CTabSimple::OnToolTransOctUp)
    EVT_MENU(CTabSimple::kMenuTransOctDown, CTabSimple::OnToolTransOctDown)
    EVT_MENU(CTabSimple::kMenuGainNormalize, CTabSimple::OnToolGainNormalize)
    EVT_MENU(CTabSimple::kMenuGainReset, CTabSimple::OnToolGainReset)
    EVT_MENU(CTabSimple::kMenuCopyZone, CTabSimple::OnToolCopyZone)
    EVT_MENU(CTabSimple::kMenuPasteZone, CTabSimple::OnToolPasteZone)
    EVT_MENU(CTabSimple::kMenuImportManual, CTabSimple::OnButtonImportManual)
    EVT_MENU(CTabSimple::kMenuSave, CTabSimple::OnButtonSave)
    EVT_MENU(CTabSimple::kMenuSaveAs, CTabSimple::OnButtonSaveAs)
    EVT_MENU(CTabSimple::kMenuConsolidate, CTabSimple::OnButtonConsolidate)
    EVT_MENU(CTabSimple::kMenuHelpOnline, CTabSimple::OnButtonHelpOnline)
    EVT_MENU(CTabSimple::kMenuHelpTooltip, CTabSimple::OnButtonHelpTooltip)
    EVT_MENU(CTabSimple::kMenuHelpAbout, CTabSimple::OnButtonHelpAbout)
    EVT_TEXT(XRCID("ID_TEXT_CTRL_CUSTOM"), CTabSimple::OnTextSampleName)
    EVT_CHOICE(XRCID("ID_COMBO_CATEGORY"), CTabSimple::OnChoiceCategory)
    EVT_SIZE(CTabSimple::OnSize)
    EVT_BUTTON(XRCID("ID_BUTTON_PLAYSIMPLE"), CTabSimple::OnButtonPlay)
    EVT_BUTTON(XRCID("ID_BUTTON_SAMPLE_TRANSFER"), CTabSimple::OnButtonTransfer)
    EVT_BUTTON(XRCID("ID_BUTTON_CANCEL"), CTabSimple::OnButtonCancel)
    EVT_BUTTON(XRCID("ID_BUTTON_RECORD"), CTabSimple::OnButtonRec)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_MONITOR"), CTabSimple::OnCheckBoxMonitor)
    EVT_BUTTON(XRCID("ID_CHECKBOX_LOOP_QUANTIZE"), CTabSimple::OnCheckBoxLoopQuantize)
    EVT_BUTTON(XRCID("ID_CHECKBOX_LOOP_OUTLINE"), CTabSimple::OnCheckBoxLoopOutline)
    EVT_BUTTON(XRCID("ID_CHECKBOX_DYNAMICS"), CTabSimple::OnCheckBoxDynamics)
    EVT_CHOICE(XRCID("ID_COMBO_WAVFILE"), CTabSimple::OnChoiceWavfile)
    EVT_BUTTON(XRCID("ID_BUTTON_SHOW2"), CTabSimple::OnBtnShowFile)
    EVT_BUTTON(XRCID("ID_BUTTON_REANALYZE"), CTabSimple::OnBtnReanalyze)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_ALL_X"), CTabSimple::OnBtnZoomAll)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_SAMPLE"), CTabSimple::OnBtnZoomSample)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_START"), CTabSimple::OnBtnZoomStart)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_LOOP"), CTabSimple::OnBtnZoomLoop)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_LOOP_ENABLE"), CTabSimple::OnBtnLoopEnable)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_FADEIN"), CTabSimple::OnBtnFadeIn)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_FADEOUT"), CTabSimple::OnBtnFadeOut)
    EVT_BUTTON(XRCID("ID_TOGGLEBUTTON_UNPITCHED"), CTabSimple::OnBtnUnpitched)
    EVT_BUTTON(XRCID("ID_BUTTON_LOOP_TUNE_PLUS"), CTabSimple::OnButtonLoopTunePlus)
    EVT_BUTTON(XRCID("ID_BUTTON_LOOP_TUNE_MINUS"), CTabSimple::OnButtonLoopTuneMinus)
    EVT_BUTTON(XRCID("ID_BUTTON_KBD_PLAY"), CTabSimple::OnButtonKbdPlay)
    EVT_SLIDER(XRCID("ID_SLIDER_VOLUME"), CTabSimple::OnSliderVolume)
    EVT_SLIDER(XRCID("ID_VUMETER_V"), CTabSimple::OnSliderThreshold)
    EVT_BUTTON(XRCID("ID_BUTTON_ZONE_SELECT"), CTabSimple::OnZoneSelect)
    EVT_BUTTON(XRCID("ID_BUTTON_ZONE_SELECT_ALL"), CTabSimple::OnZoneSelectAll)
    EVT_BUTTON(XRCID("ID_BUTTON_REMOVE_ZONE"), CTabSimple::OnButtonRemove)
    EVT_BUTTON(XRCID("ID_BUTTON_MANAGE_VESK"), CTabSimple::OnButtonManageVesk)
    EVT_MENU(XRCID("ID_MENUITEM_LOOP_COPY_ALL"), CTabSimple::OnToolLoopCopyFocusSettings)
    EVT_MENU(CTabSimple::kMenuTakeEnable, CTabSimple::OnMenuTakeEnable)
    EVT_MENU(CTabSimple::kMenuTakeRemove, CTabSimple::OnMenuTakeRemove)
    EVT_MENU(CTabSimple::kMenuTakeClearWarning, CTabSimple::OnMenuTakeClearWarning)
    EVT_MENU(CTabSimple::kMenuImportSelection, CTabSimple::OnMenuImportSelection)
    EVT_MENU(CTabSimple::kMenuZoomSelection, CTabSimple::OnMenuZoomSelection)
    EVT_MENU_RANGE(CTabSimple::kContextZoomMedia, CTabSimple::kContextSplit, CTabSimple::OnContextMenu)
    EVT_COMMAND(wxID_ANY, EVENT_RECORD_RESPONSE, CTabSimple::OnRecordResponse)
wxEND_EVENT_TABLE()
    // clang-format on

    const char* const CTabSimple::s_kSaveAndTransfer = "SAVE & TRANSFER TO VESK";
const char* const CTabSimple::s_kGenerateAndTransfer = "GENERATE & TRANSFER TO VESK";
const char* const CTabSimple::s_kSave = "SAVE";
const char* const CTabSimple::s_kGenerate = "GENERATE";

namespace {

constexpr EColor kColorWarning = EColor(66);

} // namespace

// wxWidgets needs a constructor without arguments to create the page by its class name. Desktop
// and registry are null then, and Registry() falls back to the application's.
CTabSimple::CTabSimple() : CTabSimple(nullptr, nullptr) {}

CTabSimple::CTabSimple(Tooltip::IDesktop* desktop, CRegistry* registry)
    : CWaveViewBase(Project::ETabId::kSimple, "Simple", 1), m_status(std::make_unique<Status::CStatus>()),
      m_tooltip(std::make_unique<Tooltip::CTooltip>(desktop)), m_desktop(desktop), m_registry(registry) {
    // Pairs with S_Destroy at the end of the destructor.
    CXFadeHandler::S_Create();
    // The callback holds a bare this. The page owns m_status and drops it in its destructor.
    m_status->SetOnRefusalEnded([this] { UpdateStatus(false); });
}

// A registry handed to the constructor wins over the application's. The result is null when
// neither exists, so callers test it, as CreateControl_PlayButton does.
CRegistry* CTabSimple::Registry() const {
    if (m_registry) {
        return m_registry;
    }
    const CApp* app = CApp::S_Get();
    return app ? app->GetRegistry() : nullptr;
}

// The explicit resets fix the order of destruction whatever the order of the members in the class.
// The cross-fade handler goes last, so it is still there while the other helpers are torn down.
// The child windows are destroyed later, by the base class, so the helpers go while the controls
// still exist.
CTabSimple::~CTabSimple() {
    m_catList.reset();
    m_status.reset();
    m_tooltipDriver.reset();
    m_tooltip.reset();
    // The record handler holds the graph handler.
    m_recordHandler.reset();
    m_graphHandler.reset();
    CXFadeHandler::S_Destroy();
}

// Second stage of construction, where the order matters. HiDPI_Init sets pictures on controls made
// by CreateControls, the record handler keeps a reference to the graph handler made just before
// it, and BindEvents reads the ids of existing spin controls. EnableWidgets and ShowNothingOpen
// come after these, as they touch controls from all the creation steps. A new step that uses a
// control or a handler belongs after the line that makes it.
bool CTabSimple::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWaveViewBase::CreateFromXML(parent, id, pos, size, style);
    CreateControls();
    HiDPI_Init();
    m_graphHandler = std::make_unique<CGraphHandler>(*this);
    // The record handler gets the page twice, as the listener for state changes and through its
    // event handler, where the record requests enter.
    m_recordHandler = std::make_unique<CRecordHandler>(*this, *GetEventHandler(), *m_graphHandler);
    BindEvents();
    ToolTip_Init();
    EnableWidgets(false);
    ShowNothingOpen();
    UpdateTooltipButtonIcon();
    return true;
}

// The page's look without an instrument: no reanalyze button, and no name warning, since an OK
// result hides the info line.
void CTabSimple::ShowNothingOpen() {
    m_reanalyze->Hide();
    S_HandleNameMonitorResult(NameMonitor::kResultOk, *m_textInstrInfo);
    ShowInstrumentSize();
    UpdateStatus(true);
}

// All five spin controls send the same event type, so each handler is bound to the id of its own
// control. A further spin control needs a line in this table, or its changes reach no handler
// here.
void CTabSimple::BindEvents() {
    for (const auto& [spin, handler] :
         std::initializer_list<std::pair<CSpinCtrlCustom*, void (CTabSimple::*)(CSpinCtrlCustomEvent&)>>{
             {m_spinGain, &CTabSimple::OnSpinSampleGain},
             {m_spinDetune, &CTabSimple::OnSpinSampleDetune},
             {m_spinFadeOut, &CTabSimple::OnSpinFadeOut},
             {m_spinLoopXFade, &CTabSimple::OnSpinLoopXFade},
             {m_spinRootKey, &CTabSimple::OnSpinRootKey}}) {
        Bind(EVENT_CUSTOM_SPINCTRL, handler, this, spin->GetId());
    }
    Bind(wxEVT_APPSTATE, &CTabSimple::OnAppState, this);
    // The tag ties the plain event type to its event class, so that Bind can check the handler's
    // parameter type at compile time. This and the bindings after it name no id and take the event
    // from any source that reaches the page.
    Bind(wxEventTypeTag<CRecordMonitorDataEvent>(EVENT_RECORD_MONITOR_DATA),
         &CTabSimple::OnRecordMonitorEvent, this);
    Bind(wxEventTypeTag<CPlayerMonitorDataEvent>(EVENT_PLAYER_MONITOR_DATA),
         &CTabSimple::OnPlayerMonitorEvent, this);
    Bind(wxEVT_GRAPH_MARKER, &CTabSimple::OnGraphMarker, this);
    Bind(wxEVT_GRAPH_MOUSE, &CTabSimple::OnGraphClicked, this);
    Bind(wxEVT_GRAPH_CURVE, &CTabSimple::OnGraphCurve, this);
}

// Loads the layout into this already existing window, then lets the base class and the single
// steps pick up their controls. A failed load is logged and the setup goes on: S_FindOrCreate then
// makes a hidden control for each name it cannot find, which keeps the pointers filled.
// CreateControl_Panels has to run before CreateControl_ZoneOptions, which binds a mouse handler to
// m_panelZone.
void CTabSimple::CreateControls() {
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_WAVEVIEW_SIMPLE")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
    }
    CWaveViewBase::CreateControls();
    // Both axis managers of the base view stay hidden on this page.
    ShowWidget(kWidgetYAxisManager, false);
    ShowWidget(kWidgetXAxisManager, false);
    CreateControl_Panels();
    CreateControl_TopPanel();
    CreateControl_PlayButton();
    CreateControl_Category();
    CreateControl_Wavfile();
    CreateControl_ToolBar();
    CreateControl_ZoneOptions();
    CreateControl_SampleInstrOptions();
    CreateControl_Transfer();
    CreateControl_Graph();
    CreateControl_Global();
}

void CTabSimple::CreateControl_Panels() {
    m_panelToolbar = S_Create<wxPanel>(*this, "ID_PANEL_TOOLBAR", kSurfaceToolbar);
    m_panelInstr = S_Create<wxPanel>(*this, "ID_PANEL_INSTR", kSurfaceInstr);
    m_panelGraph = S_Create<wxPanel>(*this, "ID_PANEL_GRAPH", kSurfaceGraph);
    m_panelZone = S_Create<wxPanel>(*this, "ID_PANEL_ZONE", kSurfaceZone);
    m_panelKbd = S_Create<wxPanel>(*this, "ID_PANEL_KBD", kSurfaceKbd);
}

// The keyboard sits in a top panel of which this page hides the focus, instrument and player
// parts, since it has controls of its own for playing and for the instrument.
void CTabSimple::CreateControl_TopPanel() {
    m_topPanel = static_cast<CTopPanel*>(S_FindOrCreate(*this, "ID_SIMPLE_KBD", wxCLASSINFO(CTopPanel)));
    m_topPanel->SetBackgroundColour(S_GetBGColor(kSurfaceKbd));
    for (CTopPanel::EWidget widget :
         {CTopPanel::kWidgetFocus, CTopPanel::kWidgetInstrument, CTopPanel::kWidgetPlayer}) {
        m_topPanel->ShowWidget(widget, false);
    }
    m_topPanel->SetKbdConfig(Kbd::SConfig());
}

void CTabSimple::CreateControl_PlayButton() {
    m_play = S_Create<CButtonPlay>(*this, "ID_BUTTON_PLAYSIMPLE", kSurfaceGraph);
    m_volume = S_Create<CSlider>(*this, "ID_SLIDER_VOLUME", kSurfaceGraph);
    m_kbdPlay = S_Create<wxBitmapButton>(*this, "ID_BUTTON_KBD_PLAY", kSurfaceGraph);
    // Both keyboard pictures are loaded once and kept in members, so they need not be loaded again
    // to switch the button's look. The button itself starts hidden.
    m_kbdOn = S_GetPngResourcePath("BTN Keyboard On.png");
    m_kbdOff = S_GetPngResourcePath("BTN Keyboard Off.png");
    m_kbdPlay->Hide();
    m_record = S_Create<CButtonRecord>(*this, "ID_BUTTON_RECORD", kSurfaceGraph);
    m_record->Enable();
    m_monitor = S_CreateCheckBox(*this, "ID_TOGGLEBUTTON_MONITOR", "THRESHOLD", kSurfaceGraph);
    m_monitor->Enable();
    const CRegistry* registry = Registry();
    // The member is called monitor, but the box is labelled THRESHOLD and shows the record
    // trigger. It is ticked only for trigger 1, the value for which CRecordHandler merely arms on
    // a press. Without a registry it starts unticked.
    m_monitor->SetChecked(registry && registry->GetRecordTrig() == 1);
    m_vuMeter = S_Create<CVUMeter>(*this, "ID_VUMETER_V", kSurfaceGraph);
    // The threshold the meter draws is the one the page stores.
    m_vuMeter->UseRegistry(registry);
    m_vuMeter->Enable();
}

// The combo takes its entries from the category list in the list's own order, so a position in the
// combo is also a position in those strings. "User" is preselected by an exact match that respects
// case; a list without it yields wxNOT_FOUND as the selection.
void CTabSimple::CreateControl_Category() {
    m_category = S_Create<CCombo>(*this, "ID_COMBO_CATEGORY", kSurfaceInstr);
    m_catList = std::make_unique<CCatList>();
    wxArrayString names;
    m_catList->GetStrings(names);
    m_category->SetStrings(names);
    m_category->SetSelection(names.Index("User", true));
}

void CTabSimple::CreateControl_Wavfile() {
    m_wavFile = S_Create<CCombo>(*this, "ID_COMBO_WAVFILE", kSurfaceGraph);
    m_wavFile->SetFont(CSkin::GetFont(kFontNormal));
    m_wavFile->Clear();
}

// Creates the controls that edit the zone. The three numbers passed to Config are the lowest
// value, the highest value and the step, in the unit of the chosen type. The fade-out, for
// instance, runs from 0 to 40000 ms, that is 40 seconds, in steps of 5 ms.
void CTabSimple::CreateControl_ZoneOptions() {
    m_fadeIn = S_Create<CButtonFadeIn>(*this, "ID_TOGGLEBUTTON_FADEIN", kSurfaceZone);
    m_fadeOut = S_Create<CButtonFadeOut>(*this, "ID_TOGGLEBUTTON_FADEOUT", kSurfaceZone);
    m_unpitched = S_Create<CButtonUnpitched>(*this, "ID_TOGGLEBUTTON_UNPITCHED", kSurfaceZone);
    m_loopEnable = S_Create<CButtonLoop>(*this, "ID_TOGGLEBUTTON_LOOP_ENABLE", kSurfaceZone);
    m_removeZone = S_Create<CButtonRemoveZone>(*this, "ID_BUTTON_REMOVE_ZONE", kSurfaceZone);
    m_selectZone = S_Create<CButtonSelectZone>(*this, "ID_BUTTON_ZONE_SELECT", kSurfaceZone);
    m_selectZoneAll = S_Create<CButtonSelectZoneAll>(*this, "ID_BUTTON_ZONE_SELECT_ALL", kSurfaceZone);

    using EType = CSpinCtrlCustom::EType;
    constexpr auto kNoMark = CSpinCtrlCustom::EIndeterminateDisplay(0);
    m_spinFadeOut = S_Create<CSpinCtrlCustom>(*this, "ID_SPIN_FADEOUT", kSurfaceZone);
    m_spinFadeOut->Config(EType::kTypeMs, 0, 40000, 5, false, kNoMark);
    // The three-way choice of Off, 10 % and 25 % is prepared but hidden; the percent spin control
    // created below offers 0 to 100 in steps of 5.
    m_loopXFadeSegments = S_Create<CButtonSegment3>(*this, "ID_BUTTON3_LOOP_XFADE", kSurfaceZone);
    m_loopXFadeSegments->SetText(CButtonSegment3::kButton0, "Off");
    m_loopXFadeSegments->SetText(CButtonSegment3::kButton1, "10 %");
    m_loopXFadeSegments->SetText(CButtonSegment3::kButton2, "25 %");
    m_loopXFadeSegments->Hide();
    // The settings may be absent, hence the fallback at each use. The gain then runs from -9 to 9
    // dB in steps of 0.5, which makes 36 steps from end to end.
    const CSettings* settings = CSettings::S_Get();
    m_spinGain = S_Create<CSpinCtrlCustom>(*this, "ID_SPIN_SAMPLE_GAIN", kSurfaceZone);
    m_spinGain->Config(EType::kTypedB, settings ? settings->GetMinGain_dB() : -9.0,
                       settings ? settings->GetMaxGain_dB() : 9.0,
                       settings ? settings->GetGainIncDecStep_dB() : 0.5, false, kNoMark);
    m_spinDetune = S_Create<CSpinCtrlCustom>(*this, "ID_SPIN_SIMPLE_DETUNE", kSurfaceZone);
    // Fifty cents either way is half a semitone, so the two ends together span one semitone.
    m_spinDetune->Config(EType::kTypeCent, -50, 50, 1, false, kNoMark);
    S_IncFontPointSize(*m_removeZone, -2);

    m_manage = S_CreateButton(*this, "ID_BUTTON_MANAGE_VESK", "MANAGER...", kSurfaceInstr);
    // Stays disabled until EnableWidgets finds m_connected set and no recording armed or running.
    m_manage->Disable();
    m_loopTunePlus =
        S_CreateButtonSymbol(*this, "ID_BUTTON_LOOP_TUNE_PLUS", CButtonSymbol::kSymbolPlus, kSurfaceZone);
    // With repeat enabled, a held button can go on stepping the loop tune; the minus button is set
    // up alike so that both directions behave the same.
    m_loopTunePlus->SetRepeatEnabled(true);
    m_loopTuneMinus =
        S_CreateButtonSymbol(*this, "ID_BUTTON_LOOP_TUNE_MINUS", CButtonSymbol::kSymbolMinus, kSurfaceZone);
    m_loopTuneMinus->SetRepeatEnabled(true);
    m_spinLoopXFade = S_Create<CSpinCtrlCustom>(*this, "ID_SPIN_LOOP_XFADE", kSurfaceZone);
    m_spinLoopXFade->Config(EType::kTypePercent, 0, 100, 5, true, kNoMark);

    m_textLoopAdjust = S_CreateStaticText(*this, "ID_TEXT_LOOP_ADJUST", kSurfaceZone);
    m_textLoopXFade = S_CreateStaticText(*this, "ID_TEXT_LOOP_XFADE", kSurfaceZone);
    m_textLevel = S_CreateStaticText(*this, "ID_TEXT_LEVEL", kSurfaceZone);
    m_textTune = S_CreateStaticText(*this, "ID_TEXT_TUNE", kSurfaceZone);
    m_textFade = S_CreateStaticText(*this, "ID_TEXT_FADE", kSurfaceZone);
    m_textFadeOut = S_CreateStaticText(*this, "ID_TEXT_FADEOUT", kSurfaceZone);
    m_textUnpitched = S_CreateStaticText(*this, "ID_TEXT_UNPITCHED", kSurfaceZone);
    m_textSelectZone = S_CreateStaticText(*this, "ID_TEXT_SELECT_ZONE", kSurfaceZone);
    m_textSelectZoneAll = S_CreateStaticText(*this, "ID_TEXT_SELECT_ZONE_ALL", kSurfaceZone);
    m_textRemoveZone = S_CreateStaticText(*this, "ID_TEXT_REMOVE_ZONE", kSurfaceZone);
    m_textLoopEnable = S_CreateStaticText(*this, "ID_TEXT_LOOP_ENABLE", kSurfaceZone);
    // Mouse events do not travel up to parent windows in wxWidgets, so this handler sees clicks on
    // the panel's bare ground and not those on the controls lying on it.
    m_panelZone->Bind(wxEVT_LEFT_DOWN, &CTabSimple::OnZonePanelClick, this);
    m_textRootKey = S_CreateStaticText(*this, "ID_TEXT_ROOT_KEY", kSurfaceZone);
    m_spinRootKey = S_Create<CSpinCtrlCustom>(*this, "ID_SPIN_ROOT_KEY", kSurfaceZone);
    // The root key is limited to the keyboard range of the settings, or to notes 17 to 108 without
    // them, in steps of one note.
    m_spinRootKey->Config(EType::kTypeNote, settings ? settings->GetKbdLoNote() : 17,
                          settings ? settings->GetKbdHiNote() : 108, 1, true, kNoMark);
    m_spinRootKey->EnableCustomContextItem(0, "Reanalyze", true);
}

// Creates the instrument's name field, the transfer and cancel buttons and the labels around them.
// The transfer button starts with the plain SAVE text and the cancel button starts hidden.
void CTabSimple::CreateControl_SampleInstrOptions() {
    m_name = S_Create<CTextCtrl>(*this, "ID_TEXT_CTRL_CUSTOM", kSurfaceInstr);
    m_name->SetFont(CSkin::GetFont(kFontLarge));
    m_transfer = S_CreateButton(*this, "ID_BUTTON_SAMPLE_TRANSFER", s_kSave, kSurfaceInstr);
    m_cancel = S_CreateButton(*this, "ID_BUTTON_CANCEL", "CANCEL", kSurfaceInstr);
    m_cancel->Hide();
    m_textInstrName = S_CreateStaticText(*this, "ID_TEXT_INSTR_NAME", kSurfaceInstr);
    m_textInstrCategory = S_CreateStaticText(*this, "ID_TEXT_INSTR_CATEGORY", kSurfaceInstr);
    m_textInstrInfo = S_CreateStaticText(*this, "ID_TEXT_INSTR_INFO", kSurfaceInstr);
    // S_CreateStaticText has just given the label the normal text colour, so the warning colour
    // must be set after it.
    m_textInstrInfo->SetForegroundColour(CSkin::GetColor(kColorWarning));
    m_textDynamics = S_CreateStaticText(*this, "ID_TEXT_DYNAMICS", kSurfaceInstr);
    m_dynamics = S_CreateCheckBox(*this, "ID_CHECKBOX_DYNAMICS", "ENABLE", kSurfaceInstr);
}

void CTabSimple::CreateControl_Transfer() {
    m_progress = S_Create<Widget::CProgress>(*this, "ID_PROGRESS_SMOOTH", kSurfaceInstr);
    m_textStatus = S_CreateStaticText(*this, "ID_TEXT_STATUS", kSurfaceInstr);
    // Keeps the minimum width the label has at creation, so the original value remains known if
    // the label is resized later.
    m_textStatusWidth = m_textStatus->GetMinSize().x;
    m_textConnected = S_CreateStaticText(*this, "ID_TEXT_CONNECTED", kSurfaceInstr);
    m_textAvailableSpace = S_CreateStaticText(*this, "ID_TEXT_AVAILABLE_SPACE", kSurfaceInstr);
    m_textInstrSize = S_CreateStaticText(*this, "ID_TEXT_INSTR_SIZE", kSurfaceInstr);
    m_bitmapStatusOk = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_STATUS_OK", kSurfaceInstr);
    m_bitmapStatusInfo = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_STATUS_INFO", kSurfaceInstr);
    m_bitmapStatusChanges = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_STATUS_CHANGES", kSurfaceInstr);
    m_bitmapStatusWarn = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_STATUS_WARN", kSurfaceInstr);
    // All four status pictures start hidden, so none shows before a status has been chosen. Their
    // bitmaps are assigned later, in HiDPI_Init.
    for (wxStaticBitmap* status :
         {m_bitmapStatusOk, m_bitmapStatusInfo, m_bitmapStatusChanges, m_bitmapStatusWarn}) {
        status->Hide();
    }
    m_bitmapDummy = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_DUMMY", kSurfaceInstr);
    m_bitmapConnected = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_CONNECTED", kSurfaceInstr);
    m_bitmapNotConnected = S_Create<wxStaticBitmap>(*this, "ID_BITMAP_NOT_CONNECTED", kSurfaceInstr);
}

// Dresses both graphs alike, but only the first one reports its resizing to the page. That is also
// the graph GraphHandler_GetGraph hands out, so the two must be changed together.
void CTabSimple::CreateControl_Graph() {
    for (EWaveGraphId graph : {kGraph1, kGraph2}) {
        GetGraph(graph)->SetBackgroundColour(S_GetBGColor(kSurfaceGraph));
    }
    GetGraph(kGraph1)->SetResizeListener(this);

    m_zoomAll = S_CreateZoomButton(*this, "ID_TOGGLEBUTTON_ALL_X", "AUDIO FILE", CButtonZoom::kIconNone);
    m_zoomSample = S_CreateZoomButton(*this, "ID_TOGGLEBUTTON_SAMPLE", "START-STOP", CButtonZoom::kIconNone);
    m_zoomStart = S_CreateZoomButton(*this, "ID_TOGGLEBUTTON_START", "START", CButtonZoom::kIconNone);
    m_zoomLoop = S_CreateZoomButton(*this, "ID_TOGGLEBUTTON_LOOP", "LOOP", CButtonZoom::kIconNone);

    m_textZoom = S_CreateStaticText(*this, "ID_TEXT_ZOOM", kSurfaceGraph);
    m_textMedia = S_CreateStaticText(*this, "ID_TEXT_MEDIA", kSurfaceGraph);
    m_textAudition = S_CreateStaticText(*this, "ID_TEXT_AUDITION", kSurfaceGraph);

    // Only the first entry spells out std::pair; it fixes the element type to which the braced
    // entries after it convert, so whichever entry stands first has to keep that form. The lines
    // are needed for their background alone and no pointer to them is kept.
    for (const auto& [name, surface] : {std::pair{"ID_LINE_MEDIA1", kSurfaceGraph},
                                        {"ID_LINE_MEDIA2", kSurfaceGraph},
                                        {"ID_LINE_AUDITION1", kSurfaceGraph},
                                        {"ID_LINE_AUDITION2", kSurfaceGraph},
                                        {"ID_LINE_FADEOUT1", kSurfaceZone},
                                        {"ID_LINE_FADEOUT2", kSurfaceZone},
                                        {"ID_LINE_ZOOM1", kSurfaceGraph},
                                        {"ID_LINE_ZOOM2", kSurfaceGraph},
                                        {"ID_LINE_ZONE1", kSurfaceZone},
                                        {"ID_LINE_ZONE2", kSurfaceZone},
                                        {"ID_LINE_TAKE1", kSurfaceZone},
                                        {"ID_LINE_TAKE2", kSurfaceZone},
                                        {"ID_LINE_SELECT1", kSurfaceZone},
                                        {"ID_LINE_SELECT2", kSurfaceZone}}) {
        S_Create<CLine>(*this, name, surface);
    }
    m_textLoop = S_CreateStaticText(*this, "ID_TEXT_LOOP", kSurfaceGraph);
    m_loopQuantize = S_CreateCheckBox(*this, "ID_CHECKBOX_LOOP_QUANTIZE", "SNAP TO PHASE", kSurfaceGraph);
    // Two points smaller than the font the box has at this moment; a font set later would undo
    // this.
    S_IncFontPointSize(*m_loopQuantize, -2);
    m_loopOutline = S_CreateCheckBox(*this, "ID_CHECKBOX_LOOP_OUTLINE", "LEVEL ENVELOPE", kSurfaceGraph);
    S_IncFontPointSize(*m_loopOutline, -2);
    S_Create<CLine>(*this, "ID_LINE_LOOP1", kSurfaceGraph);
    S_Create<CLine>(*this, "ID_LINE_LOOP2", kSurfaceGraph);
}

// Finishes the controls shared by the whole page: section headings, transpose buttons and the file
// labels.
void CTabSimple::CreateControl_Global() {
    m_textZoneOpts = S_CreateStaticText(*this, "ID_TEXT_ZONE_OPTS", kSurfaceZone);
    m_textZoneOptsZone = S_CreateStaticText(*this, "ID_TEXT_ZONEOPTS_ZONE", kSurfaceZone);
    m_textTakeOpts = S_CreateStaticText(*this, "ID_TEXT_TAKE_OPTS", kSurfaceZone);
    m_textSelect = S_CreateStaticText(*this, "ID_TEXT_SELECT", kSurfaceZone);

    // This label belongs to the base view. It is dressed like the page's own titles but hidden
    // further down, where separate folder and file labels are created.
    Quarn::Widget::CStaticText* currentFile = GetCurrentFileLabel();
    currentFile->SetBold(true);
    currentFile->SetBackgroundColour(S_GetBGColor(kSurfaceGraph));
    currentFile->SetForegroundColour(CSkin::GetColor(kColorTitle));
    currentFile->SetFont(CSkin::GetFont(kFontLarge));

    m_transposeInc =
        S_CreateButtonSymbol(*this, "ID_BUTTON_TRANSPOSE_INC", CButtonSymbol::kSymbolRight, kSurfaceZone);
    m_transposeInc->SetRepeatEnabled(true);
    m_transposeDec =
        S_CreateButtonSymbol(*this, "ID_BUTTON_TRANSPOSE_DEC", CButtonSymbol::kSymbolLeft, kSurfaceZone);
    m_transposeDec->SetRepeatEnabled(true);
    currentFile->Hide();

    m_textFolder = S_CreateStaticText(*this, "ID_TEXT_FOLDER", kSurfaceGraph);
    // Replaces the normal label colour set by S_CreateStaticText, so it has to follow the
    // creation. The file label below gets the same colour and the large font as well.
    m_textFolder->SetForegroundColour(CSkin::GetColor(kColorTitle));
    m_textFile = S_CreateStaticText(*this, "ID_TEXT_FILE", kSurfaceGraph);
    m_textFile->SetForegroundColour(CSkin::GetColor(kColorTitle));
    m_textFile->SetFont(CSkin::GetFont(kFontLarge));
    m_textTranspose = S_CreateStaticText(*this, "ID_TEXT_TRANSPOSE", kSurfaceKbd);
}

// Runs at every scale factor, since it also gives the logo and the status and connection bitmaps
// their pictures. Only the exchange of the dummy bitmap is reserved for factors above 1.
void CTabSimple::HiDPI_Init() {
    const CApp* app = CApp::S_Get();
    if (app && app->GetScaleFactor() > 1.0) {
        // The cast gives null both when the layout has no such control and when it is of another
        // class; the normal dummy then stays in use. Otherwise m_bitmapDummy is moved to the
        // larger one, so that later code works on the visible control.
        if (auto* dummy2x = dynamic_cast<wxStaticBitmap*>(FindWindow(XRCID("ID_BITMAP_DUMMY_2X")))) {
            m_bitmapDummy->Hide();
            dummy2x->Show();
            m_bitmapDummy = dummy2x;
        }
    }
    m_logo = S_CreateBitmap(*this, "ID_BITMAP_LOGO", kSurfaceToolbar, S_GetPngResourcePath("Vesk Logo.png"));
    for (const auto& [image, file] : {std::pair{m_bitmapStatusOk, "ICO Status Ok On.png"},
                                      {m_bitmapStatusChanges, "ICO Status Changes.png"},
                                      {m_bitmapStatusWarn, "ICO Status Caution On.png"},
                                      {m_bitmapStatusInfo, "ICO Status Caution Off.png"},
                                      {m_bitmapConnected, "ICO Connection On.png"},
                                      {m_bitmapNotConnected, "ICO Connection Off.png"}}) {
        image->SetBitmap(S_GetPngResourcePath(file));
    }
}

// Brings the controls in line with whether there is something to edit. Name, play and manager are
// set on each call, as they also depend on the record state and the connection, which can change
// while enable stays the same. With enable false and recording armed, for example, play is usable
// and the name is locked.
void CTabSimple::EnableWidgets(bool enable) {
    const bool armedOrRecording = m_recordHandler && m_recordHandler->IsArmedOrRecording();
    m_name->Enable(!armedOrRecording);
    m_play->Enable(enable || armedOrRecording);
    m_manage->Enable(m_connected && !armedOrRecording);
    // The long part runs only when the flag flips. Anything that depends on more than this flag
    // must therefore be set above this line or be updated elsewhere.
    if (enable == m_widgetsEnabled) {
        return;
    }
    m_widgetsEnabled = enable;
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_spinFadeOut, m_spinDetune, m_spinGain, m_fadeIn, m_fadeOut, m_unpitched, m_category, m_wavFile,
             m_showFile, m_reanalyze, m_dynamics}) {
        control->Enable(enable);
    }
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // Needs a focused note besides the flag. The focus is looked at only on a flip, so a later
    // change of focus alone does not pass through here.
    m_transfer->Enable(enable && project && project->Focus_IsValid());
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_loopEnable, m_loopXFadeSegments, m_loopQuantize, m_loopOutline, m_zoomAll, m_zoomSample,
             m_zoomStart, m_zoomLoop, m_selectZone, m_selectZoneAll, m_removeZone, m_loopTunePlus,
             m_loopTuneMinus, m_transposeInc, m_transposeDec, m_spinLoopXFade, m_spinRootKey}) {
        control->Enable(enable);
    }
    // Releases the toggles, so that a disabled button does not go on showing the setting of the
    // zone last displayed. Enabling leaves their values alone, because the right ones come from
    // the zone and not from this method.
    if (!enable) {
        for (CButtonToggle* toggle :
             std::initializer_list<CButtonToggle*>{m_loopEnable, m_unpitched, m_fadeIn, m_fadeOut}) {
            toggle->SetValue(false);
        }
    }
    // These labels stay enabled as windows; S_Enable only changes their text colour to match the
    // controls beside them.
    for (Quarn::Widget::CStaticText* label :
         {m_textLoopAdjust, m_textLoopXFade, m_textLevel, m_textTune, m_textFade, m_textFadeOut,
          m_textUnpitched, m_textLoopEnable, m_textRootKey, m_textSelectZone, m_textSelectZoneAll,
          m_textRemoveZone}) {
        S_Enable(*label, enable);
    }
}

// The graph id is ignored, so each graph of the page gets the same settings. The graph's own zoom
// widgets, span buttons and grids are off, as the page has its zoom buttons from
// CreateControl_Graph. Selecting with the mouse is on, while selection on drag is off.
SGraphConfig CTabSimple::GetGraphConfig(EWaveGraphId) {
    SGraphConfig config;
    config.m_preRoll = true;
    config.m_xScrollBar = true;
    config.m_xAllButton = true;
    config.m_mousePosition = true;
    config.m_mouseSelection = true;
    config.m_selectionOnDrag = false;
    config.m_xZoomWidgets = false;
    config.m_yZoomWidgets = false;
    config.m_xSpanButtons = false;
    config.m_xGrid = false;
    config.m_yGrid = false;
    config.m_helpText = true;
    config.m_spanX = 1;
    config.m_spanY = 1;
    config.m_anchor = SAnchor(0, 0.3);
    return config;
}

// The tooltip timer follows the visibility of the tab, so it is switched off while the page is
// hidden.
void CTabSimple::Tab_OnShow(bool shown) {
    EnableToolTipTimer(shown);
}

// The graph handler works on the first graph only. The pointer is lent: the graph stays with the
// page.
CPnlWaveGraph* CTabSimple::GraphHandler_GetGraph() {
    return GetGraph(kGraph1);
}

// A click on the empty ground of the zone panel drops the whole stroke selection. Without a
// project there is nothing to clear and the click has no effect.
void CTabSimple::OnZonePanelClick(wxMouseEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Focus_Selection_Clear();
    }
}
