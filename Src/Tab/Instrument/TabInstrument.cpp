/*
 * Builds the instrument page from its XRC layout and routes the events of its controls to their
 * handlers. The object is made empty and gets its controls in a second step, CreateFromXML, which
 * must run before a project is opened or synchronised, because those calls use the control
 * pointers unchecked. CreateControls fills the pointers, the limits and category lists follow, and
 * m_ready is raised last. From then on an edit goes from a control through the event table into
 * the project, and OnSynchronize brings the result back to the controls.
 */
#include "Src/Tab/Instrument/TabInstrument.h"

#include "Src/Panel/Keyboard/PnlMapView.h"
#include "Src/Panel/Keyboard/PnlNoteAttrGraph.h"
#include "Src/Panel/TopPanel.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/controls/SpinCtrldB.h"
#include "app/encode/CodecSelect.h"
#include "app/namemonitor/CategoryList.h"
#include "lib/widget/StaticText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabInstrument, CTabBase);

namespace {

// The main category no list shows, so that the first synchronisation fills the sub-categories.
constexpr int32_t kNoMainCategory = 19;

// Hides the sizer that holds the named window, with everything in it.
void S_HideContainingSizer(wxWindow& parent, const char* name) {
    // The layout names its windows by string; GetXRCID turns the name into the numeric id
    // FindWindow searches for. A name the layout lacks, or a window outside any sizer, leaves the
    // page as it is.
    wxWindow* window = parent.FindWindow(wxXmlResource::GetXRCID(name));
    if (!window)
        return;
    if (wxSizer* sizer = window->GetContainingSizer())
        sizer->ShowItems(false);
}

} // namespace

// Makes no windows: the control pointers stay null until CreateFromXML, as the dynamic class
// mechanism needs a constructor without arguments.
CTabInstrument::CTabInstrument() : CTabBase(Project::ETabId::kInstrument, "Instrument") {}

// The codec selection is reached through static calls and not held in a member, so its release is
// tied to the end of the page here.
CTabInstrument::~CTabInstrument() {
    CCodecSelect::S_Destroy();
}

// The template's body stands in this source file, so a call from another one would not link unless
// the type is also instantiated here.
template <class T> T* CTabInstrument::Find(const char* name, const char* className) {
    return FindLayoutControl<T>(*this, name, className);
}

// Second step of the construction. The parent is set first because CreateControls reads it back
// through GetParent, for the layout as well as for the fallback panel. Id, position, size and
// style are ignored, since the layout decides them. The result is true even when the layout could
// not be loaded, as the page then lives on with hidden controls.
bool CTabInstrument::CreateFromXML(wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    SetParent(parent);
    CreateControls();
    // The fallback panel has no sizer, hence the test. With one, the page cannot be made smaller
    // than its contents need.
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    // Labels count from one while the array counts from zero: index 0 shows C1 and index 7 shows
    // C8.
    for (size_t i = 0; i < std::size(m_macroGain); ++i)
        m_macroGain[i]->SetLabel(wxString::Format("C%zu", i + 1));
    m_globalGain->SetLabel(wxEmptyString);
    // Limits come before the value, so that the starting interval of 1 is set with the range 0..48
    // already in force.
    m_mappingInterval->SetLimits(0, 48);
    m_mappingInterval->SetUnit("semi", true);
    m_mappingInterval->SetValue(1);
    InitCategory();
    m_gainGraph->Init(CPnlNoteAttrGraph::kModeGain, &m_topPanel->GetKbd());
    // Raised last: NameEdited ignores text events until now, so fields filled while the page is
    // being built do not count as a name the user typed.
    m_ready = true;
    return true;
}

