/*
 * Streams one HTTPS body into a ".tmp" file and renames it over the destination on success.
 * DownloadToFile owns the file and the curl handle; Perform sets the options and reduces the
 * outcome to one code. While curl_easy_perform runs, it calls curlCallback for received blocks and
 * AbortCheck for progress. Both record why they stopped in the shared CurlHandler, which Perform
 * reads afterwards, because libcurl itself then reports just a write error or an aborted callback.
 * InitHttp has to come before the first transfer and CleanupHttp after the last.
 */
#include "lib/soundlibrary/HttpDownload.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/TransferBounds.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Quarn::SoundLibrary {

namespace {

constexpr long kCaCacheSeconds = 604800;

// The file being written and the progress of the running transfer.
struct CurlHandler {
    std::FILE* file = nullptr;
    int64_t bytesWritten = 0;
    bool writeFailed = false;
    bool overLimit = false;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    // Stays declared before bounds, whose initialiser reads it: members are initialised in
    // declaration order.
    STransfer& transfer;
    CTransferBounds bounds{transfer.byteLimit};
    // Why the bounds ended the transfer; empty while they hold.
    wxString boundsRefusal{};
};

// Any answer other than the block's size makes libcurl end the transfer with CURLE_WRITE_ERROR, so
// the flags tell a full bound and a failed write apart.
size_t curlCallback(char* data, size_t size, size_t count, void* user) {
    auto& handler = *static_cast<CurlHandler*>(user);
    const size_t bytes = size * count;
    // A server need not state a length, so the bound is also checked per block, before writing.
    // With a limit of 1000 and 900 bytes written, a block of 200 exceeds the remaining 100 and is
    // refused whole; a block of 100 still fits.
    if (static_cast<int64_t>(bytes) > handler.transfer.byteLimit - handler.bytesWritten) {
        handler.overLimit = true;
        return 0;
    }
    const size_t written = std::fwrite(data, 1, bytes, handler.file);
    handler.bytesWritten += static_cast<int64_t>(written);
    const auto elapsed = std::chrono::steady_clock::now() - handler.startTime;
    // The counter gets running totals of this transfer, not the size and time of one block.
    handler.transfer.counter.TransferUpdate(
        handler.bytesWritten, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    if (handler.transfer.onData)
        handler.transfer.onData(handler.bytesWritten);
    if (written != bytes) {
        handler.writeFailed = true;
        return written;
    }
    // An abort sets neither flag, so Perform passes on libcurl's write error with no refusal text.
    return handler.transfer.abort ? 0 : bytes;
}

// Called at least once a second, also while nothing arrives: a non-zero answer aborts.
int AbortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& handler = *static_cast<CurlHandler*>(user);
    // Tested before the bounds, so that a cancelled transfer is not explained as a slow server.
    if (handler.transfer.abort)
        return 1;
    handler.boundsRefusal = handler.bounds.Check(handler.bytesWritten);
    return handler.boundsRefusal.empty() ? 0 : 1;
}

// The address the transfer reached last (a redirect's target included).
wxString LastUrl(CURL* curl) {
    // The text belongs to the curl handle, so it is copied here and has to be asked for before the
    // handle is cleaned up.
    const char* last = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &last);
    return last ? wxString::FromUTF8(last) : wxString();
}

// Empty when libcurl cannot parse the address. Both clean-up calls accept the null pointers that a
// failed step leaves.
wxString HostOf(const wxString& url) {
    wxString host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.utf8_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK)
        host = wxString::FromUTF8(part);
    curl_free(part);
    curl_url_cleanup(parsed);
    return host;
}

// Only the connection's bound is libcurl's; the others are the transfer's own.
wxString TimeoutRefusal() {
    return wxString::Format("the server could not be reached within %ld seconds", Timings().connectSeconds);
}

// Why the transfer was refused, for the codes of a refusal the user can act on; else empty.
wxString Refusal(CURL* curl, int code, int64_t byteLimit) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return TimeoutRefusal();
    case CURLE_PEER_FAILED_VERIFICATION:
        return "the server's certificate could not be verified for " + HostOf(LastUrl(curl));
    case CURLE_UNSUPPORTED_PROTOCOL: {
        // The same code covers the first address and a redirect's target; a redirect count above 0
        // tells them apart.
        long redirects = 0;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
        return (redirects > 0 ? "the server redirected to an address that is not HTTPS: "
                              : "the address is not HTTPS: ") +
               LastUrl(curl);
    }
    case CURLE_TOO_MANY_REDIRECTS:
        return wxString::Format("the server redirected more than %ld times", kMaxRedirects);
    case CURLE_FILESIZE_EXCEEDED:
        return wxString::Format("the download is larger than %lld bytes", static_cast<long long>(byteLimit));
    default:
        return wxString();
    }
}

