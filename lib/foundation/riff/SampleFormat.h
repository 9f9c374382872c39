#pragma once

#include "lib/foundation/riff/Media.h"

#include <cstddef>
#include <cstdint>

// How every stored sample format of the audio files maps to the sample types
// callers use (32-bit int, float, double) and back. Samples are interleaved.
namespace Quarn::RIFF::SampleFormat {

enum class EStored { kNone, kPcm8Unsigned, kPcm8Signed, kPcm16, kPcm24, kPcm32, kFloat32, kFloat64 };

struct SFormat {
    EStored kind = EStored::kNone;
    EEndian endian = Endian_kLittle;

    bool IsKnown() const { return kind != EStored::kNone; }
    // Bytes of one stored sample; 0 for a refused format.
    int Width() const;
};

// WAV: format code 1 (PCM, 8-bit unsigned) or 3 (IEEE float); little-endian.
SFormat ForWave(unsigned formatCode, unsigned bitsPerSample);
// AIFF: PCM, 8-bit signed; big-endian.
SFormat ForAIFF(int bitsPerSample);

// Converts count stored samples. An integer output of a PCM format is the
// stored value at the file's own width; float outputs are scaled to [-1, 1).
// raw may share memory with out as long as each stored sample lies at or after
// the place of its converted value (the forward expansion of an in-place read).
template <class T> void Decode(SFormat format, const uint8_t* raw, T* out, size_t count);

// Converts count samples into stored samples; false (nothing written) when the
// format cannot be written.
template <class T> bool Encode(SFormat format, const T* in, uint8_t* raw, size_t count);

} // namespace Quarn::RIFF::SampleFormat
