/*
 * Keeps the transfer settings as process-wide state shared by the job thread and the setters. The
 * texts sit behind one mutex, the two byte limits are atomics, and Timings hands out a plain
 * reference outside both.
 */
#include "lib/soundlibrary/Settings.h"

#include <atomic>
#include <mutex>

namespace Quarn::SoundLibrary {

namespace {

struct SSettings {
    std::mutex lock;
    wxString host = kDefaultCatalogueHost;
    wxString caFile;
};

// Built on first use, so callers do not depend on the initialisation order of globals.
SSettings& Stored() {
    static SSettings settings;
    return settings;
}

} // namespace

// Texts are copied under the lock: the job thread reads them while a setter may run.
wxString GetCatalogueHost() {
    std::lock_guard guard(Stored().lock);
    return Stored().host.Clone();
}
void SetCatalogueHost(const wxString& host) {
    std::lock_guard guard(Stored().lock);
    Stored().host = host.Clone();
}
// Takes no lock itself: GetCatalogueHost does, and the mutex is not recursive.
wxString GetCatalogueUrl() {
    return "https://" + GetCatalogueHost() + kCataloguePath;
}

wxString GetCaFile() {
    std::lock_guard guard(Stored().lock);
    return Stored().caFile.Clone();
}
void SetCaFile(const wxString& path) {
    std::lock_guard guard(Stored().lock);
    Stored().caFile = path.Clone();
}

namespace {
std::atomic<int64_t> s_catalogueByteLimit{kDefaultCatalogueByteLimit};
std::atomic<int64_t> s_unsizedSoundBytes{kDefaultUnsizedSoundBytes};
} // namespace

int64_t GetCatalogueByteLimit() {
    return s_catalogueByteLimit;
}
// Stored as given, without a range check; the next read sees it.
void SetCatalogueByteLimit(int64_t bytes) {
    s_catalogueByteLimit = bytes;
}

int64_t GetUnsizedSoundBytes() {
    return s_unsizedSoundBytes;
}
void SetUnsizedSoundBytes(int64_t bytes) {
    s_unsizedSoundBytes = bytes;
}

STimings& Timings() {
    static STimings timings;
    return timings;
}

} // namespace Quarn::SoundLibrary
