/*
 * Lays out the audio settings dialog in code and keeps its choices in step with the selected
 * devices. Create builds the controls, attaches the validators and fills both device lists; after
 * that the event table drives the dialog. A selection change within the limit runs EnableControls,
 * while the slider and the two latency buttons update the label. The stream settings are not
 * written here but by the validators, on OK.
 */
#include "app/audio/gui/DlgAudio.h"

#include "app/audio/gui/AudioValidators.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

namespace Quarn::Audio {

namespace {

constexpr int kBorder = 5;

wxListCtrl* NewDeviceList(wxWindow* parent, int id) {
    return new wxListCtrl(parent, id, wxDefaultPosition, wxSize(300, 300),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
}

wxRadioBox* NewRadioBox(wxWindow* parent, int id, const wxString& label, const wxArrayString& items,
                        int major, long style) {
    return new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, items, major, style);
}

wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString items;
    for (const char* text : texts)
        items.Add(text);
    return items;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CDlgAudio, CDlgAudioBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CDlgAudio, CDlgAudioBase)
    EVT_LIST_ITEM_SELECTED(kIdInputList, CDlgAudio::OnListctrlInputSelected)
    EVT_LIST_ITEM_DESELECTED(kIdInputList, CDlgAudio::OnListctrlInputDeselected)
    EVT_LIST_ITEM_SELECTED(kIdOutputList, CDlgAudio::OnListctrlOutputSelected)
    EVT_LIST_ITEM_DESELECTED(kIdOutputList, CDlgAudio::OnListctrlOutputDeselected)
    EVT_SLIDER(kIdLatency, CDlgAudio::OnSliderUpdated)
    EVT_BUTTON(kIdLatencyLow, CDlgAudio::OnLatencyLow)
    EVT_BUTTON(kIdLatencyHigh, CDlgAudio::OnLatencyHigh)
wxEND_EVENT_TABLE()
    // clang-format on

    CDlgAudio::CDlgAudio(wxWindow* parent, int maxSelections, int id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, maxSelections, id, caption, pos, size, style);
}

// The order matters: Populate and SetSingleStyle need the lists that CreateControls makes, and
// SetSizeHints needs its sizer. The rows are in place before the dialog is shown, which is when
// the validators select among them.
bool CDlgAudio::Create(wxWindow* parent, int maxSelections, int id, const wxString& caption,
                       const wxPoint& pos, const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    CDlgAudioBase::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    m_maxSelections = maxSelections;
    // Only the input list can take several devices; the output list keeps the single selection set
    // in NewDeviceList, whatever the limit.
    if (maxSelections >= 2)
        m_inputList->SetSingleStyle(wxLC_SINGLE_SEL, false);
    Populate(m_outputList, kOutput);
    Populate(m_inputList, kInput);
    return true;
}

