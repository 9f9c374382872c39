#pragma once

namespace Quarn::Audio {

// The trace mask of what the sound libraries say while the audio library probes and opens its
// devices (WXTRACE=audio).
inline constexpr const char* kAudioTrace = "audio";

// Sends what ALSA and JACK print on their own (an absent card, a JACK server that is not running)
// to the program's trace instead of the standard error: the probe of every start meets such
// devices, and a user can do nothing about them. A real failure still comes back as the audio
// library's error code. Idempotent; installed before the audio library is initialised.
void RouteLibraryMessagesToTrace();

} // namespace Quarn::Audio
