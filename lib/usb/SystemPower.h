#pragma once

#include "lib/usb/Backend.h"

#include <memory>

namespace Quarn::USB {

// Follows the system's announcements of sleep and wake and tells the listener on the
// main thread (the thread that creates the watch, whose event loop must run). While it
// watches, the system waits for the listener before it sleeps. Without the system's
// message bus it says so once in the log and the listener hears nothing.
class CSystemPowerWatch {
public:
    explicit CSystemPowerWatch(IBackendListener& listener);
    ~CSystemPowerWatch();
    CSystemPowerWatch(const CSystemPowerWatch&) = delete;
    CSystemPowerWatch& operator=(const CSystemPowerWatch&) = delete;

    bool IsWatching() const;

private:
    struct SImpl;
    std::unique_ptr<SImpl> m_impl;
};

} // namespace Quarn::USB