// Loads the layout into this very object and then looks up each control by its name. The names
// must match the layout and, for controls with handlers, the event table too.
void CTabInstrument::CreateControls() {
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_BASE_MAP_VIEW")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // The controls are then made hidden, and need a window to live in.
        wxPanel::Create(GetParent(), wxID_ANY);
    }
    m_topPanel = Find<CTopPanel>("ID_MAP_TOPPANEL", "CTopPanel");
    m_mapView = Find<CPnlMapView>("ID_PANEL_MAP_GRID", "CPnlMapView");
    // The map view and the gain graph are both given the top panel's keyboard, so the top panel
    // has to be found before either of them.
    m_mapView->Init(&m_topPanel->GetKbd());
    m_gainGraph = Find<CPnlNoteAttrGraph>("ID_PANEL_NOTE_GAIN_ATTR_GRAPH", "CPnlNoteAttrGraph");
    m_gainGraph->Init(CPnlNoteAttrGraph::kModeGain, &m_topPanel->GetKbd());
    m_transposeUp = Find<wxButton>("ID_BUTTON_TRANSPOSE_UP", "wxButton");
    m_transposeDown = Find<wxButton>("ID_BUTTON_TRANSPOSE_DOWN", "wxButton");
    m_globalGain = Find<CSpinCtrldB>("ID_SPINCTRL_GLOBAL_GAIN", "CSpinCtrldB");
    m_globalDetune = Find<CSpinCtrlCent>("ID_SPINCTRLCENT_GLOBAL_DETUNE", "CSpinCtrlCent");
    // The layout numbers these controls from 1 to 8, hence i + 1: m_macroGain[2] is
    // ID_CSPINCTRLDB3. The formatted name is a temporary that lives until the Find call has
    // returned.
    for (size_t i = 0; i < std::size(m_macroGain); ++i)
        m_macroGain[i] =
            Find<CSpinCtrldB>(wxString::Format("ID_CSPINCTRLDB%zu", i + 1).c_str(), "CSpinCtrldB");
    m_sampleDetune = Find<CSpinCtrlCent>("ID_SPINCTRLCENT_STROKE_DETUNE", "CSpinCtrlCent");
    m_sampleGain = Find<CSpinCtrldB>("ID_SPINCTRL_STROKE_GAIN", "CSpinCtrldB");
    m_rootKey = Find<CSpinCtrlNote>("ID_CSPINCTRLNOTE_BASE_NOTE", "CSpinCtrlNote");
    m_enable = Find<wxCheckBox>("ID_CHECKBOX_FOCUSED_SAMPLE_ENABLE", "wxCheckBox");
    m_resetDetune = Find<wxButton>("ID_BUTTON_MAP_RESET_STROKE_DETUNE", "wxButton");
    m_resetKeyboardGain = Find<wxButton>("ID_BUTTON_RESET_MACRO_NOTE_GAIN", "wxButton");
    m_upperKey = Find<CSpinCtrlNote>("ID_CSPINCTRLNOTE_NOTE_EXTEND", "CSpinCtrlNote");
    m_normalize = Find<wxButton>("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN", "wxButton");
    m_resetGain = Find<wxButton>("ID_BUTTON_MAP_RESET_STROKE_GAIN", "wxButton");
    m_pitched = Find<wxRadioButton>("ID_RADIOBUTTON_ZONEMODE_PITCHED", "wxRadioButton");
    m_unpitched = Find<wxRadioButton>("ID_RADIOBUTTON_ZONEMODE_UNPITCHED", "wxRadioButton");
    m_map = Find<wxButton>("ID_BUTTON_ZONE_MAP", "wxButton");
    m_mappingInterval = Find<CSpinCtrl>("ID_SPINCTRL_ZONE_MAPPING_INTERVAL", "CSpinCtrl");
    m_currentFile = Find<Quarn::Widget::CStaticText>("wxID_STATIC_CURRENT_FILE", "CStaticText");
    m_lcdRow1 = Find<wxStaticText>("ID_TEXT_LCD_ROW1", "wxStaticText");
    m_lcdRow2 = Find<wxStaticText>("ID_TEXT_LCD_ROW2", "wxStaticText");
    m_oledRow = Find<wxStaticText>("ID_TEXT_OLED_ROW1", "wxStaticText");
    m_mainNameField = Find<wxTextCtrl>("ID_TEXTCTRL_VSMP_MAIN_NAME", "wxTextCtrl");
    m_subNameField = Find<wxTextCtrl>("ID_TEXTCTRL_VSMP_SUB_NAME", "wxTextCtrl");
    m_auxNameField = Find<wxTextCtrl>("ID_TEXTCTRL_VSMP_AUX_NAME", "wxTextCtrl");
    m_formatField = Find<wxTextCtrl>("ID_TEXTCTRL_VSMP_FORMAT", "wxTextCtrl");
    m_revisionSpin = Find<CSpinCtrl>("ID_SPINCTRL_VSMP_REVISION", "CSpinCtrl");
    m_projectName = Find<wxStaticText>("ID_TEXT_PROJECT_NAME", "wxStaticText");
    m_rename = Find<wxButton>("ID_BUTTON_RENAME_PROJECT", "wxButton");
    m_category = Find<wxComboBox>("ID_COMBOBOX_CATEGORY", "wxComboBox");
    m_subCategory = Find<wxComboBox>("ID_COMBOBOX_SUB_CATEGORY", "wxComboBox");
    m_categoryList = Find<wxListBox>("ID_LISTBOX_CATEGORY", "wxListBox");
    // Hidden and not destroyed: the synchronisation writes to its controls without asking whether
    // they can be seen.
    Find<wxPanel>("ID_PANEL_CATEGORY_BOX", "wxPanel")->Hide();
    m_currentFile->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // The root key control serves as the handle by which its whole group is found. The control
    // stays bound and is still updated with the focused zone.
    S_HideContainingSizer(*this, "ID_CSPINCTRLNOTE_BASE_NOTE");
    S_HideContainingSizer(*this, "ID_HIDDEN_BUTTON_NAME_MONITOR");
}

