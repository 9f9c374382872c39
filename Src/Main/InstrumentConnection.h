#pragma once

#include "lib/usb/DeviceCap.h"

#include <array>
#include <memory>

namespace Quarn::ProtocolManager {
class CManager;
class ICallback;
class IProgress;
} // namespace Quarn::ProtocolManager

namespace MainFrame {

// The instruments the editor connects to, by their USB product ids.
inline constexpr std::array<Dufa::EInstrumentId, 18> kAcceptedInstruments = {
    33, 39, 35, 7, 11, 40, 34, 5, 38, 46, 41, 59, 42, 45, 57, 43, 56, 44};

// The protocol manager of the program: the accepted instruments on their main interface, the
// file-transfer, display and MIDI-extension protocols, no sound-manager feature, one
// instrument at a time, and the file manager without organising or file cache; its boxes and
// choosers go through the program's dialog service. The device layer picks the bus. Throws
// what the manager's construction throws.
std::unique_ptr<Quarn::ProtocolManager::CManager>
MakeProtocolManager(Quarn::ProtocolManager::ICallback& callback, Quarn::ProtocolManager::IProgress& progress);

} // namespace MainFrame
