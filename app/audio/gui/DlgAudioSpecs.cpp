/*
 * Holds the rules behind the dialog without touching a control. The first functions translate
 * between a radio item's position and the value in a table; CDlgAudioSpecs keeps the entries and
 * the template that the validators edit. Once stored, entries matter only for their device ids,
 * and Spec_Get takes the rest from the template.
 */
#include "app/audio/gui/DlgAudioSpecs.h"

#include <algorithm>

namespace Quarn {

namespace {

// The index of the value in the table, -1 when it is not there.
template <class Table, class Value> int IndexIn(const Table& table, Value value) {
    // The match is exact: in the rate table 48000 gives 3, while 47999 gives -1.
    const auto it = std::find(table.begin(), table.end(), value);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

} // namespace

int FilteredItemCount(EValidatorType type) {
    switch (type) {
    case kValidatorSampleRate:
        return static_cast<int>(g_kSampleRate.size());
    case kValidatorResolution:
        return static_cast<int>(g_kSampleFormat.size());
    case kValidatorChannels:
        // Leaving out the last item works only while sixteen stays last in the table: 6 - 1 = 5
        // items are filtered.
        return static_cast<int>(g_kChannelCnt.size()) - 1;
    default:
        return 0;
    }
}

int RadioItemOf(EValidatorType type, const Audio::CStreamDuplexSpec& spec, Audio::EStreamDirection dir) {
    const Audio::CStreamParameters& params = spec.GetParams(dir);
    switch (type) {
    case kValidatorSampleRate:
        return IndexIn(g_kSampleRate, spec.GetSampleRate());
    case kValidatorResolution:
        return IndexIn(g_kSampleFormat, params.GetFormat());
    case kValidatorChannels:
        return IndexIn(g_kChannelCnt, params.GetChannelCnt());
    default:
        return -1;
    }
}

void ApplyRadioItem(EValidatorType type, int item, Audio::CStreamDuplexSpec& spec,
                    Audio::EStreamDirection dir) {
    if (item < 0)
        return;
    const auto index = static_cast<size_t>(item);
    Audio::CStreamParameters& params = spec.GetParams(dir);
    if (type == kValidatorSampleRate && index < g_kSampleRate.size())
        spec.SetSampleRate(g_kSampleRate[index]);
    else if (type == kValidatorResolution && index < g_kSampleFormat.size())
        params.SetFormat(g_kSampleFormat[index]);
    else if (type == kValidatorChannels && index < g_kChannelCnt.size())
        params.SetChannelCnt(g_kChannelCnt[index]);
}

namespace Audio {

namespace {

constexpr std::array<EStreamDirection, 2> kDirections = {kInput, kOutput};

EStreamDirection Other(EStreamDirection dir) {
    return dir == kInput ? kOutput : kInput;
}

// A default entry with only the device of one direction.
std::unique_ptr<CStreamDuplexSpec> OneSided(EStreamDirection dir, int device) {
    auto spec = std::make_unique<CStreamDuplexSpec>();
    spec->GetParams(dir).SetDeviceId(device);
    return spec;
}

} // namespace

void CDlgAudioSpecs::Spec_Add(const CStreamDuplexSpec& spec) {
    m_specs.push_back(std::make_unique<CStreamDuplexSpec>(spec));
    if (m_specs.size() == 1)
        m_template.SetSampleRate(spec.GetSampleRate());
    // Adding input 1 and then output 3 takes the template's input from the first entry and its
    // output from the second; later entries change neither.
    for (EStreamDirection dir : kDirections) {
        if (m_template.GetParams(dir).GetDeviceId() == -1 && spec.GetParams(dir).GetDeviceId() != -1)
            m_template.GetParams(dir) = spec.GetParams(dir);
    }
}

bool CDlgAudioSpecs::Spec_Get(CStreamDuplexSpec* spec, int index) const {
    if (index < 0 || index >= Spec_GetCount())
        return false;
    *spec = m_template;
    for (EStreamDirection dir : kDirections) {
        CStreamParameters& params = spec->GetParams(dir);
        params.SetDeviceId(m_specs[static_cast<size_t>(index)]->GetParams(dir).GetDeviceId());
        if (params.GetDeviceId() == -1)
            params.SetChannelCnt(0);
    }
    return true;
}

// Rate, format and latency stay in the template. Device -1 marks each direction as free, so the
// next Spec_Add can fill it again.
void CDlgAudioSpecs::Spec_Clear() {
    m_specs.clear();
    for (EStreamDirection dir : kDirections) {
        m_template.GetParams(dir).SetDeviceId(-1);
        m_template.GetParams(dir).SetChannelCnt(0);
    }
}

std::vector<long> CDlgAudioSpecs::RowsToSelect(EStreamDirection dir,
                                               const std::vector<long>& rowDevices) const {
    std::vector<long> rows;
    // Starts at 1, because the -1 of row 0 would match every entry that lacks this direction. For
    // row devices -1, 2, 5 and an entry that uses 5, the result is row 2.
    for (size_t row = 1; row < rowDevices.size(); ++row) {
        const bool used = std::any_of(m_specs.begin(), m_specs.end(), [&](const auto& spec) {
            return spec->GetParams(dir).GetDeviceId() == rowDevices[row];
        });
        if (used)
            rows.push_back(static_cast<long>(row));
    }
    if (rows.empty())
        rows.push_back(0);
    return rows;
}

// Each direction's run builds on the result of the one before. From input 1 with output 3, picking
// input 2 gives 2 with 3; picking output 5 next gives one entry, 2 with 5. Two inputs against one
// output give three one-way entries. "<Disabled>" with nothing kept makes an entry without
// devices, which a following run for the other direction drops.
bool CDlgAudioSpecs::TakeSelection(EStreamDirection dir, const std::vector<long>& selectedDevices) {
    // Only the other direction's parts stay, in their order.
    std::vector<std::unique_ptr<CStreamDuplexSpec>> kept;
    const EStreamDirection other = Other(dir);
    for (const auto& spec : m_specs) {
        const int device = spec->GetParams(other).GetDeviceId();
        if (device != -1)
            kept.push_back(OneSided(other, device));
    }
    m_specs = std::move(kept);
    if (m_specs.size() == 1 && selectedDevices.size() == 1) {
        m_specs.front()->GetParams(dir).SetDeviceId(static_cast<int>(selectedDevices.front()));
    } else {
        for (long device : selectedDevices)
            m_specs.push_back(OneSided(dir, static_cast<int>(device)));
    }
    return !m_specs.empty();
}

// Each bound grows on its own and drops fractions: 0.0125 and 0.0875 s give 12 and 87, and a
// device with 0.01 and 0.1 s then leaves 12 and 100.
void SLatencyRange::Add(double lowSeconds, double highSeconds) {
    m_low = std::max(m_low, static_cast<int>(lowSeconds * 1000.0));
    m_high = std::max(m_high, static_cast<int>(highSeconds * 1000.0));
}

} // namespace Audio
} // namespace Quarn
