#pragma once

#include "lib/protocol/port/PortTypes.h"
#include "lib/usb/DeviceCap.h"

#include <array>

namespace Quarn::ProtocolManager {

// The capabilities of the connected device: what USB tells about it and which protocols,
// in which versions, the instrument speaks.
class CDeviceCapExt : public USB::CDeviceCap {
public:
    // The capabilities of no device.
    CDeviceCapExt() : USB::CDeviceCap(-1) {}
    explicit CDeviceCapExt(const USB::CDeviceCap& caps) : USB::CDeviceCap(caps) {}

    void InitProtocolInfo();
    void Protocol_SetSupported(Dufa::Port::EProtocolID id, bool supported);
    void Protocol_SetVersion(Dufa::Port::EProtocolID id, int32_t version);
    // Ids beyond the table are not supported and have version 0.
    bool Protocol_IsSupported(Dufa::Port::EProtocolID id) const;
    int32_t Protocol_GetVersion(Dufa::Port::EProtocolID id) const;

    // What is answered while no device is open.
    static const CDeviceCapExt g_nullCapExt;

private:
    std::array<bool, Dufa::Port::kSlotCount> m_supported{};
    std::array<int32_t, Dufa::Port::kSlotCount> m_version{};
};

} // namespace Quarn::ProtocolManager
