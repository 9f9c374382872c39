#include "lib/usb/DeviceCap.h"

#include <algorithm>

namespace Dufa::USB {

wxString GetInterfaceTypeName(EInterfaceType type) {
    switch (type) {
    case 0:
        return "Main";
    case 1:
        return "Trace";
    case 2:
        return "DSP Monitor";
    default:
        return wxString::Format("Unknown (%d)", static_cast<int>(type));
    }
}

} // namespace Dufa::USB

namespace Quarn::USB {

CDeviceSpec::CDeviceSpec(Dufa::USB::EInterfaceType type, const Dufa::EInstrumentId* ids, int count)
    : m_type(type), m_ids(ids, ids + count) {}

CDeviceSpec::CDeviceSpec(std::vector<Dufa::EInstrumentId> ids, Dufa::USB::EInterfaceType type)
    : m_type(type), m_ids(std::move(ids)) {}

CDeviceSpec::CDeviceSpec(Dufa::EInstrumentId id, Dufa::USB::EInterfaceType type) : m_type(type), m_ids{id} {}

bool CDeviceSpec::IsCompatible(Dufa::EInstrumentId id) const {
    return std::any_of(m_ids.begin(), m_ids.end(), [id](Dufa::EInstrumentId entry) {
        return entry == id || entry == Dufa::kAnyInstrument;
    });
}

bool CDeviceSpec::IsCompatibleInterface(Dufa::USB::EInterfaceType type) const {
    return m_type == type || m_type == Dufa::USB::kAnyInterface;
}

void CDeviceCap::Init() {
    const signed char deviceId = m_deviceId;
    *this = CDeviceCap(deviceId);
}

bool CDeviceCap::IsCompatible(const CDeviceSpec& spec) const {
    return spec.IsCompatible(m_productId) && spec.IsCompatibleInterface(m_interfaceType);
}

const CDeviceCap& CDeviceCap::Empty() {
    static const CDeviceCap empty;
    return empty;
}

void CUSBDeviceDriverList::Remove(uint32_t handle) {
    auto found = std::find(m_handles.begin(), m_handles.end(), handle);
    if (found != m_handles.end())
        m_handles.erase(found);
}

bool CUSBDeviceDriverList::IsMember(uint32_t handle) const {
    return std::find(m_handles.begin(), m_handles.end(), handle) != m_handles.end();
}

int CUSBDeviceDriverList::GetIndex(uint32_t handle) const {
    auto found = std::find(m_handles.begin(), m_handles.end(), handle);
    return found == m_handles.end() ? 0 : static_cast<int>(found - m_handles.begin());
}

} // namespace Quarn::USB
