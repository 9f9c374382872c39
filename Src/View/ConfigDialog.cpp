/*
 * Runs the audio configuration dialog: it loads its layout, fills its combos from copies of the
 * caller's API and device lists, and keeps the user's device choice in m_selected. The host API
 * picked first decides which rows the two device combos hold, and each row carries its number as
 * client data, which the selection handlers read back into m_selected. Codec, mono and folder
 * bypass m_selected and go straight to the registry. GetSelectedDevice joins both sides when the
 * caller asks for the result.
 */
#include "Src/View/ConfigDialog.h"

#include "app/controls/Button.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Line.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "lib/widget/StaticText.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace {

using Quarn::Widget::CStaticText;

// Marks a direction that a device does not offer; it is also the device number of the placeholder
// row.
constexpr int kNoDevice = -1;

CRegistry& Registry() {
    return *CApp::S_Get()->GetRegistry();
}

// Callers use the returned pointer without a test, so each name passed in must belong to a control
// of the wanted class. The assertion message is the layout name, which tells at once which control
// is absent.
template <class T> T* ConfigControl(wxWindow& dialog, const char* name, const char* className) {
    T* control = FindLayoutControl<T>(dialog, name, className);
    wxASSERT_MSG(control, name);
    return control;
}

// The value is cast to CRegistry::EOutputCodec, so it has to stay in step with that enumeration.
// Table order is row order only and may change freely.
struct SCodecEntry {
    const char* label;
    int value;
};
// The entries of the output-format combo, newest generation first, with their settings value.
constexpr SCodecEntry kCodecEntries[] = {{"VSMP 4", 2}, {"VSMP 3", 0}, {"VSMP 2", 1}};

} // namespace

