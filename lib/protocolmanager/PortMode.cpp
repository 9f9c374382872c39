#include "lib/protocolmanager/PortMode.h"

#include "lib/protocolmanager/PortManagerMulti.h"

#include <stdexcept>

namespace Quarn::ProtocolManager {

namespace {

FMakeProbeListDialog& DialogMaker() {
    static FMakeProbeListDialog s_maker;
    return s_maker;
}

} // namespace

void SetProbeListDialogMaker(FMakeProbeListDialog maker) {
    DialogMaker() = std::move(maker);
}

std::unique_ptr<CPortManagerBase> MakePortManager(EPortMode mode, IPortManager& owner,
                                                  const USB::CDeviceSpec& spec,
                                                  std::unique_ptr<USB::IBackend> backend) {
    if (mode != kPortModeMulti)
        return std::make_unique<CPortManager>(owner, spec, std::move(backend));
    if (!DialogMaker())
        throw std::logic_error("the selector for several instruments has no dialog installed");
    return std::make_unique<CPortManagerMulti>(owner, spec, DialogMaker(), std::move(backend));
}

} // namespace Quarn::ProtocolManager
