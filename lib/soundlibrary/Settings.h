#pragma once

// Settings of the sound library's transfers. The catalogue's host is a placeholder until
// the maker's server is configured; a placeholder under ".invalid" never resolves, so
// the library then works from its cached copy.

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quarn::SoundLibrary {

inline const char* const kDefaultCatalogueHost = "sound-library.tolvane.invalid";
inline const char* const kCataloguePath = "/tolvane_sound_libraries.xml";

// The host (with an optional ":port") of the catalogue's HTTPS address.
wxString GetCatalogueHost();
void SetCatalogueHost(const wxString& host);
// "https://" + host + the catalogue's path.
wxString GetCatalogueUrl();

// A file of certificate authorities trusted in place of the system's store; empty (the
// default) is the system's store.
wxString GetCaFile();
void SetCaFile(const wxString& path);

// The most bytes a catalogue may have, downloaded or kept: the largest the sound-library
// panel can show, 65,535 sounds, takes some 21 MB. A larger one is refused and the local
// copy stays.
inline constexpr int64_t kDefaultCatalogueByteLimit = int64_t(32) << 20;
int64_t GetCatalogueByteLimit();
void SetCatalogueByteLimit(int64_t bytes);

// The size that bounds the download of a sound file the catalogue gives no size for, as a
// stated size would: the largest the instrument can hold, whose file sizes are 32-bit.
inline constexpr int64_t kDefaultUnsizedSoundBytes = int64_t{UINT32_MAX};
int64_t GetUnsizedSoundBytes();
void SetUnsizedSoundBytes(int64_t bytes);

// How long transfers wait; tests shorten them and drive the clock the bounds read.
struct STimings {
    using Clock = std::chrono::steady_clock;
    std::function<Clock::time_point()> now = Clock::now;
    long connectSeconds = 30;
    // A transfer that receives fewer than stallBytesPerSecond for stallSeconds has stalled
    // and fails: a server that sends nothing, or that trickles.
    long stallSeconds = 60;
    long stallBytesPerSecond = 1000;
    // Every transfer ends within connectSeconds and stallSeconds plus the time its byte
    // bound takes at slowestBytesPerSecond, so that a server that keeps just above the
    // stall rate holds the job thread only for a bounded time.
    long slowestBytesPerSecond = 16000;
};
STimings& Timings();

} // namespace Quarn::SoundLibrary
