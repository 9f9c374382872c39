#pragma once

#include <string>

namespace TestSupport {

// The line of an .asoundrc that makes "vesk_null" a type of sound device: a stand-in for ALSA's
// "null", which takes and gives sound as fast as a program asks, but allows no buffer over
// 64 MiB (nullpcm/NullPcm.c says why). A device of a test home then gives `{ type vesk_null }`
// where it would give "null"; a device named in the file would be one more in the audio
// library's lists. The test of the editor on ALSA's plain null device keeps ALSA's.
std::string NullDeviceType();

} // namespace TestSupport