// Relies on the eight gain parameters having consecutive values from m_macroSpinCtrlVal_0 on: i =
// 0 gives that parameter itself, i = 7 the one seven further. The sum is not checked, so i must
// stay below 8.
Project::EParamGlobal CTabInstrument::MacroGainParam(size_t i) {
    return static_cast<Project::EParamGlobal>(
        static_cast<size_t>(Project::EParamGlobal::m_macroSpinCtrlVal_0) + i);
}

// Marks the sub-category list as not yet filled. With the member's initial 0, a project of main
// category 0 would look as if its sub-categories were already listed, and the list would stay
// empty.
void CTabInstrument::InitCategory() {
    m_cachedMainCategory = kNoMainCategory;
    wxArrayString categories;
    GetCategoryStrings(categories);
    // Both controls get the same strings in the same order, so one index fits either of them.
    // SetCategory and SynchronizeCategory depend on this.
    for (const wxString& category : categories) {
        m_category->Append(category);
        m_categoryList->Append(category);
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(CTabInstrument, CTabBase)
    EVT_COMMAND( wxID_ANY, EVT_SPINCTRLDB_CHANGED, CTabInstrument::OnSpinCtrldBChanged)
    EVT_BUTTON(XRCID("ID_BUTTON_TRANSPOSE_UP"), CTabInstrument::OnButtonTransposeUp)
    EVT_BUTTON(XRCID("ID_BUTTON_TRANSPOSE_DOWN"), CTabInstrument::OnButtonTransposeDown)
    EVT_COMMAND( XRCID("ID_SPINCTRLCENT_GLOBAL_DETUNE"), EVT_SPINCTRL_CHANGED, CTabInstrument::OnSpinctrlGlobalDetuneUpdated)
    EVT_COMMAND(XRCID("ID_SPINCTRLCENT_STROKE_DETUNE"), EVT_SPINCTRL_CHANGED, CTabInstrument:: OnSpinctrlStrokeDetuneUpdated)
    EVT_COMMAND( XRCID("ID_CSPINCTRLNOTE_BASE_NOTE"), EVT_SPINCTRLNOTE_CHANGED, CTabInstrument::OnFocusedStrokeNoteChanged)
    EVT_COMMAND(XRCID("ID_CSPINCTRLNOTE_NOTE_EXTEND"), EVT_SPINCTRLNOTE_CHANGED, CTabInstrument::OnSpinNoteExtendChanged)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_FOCUSED_SAMPLE_ENABLE"), CTabInstrument::OnCheckboxFocusedSampleEnable)
    EVT_BUTTON(XRCID("ID_BUTTON_MAP_RESET_STROKE_DETUNE"), CTabInstrument::OnButtonResetStrokeAndGlobalDetune)
    EVT_BUTTON(XRCID("ID_BUTTON_RESET_MACRO_NOTE_GAIN"), CTabInstrument::OnButtonResetMacroNoteGainClicked)
    EVT_BUTTON(XRCID("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN"), CTabInstrument::OnButtonNormalizeStrokeGainClicked)
    EVT_BUTTON(XRCID("ID_BUTTON_MAP_RESET_STROKE_GAIN"), CTabInstrument::OnButtonResetStrokeGainClicked)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_ZONEMODE_PITCHED"), CTabInstrument::OnRadioButtonZoneModePitchedClicked)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_ZONEMODE_UNPITCHED"), CTabInstrument::OnRadioButtonZoneModeUnpitchedClicked)
    EVT_BUTTON(XRCID("ID_BUTTON_ZONE_MAP"), CTabInstrument::OnButtonZoneMappingDoClicked)
    EVT_COMBOBOX(XRCID("ID_COMBOBOX_CATEGORY"), CTabInstrument::OnComboBoxCategory)
    EVT_COMBOBOX(XRCID("ID_COMBOBOX_SUB_CATEGORY"), CTabInstrument::OnComboBoxSubCategory)
    EVT_LISTBOX(XRCID("ID_LISTBOX_CATEGORY"), CTabInstrument::OnListBoxCategory)
    EVT_BUTTON(XRCID("ID_BUTTON_RENAME_PROJECT"), CTabInstrument::OnProjectRenameClicked)
    EVT_TEXT(XRCID("ID_TEXTCTRL_VSMP_MAIN_NAME"), CTabInstrument::OnProjectMainNameChanged)
    EVT_TEXT( XRCID("ID_TEXTCTRL_VSMP_SUB_NAME"), CTabInstrument::OnProjectSubNameChanged)
    EVT_TEXT( XRCID("ID_TEXTCTRL_VSMP_AUX_NAME"), CTabInstrument:: OnProjectAuxNameChanged)
    EVT_COMMAND( XRCID( "ID_SPINCTRL_VSMP_REVISION"), EVT_SPINCTRL_CHANGED, CTabInstrument:: OnProjectRevisionChanged)
wxEND_EVENT_TABLE()
    // clang-format on