// The members are filled before Create runs, because Init already reads m_current and both lists.
// The project argument is not used.
CPnlConfigDialog::CPnlConfigDialog(wxWindow* parent, const Project::CProject*,
                                   const std::vector<SAudioAPI>& apis,
                                   const std::vector<SAudioDevice>& devices, const SAudioDevice& current)
    : m_current(current), m_selected(current), m_devices(devices), m_apis(apis) {
    // Keeps at least one row in the API combo, so that GetAudioAPI has an entry to read even when
    // no host API was found.
    if (m_apis.empty())
        m_apis.push_back(SAudioAPI{SAudioDeviceDir::kNoHostApi, "---"});
    Create(parent);
    // OnPaint fills the whole background, and wxAutoBufferedPaintDC requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CPnlConfigDialog::~CPnlConfigDialog() = default;

bool CPnlConfigDialog::Create(wxWindow* parent) {
    // CreateControls passes GetParent() to the resource loader, so the parent has to be set first.
    SetParent(parent);
    CreateControls();
    // The minimum size is taken after CreateControls has set the button texts and the path.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Init();
    return true;
}

void CPnlConfigDialog::CreateControls() {
    // Loads into this already constructed object. If the layout cannot be loaded, a bare dialog is
    // created in its place.
    if (!wxXmlResource::Get()->LoadDialog(this, GetParent(), "ID_PANEL_CONFIGURATION_DIALOG")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxDialog::Create(GetParent(), wxID_ANY, "Configuration");
    }
    m_comboOutput = ConfigControl<CCombo>(*this, "ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE", "CCombo");
    m_comboInput = ConfigControl<CCombo>(*this, "ID_COMBOBOX_CONFIG_AUDIO_INPUT_DEVICE", "CCombo");
    m_comboApi = ConfigControl<CCombo>(*this, "ID_COMBOBOX_CONFIG_AUDIO_API", "CCombo");
    m_comboCodec = ConfigControl<CCombo>(*this, "ID_COMBOBOX_CONFIG_CODEC", "CCombo");
    m_textPath = ConfigControl<CStaticText>(*this, "ID_TEXT_DEFAULT_PATH", "CStaticText");
    m_buttonFolder = ConfigControl<CButton>(*this, "ID_BUTTON_DEFAULT_PATH", "CButton");
    m_checkMono = ConfigControl<CCheckBox>(*this, "ID_TOGGLEBUTTON_INPUT_MONO", "CCheckBox");
    auto* ok = ConfigControl<CButton>(*this, "wxID_OK", "CButton");
    auto* cancel = ConfigControl<CButton>(*this, "wxID_CANCEL", "CButton");

    const wxColour& controls = CSkin::GetColor(kColorSurface3);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_comboOutput, m_comboInput, m_comboApi, m_comboCodec, m_buttonFolder, m_checkMono, ok, cancel})
        control->SetBackgroundColour(controls);
    for (const char* name : {"ID_LINE_CONFIG_AUDIO1", "ID_LINE_CONFIG_AUDIO2", "ID_LINE_DEFFOLDER1",
                             "ID_LINE_DEFFOLDER2", "ID_LINE_CONFIG_OUTPUT1", "ID_LINE_CONFIG_OUTPUT2"})
        ConfigControl<CLine>(*this, name, "CLine")->SetBackgroundColour(controls);
    for (const char* name :
         {"ID_TEXT_LABEL_CONFIG_AUDIO", "ID_TEXT_LABEL_CONFIG_AUDIO_API", "ID_TEXT_LABEL_CONFIG_OUTPUT_AUDIO",
          "ID_TEXT_LABEL_CONFIG_INPUT_AUDIO", "ID_TEXT_LABEL_DEFAULT_FOLDER", "ID_TEXT_DEFAULT_PATH",
          "ID_TEXT_LABEL_CONFIG_OUTPUT"}) {
        CStaticText* text = ConfigControl<CStaticText>(*this, name, "CStaticText");
        text->SetFont(CSkin::GetFont(kFontNormal));
        text->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
        // The path is content and gets the text colour; the other entries are captions and get the
        // outline colour. The comparison relies on m_textPath having been assigned above.
        text->SetForegroundColour(
            CSkin::GetColor(text == m_textPath ? kColorWidgetText : kColorWidgetOutline));
    }

    m_textPath->SetLabel(Registry().GetDefaultProjectDir());
    m_buttonFolder->SetText("FOLDER...");
    ok->SetText("OK");
    cancel->SetText("Cancel");
    m_checkMono->SetText("MONO (INPUT 1/LEFT)");
    for (CButton* button : {m_buttonFolder, ok, cancel})
        button->TakeRoomForText();

    // Command events travel up from the child to the dialog, and the control's id tells the four
    // combos apart.
    Bind(wxEVT_CHOICE, &CPnlConfigDialog::OnComboBoxAudioOutputDeviceSelected, this, m_comboOutput->GetId());
    Bind(wxEVT_CHOICE, &CPnlConfigDialog::OnComboBoxAudioInputDeviceSelected, this, m_comboInput->GetId());
    Bind(wxEVT_CHOICE, &CPnlConfigDialog::OnComboBoxCodecSelected, this, m_comboCodec->GetId());
    Bind(wxEVT_CHOICE, &CPnlConfigDialog::OnComboBoxAudioAPISelected, this, m_comboApi->GetId());
    Bind(wxEVT_BUTTON, &CPnlConfigDialog::OnButtonFolder, this, m_buttonFolder->GetId());
    // The mono box reports through a button event, so its handler asks the control for the state
    // instead of reading the event.
    Bind(wxEVT_BUTTON, &CPnlConfigDialog::OnCheckBoxInputMono, this, m_checkMono->GetId());
    Bind(wxEVT_PAINT, &CPnlConfigDialog::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CPnlConfigDialog::OnCharHook, this);
}

