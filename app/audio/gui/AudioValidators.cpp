/*
 * Moves values between the dialog's controls and the stream settings behind them. The toolkit
 * calls TransferToWindow when the dialog opens and TransferFromWindow when it ends with OK; each
 * validator finds its control through GetWindow. The list validator goes through the rows' item
 * data, while the radio boxes and the slider edit the shared template.
 */
#include "app/audio/gui/AudioValidators.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace Quarn {

using Audio::kInput;
using Audio::kOutput;

wxString LatencyText(int milliseconds) {
    return wxString::Format("%d ms", milliseconds);
}

// ---- device lists

wxListCtrl& CListCtrlValidator::List() const {
    return *wxStaticCast(GetWindow(), wxListCtrl);
}

bool CListCtrlValidator::TransferToWindow() {
    wxListCtrl& list = List();
    std::vector<long> rowDevices;
    for (long row = 0; row < list.GetItemCount(); ++row)
        rowDevices.push_back(static_cast<long>(list.GetItemData(row)));
    // With no rows, RowsToSelect would still answer row 0, which does not exist here.
    if (rowDevices.empty())
        return true;
    for (long row : m_specs->RowsToSelect(m_dir, rowDevices))
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return true;
}

bool CListCtrlValidator::TransferFromWindow() {
    wxListCtrl& list = List();
    std::vector<long> selected;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(static_cast<long>(list.GetItemData(row)));
    // False, when no entry is left, makes the toolkit keep the dialog open.
    return m_specs->TakeSelection(m_dir, selected);
}

// ---- radio boxes

wxRadioBox& CValidatorRadioBox::Box() const {
    return *wxStaticCast(GetWindow(), wxRadioBox);
}

void CValidatorRadioBox::TransferToRadioBox(Audio::EStreamDirection dir) {
    const int item = RadioItemOf(m_type, *m_spec, dir);
    if (item >= 0 && static_cast<unsigned>(item) < Box().GetCount())
        Box().SetSelection(item);
}

void CValidatorRadioBox::TransferFromRadioBox(Audio::EStreamDirection dir) {
    ApplyRadioItem(m_type, Box().GetSelection(), *m_spec, dir);
}

bool CValidatorDuplex::TransferToWindow() {
    TransferToRadioBox(m_spec->GetParams(kInput).GetDeviceId() == -1 ? kOutput : kInput);
    return true;
}

bool CValidatorDuplex::TransferFromWindow() {
    // The sample rate is one value for both directions, so the second call only writes it again;
    // format and channel count need both calls.
    TransferFromRadioBox(kInput);
    TransferFromRadioBox(kOutput);
    return true;
}

// ---- latency

wxSlider& CValidatorSlider::Slider() const {
    return *wxStaticCast(GetWindow(), wxSlider);
}

bool CValidatorSlider::TransferToWindow() {
    // Only the output's latency is shown, in whole milliseconds with the fraction dropped: 0.0125
    // s becomes 12.
    const int milliseconds = static_cast<int>(m_spec->GetParams(kOutput).GetLatencyTime() * 1000.0);
    Slider().SetValue(milliseconds);
    if (m_label)
        m_label->SetLabel(LatencyText(milliseconds));
    return true;
}

bool CValidatorSlider::TransferFromWindow() {
    const double seconds = Slider().GetValue() / 1000.0;
    m_spec->GetParams(kInput).SetLatencyTime(seconds);
    m_spec->GetParams(kOutput).SetLatencyTime(seconds);
    return true;
}

} // namespace Quarn