// Answers 0, a libcurl code or an HTTP status of 400 and above. The handler's own findings are
// looked at before libcurl's code, since they are the cause of it.
int Perform(CURL* curl, const wxString& url, CurlHandler& handler) {
    // libcurl rejects a URL with a raw space: "a b" is sent as "a%20b". Other characters go out as
    // given.
    wxString request = url;
    request.Replace(" ", "%20");
    const STimings& timings = Timings();
    // libcurl copies string options, so the temporary conversion buffers may end with each call.
    curl_easy_setopt(curl, CURLOPT_URL, static_cast<const char*>(request.mb_str()));
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, kCaCacheSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirect targets are restricted separately, so that a redirect cannot lead from HTTPS to
    // another protocol.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(handler.transfer.byteLimit));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; the peer check alone would accept a
    // valid certificate issued for another one.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const wxString caFile = GetCaFile();
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, static_cast<const char*>(caFile.fn_str()));
    if (const auto limit = ReceiveSpeedLimitFromEnvironment())
        curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(*limit));
    // Keeps libcurl from using signals for its timeouts, which do not work reliably off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timings.connectSeconds);
    // Progress calls are off by default; without this line AbortCheck would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &handler);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, curlCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &handler);
    const CURLcode performed = curl_easy_perform(curl);
    if (handler.writeFailed)
        return CURLE_WRITE_ERROR;
    // libcurl reports an aborted callback here. The code becomes a timeout, with the bounds' own
    // words in place of the connection text Refusal has for that code.
    if (!handler.boundsRefusal.empty()) {
        handler.transfer.refusal = handler.boundsRefusal;
        return CURLE_OPERATION_TIMEDOUT;
    }
    const int code = handler.overLimit ? CURLE_FILESIZE_EXCEEDED : performed;
    if (code != CURLE_OK) {
        handler.transfer.refusal = Refusal(curl, code, handler.transfer.byteLimit);
        return code;
    }
    // An error page is a successful transfer to libcurl, so a 404 is seen only here, after its
    // body went into the file; a 200 answers 0.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 400 ? static_cast<int>(status) : 0;
}

} // namespace

std::optional<int64_t> ReceiveSpeedLimit(const wxString& value) {
    long long kilobytes = 0;
    // "500" gives 500000, while "0", "-5" and "12x" give no cap. The last test keeps the
    // multiplication from overflowing.
    if (!value.ToLongLong(&kilobytes) || kilobytes <= 0 ||
        kilobytes > std::numeric_limits<int64_t>::max() / 1000)
        return std::nullopt;
    return kilobytes * 1000;
}

std::optional<int64_t> ReceiveSpeedLimitFromEnvironment() {
    const char* value = std::getenv("SOUND_LIBRARY_DOWNLOAD_LIMIT_KB");
    if (!value)
        return std::nullopt;
    return ReceiveSpeedLimit(wxString::FromUTF8(value));
}

int DownloadToFile(const wxString& destination, const wxString& url, STransfer& transfer) {
    const wxString temporary = destination + ".tmp";
    transfer.refusal.clear();
    transfer.counter.StartTransfer();
    // The remaining members take their defaults, so the clock starts here and the measured time
    // includes connecting.
    CurlHandler handler{.transfer = transfer};
    handler.file = std::fopen(temporary.fn_str(), "wb");
    if (!handler.file)
        return CURLE_WRITE_ERROR;
    CURL* curl = curl_easy_init();
    int result = curl ? Perform(curl, url, handler) : CURLE_FAILED_INIT;
    if (curl)
        curl_easy_cleanup(curl);
    // Closing flushes buffered bytes and can fail on a full disk, so it decides success too; an
    // earlier error keeps its code. It also precedes the rename, which some platforms refuse for
    // an open file.
    if (std::fclose(handler.file) != 0 && result == 0)
        result = CURLE_WRITE_ERROR;
    if (result != 0)
        FileSystem::Fix_RemoveFile(temporary);
    else if (!FileSystem::Fix_RenameFile(temporary, destination)) {
        FileSystem::Fix_RemoveFile(temporary);
        result = CURLE_WRITE_ERROR;
    }
    return result;
}

void InitHttp() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void CleanupHttp() {
    curl_global_cleanup();
}

} // namespace Quarn::SoundLibrary
