#pragma once

// One HTTPS transfer into a file, through libcurl. The body streams into the
// destination's ".tmp" file, which takes the destination's name only when the whole
// transfer succeeded; a failed transfer leaves an earlier file at the destination as
// it was. Certificates are checked against the system's store or the configured CA
// file, a few redirects to HTTPS addresses are followed, a body larger than its bound
// is refused, and a transfer that stalls, trickles or outlasts the time its bound allows
// fails.

#include "lib/soundlibrary/DownloadProgress.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace Quarn::SoundLibrary {

// The receive cap of "SOUND_LIBRARY_DOWNLOAD_LIMIT_KB" in bytes per second: the value
// times 1000 when the whole value is a positive base-10 integer, else no cap.
std::optional<int64_t> ReceiveSpeedLimit(const wxString& value);
std::optional<int64_t> ReceiveSpeedLimitFromEnvironment();

struct STransfer {
    // Set by another thread: the transfer stops at its next received block, or within
    // a second while nothing arrives.
    const std::atomic<bool>& abort;
    TransferCounter& counter;
    // Called after each received block with the bytes received so far.
    std::function<void(int64_t bytes)> onData;
    // The most bytes the body may have.
    int64_t byteLimit;
    // Set when the transfer was refused or ended for a reason the user can act on (a
    // certificate that could not be verified, an address that is not HTTPS, too many
    // redirects, a body over its bound, a server that stalled or trickled): what happened,
    // in words; else left empty.
    wxString refusal;
};

inline constexpr long kMaxRedirects = 5;

// 0 on success; else libcurl's result code (CURLE_WRITE_ERROR also when the ".tmp" file
// cannot be written or renamed, CURLE_FILESIZE_EXCEEDED for a body over its bound); else
// the HTTP status when it is 400 or above.
int DownloadToFile(const wxString& destination, const wxString& url, STransfer& transfer);

// libcurl's global state, for the lifetime of the service.
void InitHttp();
void CleanupHttp();

} // namespace Quarn::SoundLibrary