// Fills the combos from m_current. The API row has to be selected before UpdateDeviceCombos runs,
// since GetAudioAPI reads that selection.
void CPnlConfigDialog::Init() {
    m_selected = m_current;
    m_comboApi->Clear();
    int select = 0;
    for (size_t i = 0; i < m_apis.size(); ++i) {
        // The row carries the API's own index, because the row number need not equal it.
        m_comboApi->Append(m_apis[i].m_name, new CClientAudioAPI(m_apis[i].m_index));
        // A match in either direction counts and the last one wins: with APIs 0, 1 and 2, input on
        // 0 and output on 2, row 2 is selected. Without a match row 0 stays selected.
        if (m_apis[i].m_index == m_current.m_input.m_hostApi ||
            m_apis[i].m_index == m_current.m_output.m_hostApi)
            select = static_cast<int>(i);
    }
    m_comboApi->SetSelection(select);
    UpdateDeviceCombos(GetAudioAPI());

    m_comboCodec->Clear();
    bool matched = false;
    for (const SCodecEntry& entry : kCodecEntries) {
        m_comboCodec->Append(entry.label, new CClientOutputCodec(CRegistry::EOutputCodec(entry.value)));
        // The row just appended is the last one, hence size minus one. Setting 1 matches the third
        // entry and selects row 2, "VSMP 2".
        if (!matched && Registry().GetOutputCodec() == entry.value) {
            m_comboCodec->SetSelection(static_cast<int>(m_comboCodec->GetStrings().size()) - 1);
            matched = true;
        }
    }
    UpdateCheckBoxInputMono();
}

// Refills both device combos for one host API without touching m_selected; a caller that changes
// the API must run the two selection handlers afterwards. The preselection follows m_current, so
// going back to the original API shows the original devices again.
void CPnlConfigDialog::UpdateDeviceCombos(int api) {
    const auto fill = [&](CCombo& combo, SAudioDeviceDir SAudioDevice::*direction, int currentDevice) {
        combo.Clear();
        int select = 0;
        for (const SAudioDevice& device : m_devices) {
            const SAudioDeviceDir& dir = device.*direction;
            // Skips devices that lack this direction or belong to another API, so row numbers
            // differ from positions in m_devices.
            if (dir.m_device == kNoDevice || dir.m_hostApi != api)
                continue;
            combo.Append(dir.m_name, new CClientAudioDevice(dir.m_device, dir.m_maxChannels, api));
            // If only devices 1 and 3 pass the filter and 3 is current, the combo has two rows and
            // row 1 is selected.
            if (dir.m_device == currentDevice)
                select = static_cast<int>(combo.GetStrings().size()) - 1;
        }
        // The placeholder keeps the combo selectable. Its two channels leave the mono box enabled
        // once this row has become the selected input.
        if (combo.GetStrings().empty())
            combo.Append("<No Device>", new CClientAudioDevice(kNoDevice, 2, SAudioDeviceDir::kNoHostApi));
        combo.SetSelection(select);
    };
    fill(*m_comboOutput, &SAudioDevice::m_output, m_current.m_output.m_device);
    fill(*m_comboInput, &SAudioDevice::m_input, m_current.m_input.m_device);
}

// One input channel ticks and disables the box whatever the setting says; two or more enable it
// and show the setting. The setting itself is not written here, so it returns when a stereo input
// is chosen.
void CPnlConfigDialog::UpdateCheckBoxInputMono() {
    const int channels = m_selected.m_input.m_maxChannels;
    m_checkMono->Enable(channels >= 2);
    m_checkMono->SetChecked(channels == 1 || Registry().GetInputMono());
}

// The unchecked cast holds because Init puts only CClientAudioAPI objects into this combo.
int CPnlConfigDialog::GetAudioAPI() const {
    const auto* api = static_cast<CClientAudioAPI*>(m_comboApi->GetClientObject(m_comboApi->GetSelection()));
    return api ? api->m_api : SAudioDeviceDir::kNoHostApi;
}

