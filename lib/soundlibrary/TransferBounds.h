#pragma once

// The time bounds of one transfer, on the clock of STimings: a transfer stalls when it
// receives fewer than stallBytesPerSecond bytes a second over stallSeconds (a server that
// sends nothing, or trickles), and outlasts its bound once TransferSecondsBound of its byte
// bound has passed (a server that keeps just above the stall rate).

#include "lib/soundlibrary/Settings.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::SoundLibrary {

// The most seconds a transfer of a body of that bound may take.
long TransferSecondsBound(int64_t byteLimit);

class CTransferBounds {
public:
    // Starts the clock of the transfer.
    explicit CTransferBounds(int64_t byteLimit);

    // Asked again and again while the transfer runs, with the bytes received so far: why the
    // transfer has to end, in words; empty while it keeps within its bounds.
    wxString Check(int64_t bytes);

private:
    STimings::Clock::time_point m_start;
    long m_boundSeconds;
    // The stall rate is counted over windows of stallSeconds, from the start.
    STimings::Clock::time_point m_windowStart;
    int64_t m_windowStartBytes = 0;
};

} // namespace Quarn::SoundLibrary