void CDlgAudio::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lists, 1, wxEXPAND | wxALL, kBorder);
    // The list comes back through the pointer reference, so it lands in the member; the returned
    // sizer lets EnableColumn hide heading and list together later.
    const auto addColumn = [&](const wxString& label, int id, wxListCtrl*& list) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        lists->Add(column, 1, wxEXPAND | wxALL, kBorder);
        column->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALL, kBorder);
        list = NewDeviceList(this, id);
        column->Add(list, 1, wxEXPAND | wxALL, kBorder);
        return column;
    };
    m_inputColumn = addColumn("Audio in", kIdInputList, m_inputList);
    m_outputColumn = addColumn("Audio out", kIdOutputList, m_outputList);

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    top->Add(choices, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    const int flags = wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM;
    // Items are bound by position: their order and number must match g_kSampleRate, as those of
    // the next two boxes must match g_kChannelCnt and g_kSampleFormat. Item 2 here, 44100, is
    // g_kSampleRate[2].
    m_sampleRateBox = NewRadioBox(this, kIdSampleRate, "Sample Rate",
                                  Items({"22050", "24000", "44100", "48000", "96000", "176400", "192000"}), 3,
                                  wxRA_SPECIFY_ROWS);
    choices->Add(m_sampleRateBox, 1, flags, kBorder);
    m_channelBox =
        NewRadioBox(this, kIdChannels, "Channels",
                    Items({"&One", "&Two", "&Four", "&Six", "&Eight", "Si&xteen"}), 1, wxRA_SPECIFY_COLS);
    choices->Add(m_channelBox, 0, flags, kBorder);
    m_resolutionBox = NewRadioBox(this, kIdResolution, "Resolution", Items({"16Bit", "24Bit", "32Bit"}), 1,
                                  wxRA_SPECIFY_COLS);
    choices->Add(m_resolutionBox, 0, flags, kBorder);

    auto* latency = new wxStaticBoxSizer(wxVERTICAL, this, "Latency");
    choices->Add(latency, 0, flags, kBorder);
    wxStaticBox* latencyBox = latency->GetStaticBox();
    // Starts at 200 in a range of 10 to 500 ms, until the validator sets the template's value. The
    // slider is a child of the static box, but its command events still climb to the dialog's
    // event table.
    m_latencySlider = new wxSlider(latencyBox, kIdLatency, 200, 10, 500);
    latency->Add(m_latencySlider, 1, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    auto* latencyRow = new wxBoxSizer(wxHORIZONTAL);
    latency->Add(latencyRow, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    m_latencyLabel = new wxStaticText(latencyBox, wxID_STATIC, wxString());
    // Room for the longest value, so that the buttons beside it stay in place.
    m_latencyLabel->SetMinSize(wxSize(m_latencyLabel->GetTextExtent(LatencyText(500)).x, -1));
    latencyRow->Add(m_latencyLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    latencyRow->Add(new wxButton(latencyBox, kIdLatencyLow, "Low"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                    kBorder);
    latencyRow->Add(new wxButton(latencyBox, kIdLatencyHigh, "High"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                    kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    // The info line stays empty.
    buttons->Add(new wxStaticText(this, wxID_STATIC, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 kBorder);
    buttons->Add(5, 5, 1);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    SetValidator(kValidatorSampleRate, m_sampleRateBox);
    SetValidator(kValidatorResolution, m_resolutionBox);
    SetValidator(kValidatorChannels, m_channelBox);
    SetValidator(kValidatorLatency, m_latencySlider, m_latencyLabel);
    SetValidator(kValidatorInputList, m_inputList);
    SetValidator(kValidatorOutputList, m_outputList);
}

// Disabling the list and hiding the column's items are separate steps; Layout then gives the freed
// width to the other column. The list keeps its rows and its selection, which EnableControls still
// reads.
void CDlgAudio::EnableColumn(wxBoxSizer* column, wxListCtrl* list, bool enable) {
    list->Enable(enable);
    for (wxSizerItem* item : column->GetChildren())
        item->Show(enable);
    Layout();
}

void CDlgAudio::EnableInputSelections(bool enable) {
    EnableColumn(m_inputColumn, m_inputList, enable);
}

void CDlgAudio::EnableOutputSelections(bool enable) {
    EnableColumn(m_outputColumn, m_outputList, enable);
}

// Enables all filtered items again, then lets each selected device of both lists disable what it
// lacks, so what stays is the intersection. With an input that takes 44100 and 48000 and an output
// that takes 48000 and 96000, only 48000 stays enabled. Enabling after filtering would undo the
// result.
void CDlgAudio::EnableControls() {
    // Holds back repainting until the method returns, so the items do not flicker between the two
    // passes.
    wxWindowUpdateLocker frozen(this);
    wxRadioBox* const boxes[] = {m_sampleRateBox, m_resolutionBox, m_channelBox};
    const EValidatorType types[] = {kValidatorSampleRate, kValidatorResolution, kValidatorChannels};
    for (size_t i = 0; i < std::size(boxes); ++i)
        EnableCtrl(types[i], boxes[i]);
    const std::pair<wxListCtrl*, EStreamDirection> lists[] = {{m_inputList, kInput}, {m_outputList, kOutput}};
    for (const auto& [list, dir] : lists) {
        for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
            // Item data is unsigned; the step through long brings back the -1 of the "<Disabled>"
            // row, which names no device to ask.
            const auto device = static_cast<int>(static_cast<long>(list->GetItemData(row)));
            if (device == -1)
                continue;
            for (size_t i = 0; i < std::size(boxes); ++i)
                FilterCtrl(types[i], boxes[i], CFactory::Iterator(device), dir);
        }
    }
}

// Widens the given range and never resets it, so a caller can run it over both lists.
void CDlgAudio::AddSelectedLatencies(wxListCtrl* list, EStreamDirection dir, SLatencyRange& range) {
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        const auto device = static_cast<int>(static_cast<long>(list->GetItemData(row)));
        if (device == -1)
            continue;
        const CDeviceCap cap(device);
        range.Add(cap.GetDefaultLowLatency(dir), cap.GetDefaultHighLatency(dir));
    }
}

void CDlgAudio::GetMinMaxSuggestedLatency(wxListCtrl* list, EStreamDirection dir, int* low, int* high) const {
    SLatencyRange range;
    AddSelectedLatencies(list, dir, range);
    *low = range.m_low;
    *high = range.m_high;
}

// One range collects both lists, so its two values can come from different devices: lows of 8 and
// 12 with highs of 90 and 60 give 12 and 90.
SLatencyRange CDlgAudio::SelectedLatencies() const {
    SLatencyRange range;
    AddSelectedLatencies(m_outputList, kOutput, range);
    AddSelectedLatencies(m_inputList, kInput, range);
    return range;
}

// The event arrives after the row is selected, so the count already includes it. With a limit of
// 2, a third row is deselected again and the choices stay as the first two left them.
void CDlgAudio::OnSelected(wxListCtrl* list, wxListEvent& event) {
    if (list->GetSelectedItemCount() > m_maxSelections)
        list->SetItemState(event.GetIndex(), 0, wxLIST_STATE_SELECTED);
    else
        EnableControls();
}

void CDlgAudio::ShowLatency(int milliseconds) {
    m_latencyLabel->SetLabel(LatencyText(milliseconds));
    // The label's width changes with its text.
    Layout();
}

void CDlgAudio::OnSliderUpdated(wxCommandEvent& event) {
    ShowLatency(event.GetInt());
}

// Setting the slider from code sends no slider event, so the label is set here as well. The value
// reaches the stream settings only through the slider's validator on OK.
void CDlgAudio::OnLatencyLow(wxCommandEvent&) {
    const int value = SelectedLatencies().m_low;
    ShowLatency(value);
    m_latencySlider->SetValue(value);
}

void CDlgAudio::OnLatencyHigh(wxCommandEvent&) {
    const int value = SelectedLatencies().m_high;
    ShowLatency(value);
    m_latencySlider->SetValue(value);
}

} // namespace Quarn::Audio