SAudioDevice CPnlConfigDialog::GetSelectedDevice() const {
    SAudioDevice device = m_selected;
    // Worked out on request, so a mono change made after the device was picked still counts. An
    // input with 8 channels gives 2, or 1 with mono set; an input with one channel gives 1 either
    // way.
    device.m_input.m_channels = Registry().GetInputMono() || device.m_input.m_maxChannels < 2 ? 1 : 2;
    return device;
}

void CPnlConfigDialog::OnComboBoxAudioOutputDeviceSelected(wxCommandEvent&) {
    // Reads the combo's own selection, not the event: OnComboBoxAudioAPISelected passes on its
    // event, whose row belongs to the API combo.
    const int index = m_comboOutput->GetSelection();
    const auto* entry = static_cast<CClientAudioDevice*>(m_comboOutput->GetClientObject(index));
    if (!entry)
        return;
    m_selected.m_output = SAudioDeviceDir(entry->m_api, m_comboOutput->GetStrings()[index], entry->m_device,
                                          entry->m_maxChannels, entry->m_maxChannels);
}

void CPnlConfigDialog::OnComboBoxAudioInputDeviceSelected(wxCommandEvent&) {
    const int index = m_comboInput->GetSelection();
    const auto* entry = static_cast<CClientAudioDevice*>(m_comboInput->GetClientObject(index));
    if (!entry)
        return;
    // The full maximum is kept beside the mono count, because UpdateCheckBoxInputMono and
    // GetSelectedDevice both decide by it.
    m_selected.m_input =
        SAudioDeviceDir(entry->m_api, m_comboInput->GetStrings()[index], entry->m_device,
                        Registry().GetInputMono() ? 1 : entry->m_maxChannels, entry->m_maxChannels);
    UpdateCheckBoxInputMono();
}

void CPnlConfigDialog::OnComboBoxCodecSelected(wxCommandEvent& event) {
    if (const auto* entry = static_cast<CClientOutputCodec*>(m_comboCodec->GetClientObject(event.GetInt())))
        Registry().SetOutputCodec(entry->m_codec);
}

void CPnlConfigDialog::OnComboBoxAudioAPISelected(wxCommandEvent& event) {
    // The combos are refilled first; the two handlers then copy the new selections into
    // m_selected, which would otherwise keep devices of the former API.
    UpdateDeviceCombos(GetAudioAPI());
    OnComboBoxAudioOutputDeviceSelected(event);
    OnComboBoxAudioInputDeviceSelected(event);
}

void CPnlConfigDialog::OnButtonFolder(wxCommandEvent&) {
    const wxString folder = Quarn::AppLoops()
                                .Dialogs(this)
                                .ChooseFolder("Set Working Dir...", Registry().GetDefaultProjectDir())
                                .value_or(wxString());
    // A cancelled folder choice arrives as an empty string and leaves label and setting as they
    // were.
    if (folder.empty())
        return;
    m_textPath->SetLabel(folder);
    Registry().SetDefaultProjectDir(folder);
}

void CPnlConfigDialog::OnCheckBoxInputMono(wxCommandEvent&) {
    Registry().SetInputMono(m_checkMono->IsChecked());
}

// The dialog's buttons are painted controls, not the toolkit's, so the toolkit finds no Cancel
// button for Escape and no default button for Return: the keys end the dialog here.
void CPnlConfigDialog::OnCharHook(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        EndModal(wxID_CANCEL);
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        EndModal(wxID_OK);
        return;
    default:
        // Other keys must be passed on, or the focused control would not receive them.
        event.Skip();
    }
}

void CPnlConfigDialog::OnPaint(wxPaintEvent&) {
    // The colour is fetched at the first paint and kept for the rest of the program's run.
    static const wxColour s_background = CSkin::GetColor(kColorSurface1);
    wxAutoBufferedPaintDC dc(this);
    dc.SetPen(wxPen(s_background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(s_background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, GetSize().x + 1, GetSize().y);
}
