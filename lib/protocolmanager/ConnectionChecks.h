#pragma once

// What decides whether the protocol manager can work with a connected instrument, and the
// texts it shows about the connection.

#include "lib/product/ProductBase.h"
#include "lib/protocolmanager/DeviceCapExt.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::ProtocolManager {

// The protocols the manager opens on each connection (a bit set).
enum EProtocolSpec : uint32_t {
    kSpecFileTransfer = 2,
    kSpecDisplay = 4,
    kSpecMIDIX = 8,
    kSpecInstrCtrl = 16,
};

// Where the refusal texts send the user for updates.
inline constexpr const char* kMakerWebAddress = "www.vesk.example";

// The newest file-transfer protocol version the manager speaks.
inline constexpr int kFileTransferNewest = 10;

// Which of the asked-for protocols the instrument offers in a usable version, and, when
// one is missing, the text that explains which.
struct SProtocolVerdict {
    bool fileTransfer = false;
    bool display = false;
    bool midix = false;
    bool instrCtrl = false;
    bool supported = true;
    wxString message; // empty when supported
};

SProtocolVerdict CheckProtocols(const CDeviceCapExt& caps, uint32_t protocols);
// The identity by which the model factory picks the instrument's model.
Product::SCaps GetProductCaps(const CDeviceCapExt& caps);
// "Connected to <product> v<version>", with the build for an odd OS version.
wxString FormatConnected(const CDeviceCapExt& caps);
// Why the model factory refused the instrument, by its result.
wxString FormatProductRefusal(int result, const wxString& productName);
// Why the instrument's content layout cannot be handled.
wxString FormatContentVersionRefusal();

} // namespace Quarn::ProtocolManager
