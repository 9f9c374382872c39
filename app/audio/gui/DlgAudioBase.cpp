/*
 * Binds controls to the working settings in m_specs, fills device lists from the factory and greys
 * radio items a device cannot use. The validators hold plain pointers into m_specs, so they work
 * only while the dialog lives. EnableCtrl has to run before FilterCtrl, because filtering only
 * disables; the answers behind FilterCtrl are kept in m_supported.
 */
#include "app/audio/gui/DlgAudioBase.h"

#include "app/audio/gui/AudioValidators.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/slider.h>

namespace Quarn::Audio {

wxIMPLEMENT_DYNAMIC_CLASS(CDlgAudioBase, wxDialog);

CDlgAudioBase::CDlgAudioBase(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style, "dialog") {}

void CDlgAudioBase::SetValidator(EValidatorType type, wxListCtrl* list) {
    if (type == kValidatorOutputList)
        list->SetValidator(CListCtrlValidator(&m_specs, kOutput));
    else if (type == kValidatorInputList)
        list->SetValidator(CListCtrlValidator(&m_specs, kInput));
}

void CDlgAudioBase::SetValidator(EValidatorType type, wxRadioBox* box) {
    box->SetValidator(CValidatorDuplex(type, &m_specs.GetTemplate()));
}

// The label is optional: the validator checks it before use.
void CDlgAudioBase::SetValidator(EValidatorType, wxSlider* slider, wxStaticText* label) {
    slider->SetValidator(CValidatorSlider(&m_specs.GetTemplate(), label));
}

void CDlgAudioBase::AppendItem(wxListCtrl* list, const wxString& name, const wxString& api, long data) {
    const long row = list->InsertItem(list->GetItemCount(), name);
    list->SetItem(row, 1, api);
    list->SetItemData(row, data);
}

// ClearAll drops the columns too, so they are inserted anew. "<Disabled>" has to be row 0, because
// RowsToSelect treats that row as no device. Devices are known by item data, not by row: if
// devices 0 and 1 have no inputs, device 2 sits in row 1 of the input list.
void CDlgAudioBase::Populate(wxListCtrl* list, EStreamDirection dir) {
    list->ClearAll();
    list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 200);
    list->InsertColumn(1, "API", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    AppendItem(list, "<Disabled>", wxString(), -1);
    CFactory& factory = CFactory::Get();
    for (auto it = factory.Begin(); it != factory.End(); ++it) {
        const CDeviceCap& device = *it;
        if (device.GetMaxChannelCount(dir) > 0)
            AppendItem(list, device.GetName(), device.GetHostApiName(), device.GetDeviceIndex());
    }
}

void CDlgAudioBase::EnableCtrl(EValidatorType type, wxRadioBox* box) {
    box->Enable(true);
    for (int item = 0; item < FilteredItemCount(type); ++item)
        box->Enable(static_cast<unsigned>(item), true);
}

void CDlgAudioBase::FilterCtrl(EValidatorType type, wxRadioBox* box, CFactory::Iterator device,
                               EStreamDirection dir) {
    const CDeviceCap& cap = *device;
    for (int item = 0; item < FilteredItemCount(type); ++item)
        if (!IsSupported(type, cap, dir, static_cast<size_t>(item)))
            box->Enable(static_cast<unsigned>(item), false);
}

// The direction is part of the key, since a device can differ between input and output. One device
// needs at most 7 + 3 + 5 = 15 answers per direction, refusals included; later filtering reads
// them from the map.
bool CDlgAudioBase::IsSupported(EValidatorType type, const CDeviceCap& device, EStreamDirection dir,
                                size_t item) {
    const auto key = std::make_tuple(device.GetDeviceIndex(), int(dir), int(type), item);
    if (const auto known = m_supported.find(key); known != m_supported.end())
        return known->second;
    bool supported = true;
    if (type == kValidatorSampleRate)
        supported = device.IsSampleRateSupported(dir, g_kSampleRate[item]);
    else if (type == kValidatorResolution)
        supported = device.IsSampleFormatSupported(dir, g_kSampleFormat[item]);
    else if (type == kValidatorChannels)
        supported = device.IsChannelCountSupported(dir, g_kChannelCnt[item]);
    m_supported.emplace(key, supported);
    return supported;
}

} // namespace Quarn::Audio
