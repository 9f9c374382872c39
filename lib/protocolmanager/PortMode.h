#pragma once

#include "lib/protocolmanager/IProbeListDialog.h"
#include "lib/protocolmanager/PortManager.h"

#include <memory>

namespace Quarn::ProtocolManager {

// Which port manager a protocol manager holds: 0 the single-port manager, 1 the selector
// for several instruments.
enum EPortMode : int32_t { kPortModeSingle = 0, kPortModeMulti = 1 };

// The "Connect Instrument" dialog of the selector. A program that makes protocol managers in
// mode 1 installs it once before; until then making one fails with std::logic_error.
void SetProbeListDialogMaker(FMakeProbeListDialog maker);

// The port manager of the mode, reporting to the owner.
std::unique_ptr<CPortManagerBase> MakePortManager(EPortMode mode, IPortManager& owner,
                                                  const USB::CDeviceSpec& spec,
                                                  std::unique_ptr<USB::IBackend> backend);

} // namespace Quarn::ProtocolManager
