/*
 * Keeps a flag and a version per protocol id in two tables; setting an id beyond them does
 * nothing.
 */
#include "lib/protocolmanager/DeviceCapExt.h"

namespace Quarn::ProtocolManager {

const CDeviceCapExt CDeviceCapExt::g_nullCapExt;

void CDeviceCapExt::InitProtocolInfo() {
    // Both tables are cleared together, because Protocol_GetVersion does not look at the flag and
    // would still return an old version.
    m_supported.fill(false);
    m_version.fill(0);
}

void CDeviceCapExt::Protocol_SetSupported(Dufa::Port::EProtocolID id, bool supported) {
    if (id < m_supported.size())
        m_supported[id] = supported;
}

void CDeviceCapExt::Protocol_SetVersion(Dufa::Port::EProtocolID id, int32_t version) {
    if (id < m_version.size())
        m_version[id] = version;
}

bool CDeviceCapExt::Protocol_IsSupported(Dufa::Port::EProtocolID id) const {
    return id < m_supported.size() && m_supported[id];
}

int32_t CDeviceCapExt::Protocol_GetVersion(Dufa::Port::EProtocolID id) const {
    return id < m_version.size() ? m_version[id] : 0;
}

} // namespace Quarn::ProtocolManager
