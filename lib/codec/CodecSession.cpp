/*
 * Ties one process-wide flag and one large-array reuse period to the life of a session object.
 */
#include "lib/codec/CodecSession.h"

#include "lib/codec/LargeArray.h"

#include <atomic>

namespace Quarn::Codec {

namespace {
std::atomic<bool> g_sessionOpen{false};
} // namespace

std::unique_ptr<CCodecSession> CCodecSession::S_TryBegin() {
    // The exchange tests and sets in one step, so of several racing callers just one sees false.
    if (g_sessionOpen.exchange(true, std::memory_order_acquire))
        return nullptr;
    BeginLargeArrayReuse();
    return std::unique_ptr<CCodecSession>(new CCodecSession);
}

bool CCodecSession::S_IsBusy() {
    return g_sessionOpen.load(std::memory_order_acquire);
}

CCodecSession::~CCodecSession() {
    // The reuse period ends before the flag clears, so it cannot overlap the next session's.
    EndLargeArrayReuse();
    g_sessionOpen.store(false, std::memory_order_release);
}

} // namespace Quarn::Codec
