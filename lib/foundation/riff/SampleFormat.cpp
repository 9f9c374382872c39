/*
 * Converts between the bytes of stored samples and arrays of int, float or double. ForWave and
 * ForAIFF turn header fields into a kind and a byte order, which Decode and Encode then switch on.
 * Decode picks a byte loader once per call and runs it through DecodeChunked, which makes reading
 * in place possible. Encode goes sample by sample: EncodeOne computes the bit pattern and
 * StoreBits lays out its bytes. No state is kept between calls.
 */
#include "lib/foundation/riff/SampleFormat.h"

#include "lib/foundation/riff/Bytes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Quarn::RIFF::SampleFormat {

// Without a default label, a compiler can warn when a new kind is missing here. The 0 for kNone is
// what makes Encode refuse.
int SFormat::Width() const {
    switch (kind) {
    case EStored::kPcm8Unsigned:
    case EStored::kPcm8Signed:
        return 1;
    case EStored::kPcm16:
        return 2;
    case EStored::kPcm24:
        return 3;
    case EStored::kPcm32:
    case EStored::kFloat32:
        return 4;
    case EStored::kFloat64:
        return 8;
    case EStored::kNone:
        break;
    }
    return 0;
}

namespace {

// The caller names the 8-bit kind because WAV and AIFF differ in its sign. Other sizes, such as 12
// or 20 bits, become kNone.
EStored PcmOfBits(unsigned bits, EStored eightBit) {
    switch (bits) {
    case 8:
        return eightBit;
    case 16:
        return EStored::kPcm16;
    case 24:
        return EStored::kPcm24;
    case 32:
        return EStored::kPcm32;
    default:
        return EStored::kNone;
    }
}

int PcmBits(EStored kind) {
    return kind == EStored::kPcm8Unsigned ? 8 : SFormat{kind}.Width() * 8;
}

// ---- reading ----

template <class T> T PcmScale(int bits) {
    // The float scale is 2^(1 - bits): at 16 bits it is 1/32768, so -32768 becomes -1.0 and 16384
    // becomes 0.5. FromPcm ignores the scale for int.
    if constexpr (std::is_same_v<T, int>)
        return 1;
    else
        return std::ldexp(T(1), 1 - bits);
}

template <class T> T FromPcm(int32_t v, T scale) {
    if constexpr (std::is_same_v<T, int>)
        return v;
    else
        return static_cast<T>(v) * scale;
}

// Full-scale integer of a float sample, computed in the sample's own precision.
template <class F> int32_t FloatToInt(F x) {
    // The range tests come first because converting an out-of-range float to an integer is
    // undefined. 1.0 would give 2147483648, one too many, and is pinned to the maximum; -1.0 fits
    // exactly and passes through. NaN fails both comparisons and needs its own test. 0.5 becomes
    // 1073741824.
    if (x >= F(1))
        return std::numeric_limits<int32_t>::max();
    if (x < F(-1))
        return std::numeric_limits<int32_t>::min();
    if (std::isnan(x))
        return 0;
    return static_cast<int32_t>(x * F(2147483648.0));
}

// Float data read as int is spread over the full 32-bit range, whatever its width, while PCM keeps
// its stored value. Float outputs are not clipped: 1.5 stays 1.5.
template <class T, class F> T FromFloat(F x) {
    if constexpr (std::is_same_v<T, int>)
        return FloatToInt(x);
    else
        return static_cast<T>(x);
}

// The stored samples may share their bytes with out, ahead of the values written
// (an in-place widening): each chunk's stored bytes are copied aside before its
// values are written, which also lets the compiler vectorise the conversion.
template <size_t Width, class T, class Convert>
void DecodeChunked(const uint8_t* raw, T* out, size_t count, Convert convert) {
    constexpr size_t kChunk = 256;
    // Room past the last sample for a converter that loads a whole word.
    uint8_t stored[kChunk * Width + sizeof(uint32_t)] = {};
    // Expanding 1024 16-bit samples to float in place puts the stored bytes at 2048. The first
    // chunk writes bytes 0 to 1023, well ahead of them. The last one reads 3584 to 4095 and writes
    // 3072 to 4095, over its own source, which is why the copy must come first.
    for (size_t first = 0; first < count; first += kChunk) {
        const size_t n = std::min(kChunk, count - first);
        std::memcpy(stored, raw + first * Width, n * Width);
        for (size_t i = 0; i < n; ++i)
            out[first + i] = convert(stored + i * Width);
    }
}

template <size_t Width, class T, class Load>
void DecodePcm(const uint8_t* raw, T* out, size_t count, int bits, Load load) {
    const T scale = PcmScale<T>(bits);
    DecodeChunked<Width>(raw, out, count,
                         [scale, load](const uint8_t* p) { return FromPcm<T>(load(p), scale); });
}

template <size_t Width, class T, class Load>
void DecodeFloat(const uint8_t* raw, T* out, size_t count, Load load) {
    DecodeChunked<Width>(raw, out, count, [load](const uint8_t* p) { return FromFloat<T>(load(p)); });
}

// ---- writing ----

// Stores the low width bytes of bits in the format's byte order.
void StoreBits(uint8_t* p, int width, EEndian endian, uint64_t bits) {
    // Byte i is taken from the low end upwards by shifting, so the host's byte order plays no
    // part. For 0x123456 at width 3, little-endian gives 56 34 12 and big-endian 12 34 56.
    for (int i = 0; i < width; ++i)
        p[endian == Endian_kBig ? width - 1 - i : i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A float sample clipped and scaled to a PCM width, in the input's precision.
template <class F> int32_t FloatToPcm(F x, int bits) {
    // Held in 64 bits because at 32 bits the value is 2147483648, too large for int32_t. At 16
    // bits it is 32768: 1.0 is clipped to 32767, -1.0 gives -32768 and 0.5 gives 16384. Fractions
    // are cut toward zero.
    const int64_t top = int64_t(1) << (bits - 1);
    if (x >= F(1))
        return static_cast<int32_t>(top - 1);
    if (x < F(-1))
        return static_cast<int32_t>(-top);
    if (std::isnan(x))
        return 0;
    return static_cast<int32_t>(x * static_cast<F>(top));
}

// The stored bits of one input sample (the format is one that can be written).
template <class T> uint64_t EncodeOne(EStored kind, T x) {
    // The 24-bit and float kinds take an int at 32-bit scale, the others at the stored width.
    // 0x12345678 is stored as 0x123456 in 24 bits, but as 0x5678 in 16.
    if constexpr (std::is_same_v<T, int>) {
        switch (kind) {
        case EStored::kPcm8Unsigned:
            // Moves -128..127 to 0..255. Integers wrap rather than clip: 200 becomes 328, of which
            // StoreBits keeps the low byte, 72.
            return static_cast<uint32_t>(x) + 128u;
        case EStored::kPcm24:
            return static_cast<uint32_t>(x >> 8); // the value at 32-bit scale
        case EStored::kFloat32:
            return std::bit_cast<uint32_t>(static_cast<float>(x) * 0x1p-31f);
        case EStored::kFloat64:
            return std::bit_cast<uint64_t>(static_cast<double>(x) * 0x1p-31);
        default: // 8-bit signed, 16 and 32 bits keep the low bits of the value
            return static_cast<uint32_t>(x);
        }
    } else {
        switch (kind) {
        case EStored::kPcm8Unsigned:
            // FloatToPcm has already clipped to -128..127, so the sum stays within a byte and
            // silence is stored as 128.
            return static_cast<uint32_t>(FloatToPcm(x, 8) + 128);
        case EStored::kFloat32:
            // Stored without clipping, so values beyond full scale survive, unlike in the PCM
            // kinds.
            return std::bit_cast<uint32_t>(static_cast<float>(x));
        case EStored::kFloat64:
            return std::bit_cast<uint64_t>(static_cast<double>(x));
        default:
            // A negative value carries set bits above its width; StoreBits drops them, so -1 at 16
            // bits becomes FF FF.
            return static_cast<uint32_t>(FloatToPcm(x, PcmBits(kind)));
        }
    }
}

} // namespace

// A pair with no match, such as code 3 with 16 bits, leaves the kind at kNone, so IsKnown() is
// false.
SFormat ForWave(unsigned formatCode, unsigned bitsPerSample) {
    SFormat format;
    if (formatCode == 1)
        format.kind = PcmOfBits(bitsPerSample, EStored::kPcm8Unsigned);
    else if (formatCode == 3 && (bitsPerSample == 32 || bitsPerSample == 64))
        format.kind = bitsPerSample == 32 ? EStored::kFloat32 : EStored::kFloat64;
    return format;
}

SFormat ForAIFF(int bitsPerSample) {
    SFormat format;
    format.endian = Endian_kBig;
    if (bitsPerSample > 0)
        format.kind = PcmOfBits(static_cast<unsigned>(bitsPerSample), EStored::kPcm8Signed);
    return format;
}

// The switch runs once per call, not once per sample, and each loader is a lambda the compiler can
// inline into the loop. For kNone, out is left untouched.
template <class T> void Decode(SFormat format, const uint8_t* raw, T* out, size_t count) {
    const bool big = format.endian == Endian_kBig;
    switch (format.kind) {
    case EStored::kPcm8Unsigned:
        // Unsigned bytes are centred on 128: 0 becomes -128, 128 becomes 0 and 255 becomes 127.
        return DecodePcm<1>(raw, out, count, 8, [](const uint8_t* p) { return int32_t(p[0]) - 128; });
    case EStored::kPcm8Signed:
        return DecodePcm<1>(raw, out, count, 8, [](const uint8_t* p) { return int32_t(int8_t(p[0])); });
    // The cast through int16_t restores the sign: bytes FF FF give -1, not 65535.
    case EStored::kPcm16:
        if (big)
            return DecodePcm<2>(raw, out, count, 16,
                                [](const uint8_t* p) { return int32_t(int16_t(LoadBE16(p))); });
        return DecodePcm<2>(raw, out, count, 16,
                            [](const uint8_t* p) { return int32_t(int16_t(LoadLE16(p))); });
    case EStored::kPcm24:
        if (big)
            return DecodePcm<3>(raw, out, count, 24, [](const uint8_t* p) { return Swap24(p); });
        if constexpr (std::endian::native == std::endian::little) {
            // One word load per sample: the chunk's copy has room past its last sample.
            return DecodePcm<3>(raw, out, count, 24, [](const uint8_t* p) {
                uint32_t word;
                std::memcpy(&word, p, sizeof word);
                // The left shift pushes out the fourth byte, which belongs to the next sample, and
                // the signed right shift brings the value back with its sign. Bytes 00 00 80
                // become 0x80000000, then -8388608.
                return static_cast<int32_t>(word << 8) >> 8;
            });
        }
        return DecodePcm<3>(raw, out, count, 24, [](const uint8_t* p) { return Load24LE(p); });
    case EStored::kPcm32:
        if (big)
            return DecodePcm<4>(raw, out, count, 32, [](const uint8_t* p) { return int32_t(LoadBE32(p)); });
        return DecodePcm<4>(raw, out, count, 32, [](const uint8_t* p) { return int32_t(LoadLE32(p)); });
    case EStored::kFloat32:
        if (big)
            return DecodeFloat<4>(raw, out, count,
                                  [](const uint8_t* p) { return std::bit_cast<float>(LoadBE32(p)); });
        return DecodeFloat<4>(raw, out, count,
                              [](const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); });
    case EStored::kFloat64:
        if (big)
            return DecodeFloat<8>(raw, out, count,
                                  [](const uint8_t* p) { return std::bit_cast<double>(LoadBE64(p)); });
        return DecodeFloat<8>(raw, out, count,
                              [](const uint8_t* p) { return std::bit_cast<double>(LoadLE64(p)); });
    case EStored::kNone:
        break;
    }
}

template <class T> bool Encode(SFormat format, const T* in, uint8_t* raw, size_t count) {
    // Tested before the loop, so a refusal leaves raw unchanged. Otherwise raw must have room for
    // count * width bytes: 100 samples of 24 bits fill 300.
    const int width = format.Width();
    if (width == 0)
        return false;
    for (size_t i = 0; i < count; ++i)
        StoreBits(raw + i * width, width, format.endian, EncodeOne(format.kind, in[i]));
    return true;
}

// The templates are defined in this source file, so other files can link to just the types listed
// here; a further sample type needs its own pair of lines.
template void Decode<int>(SFormat, const uint8_t*, int*, size_t);
template void Decode<float>(SFormat, const uint8_t*, float*, size_t);
template void Decode<double>(SFormat, const uint8_t*, double*, size_t);
template bool Encode<int>(SFormat, const int*, uint8_t*, size_t);
template bool Encode<float>(SFormat, const float*, uint8_t*, size_t);
template bool Encode<double>(SFormat, const double*, uint8_t*, size_t);

} // namespace Quarn::RIFF::SampleFormat
