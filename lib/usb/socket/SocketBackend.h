#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/socket/SocketLink.h"

#include <memory>
#include <string>

namespace Quarn::USB::Socket {

// A bus whose every call travels over the local socket at the path to a test peer that
// plays the devices. When nobody listens there the bus stays empty.
std::unique_ptr<IBackend> MakeSocketBackend(const std::string& path);
// The same over a link already connected.
std::unique_ptr<IBackend> MakeSocketBackend(std::unique_ptr<CSocketLink> link);

} // namespace Quarn::USB::Socket
