/*
 * Checks the conversion between raw sample bytes and int, float or double, one sample at a time.
 * Formats come from ForWave or ForAIFF; DecodeOne and EncodeOne wrap the library's Decode and
 * Encode so that a test can compare a single value or byte string. The tests first pin exact
 * results for reading, refusal and writing, then send values through both directions and bound the
 * error. The shared state is constant, so the tests can run in any order.
 */
#include "lib/foundation/riff/SampleFormat.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Quarn::RIFF;
using namespace Quarn::RIFF::SampleFormat;
using AudioFixtures::Bytes;

namespace {

const SFormat kWav8 = ForWave(1, 8), kWav16 = ForWave(1, 16), kWav24 = ForWave(1, 24),
              kWav32 = ForWave(1, 32);
const SFormat kWavF32 = ForWave(3, 32), kWavF64 = ForWave(3, 64);
const SFormat kAiff8 = ForAIFF(8), kAiff16 = ForAIFF(16), kAiff24 = ForAIFF(24);

const uint8_t* U8(const Bytes& b) {
    return reinterpret_cast<const uint8_t*>(b.data());
}

// Copies the bit pattern rather than converting the value, then lays it out lowest byte first as
// WAVE stores it: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
Bytes FloatBytes(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    return AudioFixtures::LE(bits, 4);
}

Bytes DoubleBytes(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    return AudioFixtures::LE(bits, 8);
}

// T alone picks which kind of number Decode produces, so the same raw bytes can be read as int,
// float and double.
template <class T> T DecodeOne(SFormat format, const Bytes& raw) {
    T out{};
    Decode(format, U8(raw), &out, 1);
    return out;
}

template <class T> Bytes EncodeOne(SFormat format, T value) {
    // The 0x55 filler makes a byte that Encode fails to write show up in the comparison; a zero
    // filler would hide it wherever zero is expected.
    Bytes raw(static_cast<size_t>(format.Width()), '\x55');
    // Has to be EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
    // returning Bytes cannot do.
    EXPECT_TRUE(Encode(format, &value, reinterpret_cast<uint8_t*>(raw.data()), 1));
    return raw;
}

} // namespace

TEST(SampleFormat, StoredSamplesReadAsIntFloatAndDouble) {
    struct SCase {
        const char* what;
        SFormat format;
        Bytes raw;
        // PCM integers stay at the scale of their own width, while stored floats are scaled by
        // 2^31. Half is therefore 1073741824 when it comes from a float, and the lowest 24-bit
        // value is -8388608, not INT_MIN.
        int asInt;
        // PCM is divided by 2^(bits - 1), so 32767 / 32768 gives 0.999969482421875 and full
        // positive scale stays just below 1.0. Stored floats beyond the range, such as -1.5, keep
        // their value here and are clamped only in asInt.
        double asDouble;
    };
    const SCase cases[] = {
        {"pcm16 most negative", kWav16, Bytes("\x00\x80", 2), -32768, -1.0},
        {"pcm16 most positive", kWav16, "\xFF\x7F", 32767, 0.999969482421875},
        {"pcm16 big-endian", kAiff16, "\x80\x00", -32768, -1.0},
        {"wav24 most negative", kWav24, Bytes("\x00\x00\x80", 3), -8388608, -1.0},
        {"wav24 most positive", kWav24, "\xFF\xFF\x7F", 8388607, 8388607.0 / 8388608.0},
        {"aiff24 minus one", kAiff24, "\xFF\xFF\xFF", -1, -1.0 / 8388608.0},
        {"aiff24 most negative", kAiff24, Bytes("\x80\x00\x00", 3), -8388608, -1.0},
        {"wav8 is unsigned: middle", kWav8, "\x80", 0, 0.0},
        {"wav8 is unsigned: bottom", kWav8, Bytes("\x00", 1), -128, -1.0},
        {"aiff8 is signed", kAiff8, "\x80", -128, -1.0},
        {"pcm32 half", kWav32, Bytes("\x00\x00\x00\x40", 4), 1073741824, 0.5},
        {"float one", kWavF32, FloatBytes(1.0f), INT_MAX, 1.0},
        {"float minus one", kWavF32, FloatBytes(-1.0f), INT_MIN, -1.0},
        {"float half", kWavF32, FloatBytes(0.5f), 1073741824, 0.5},
        {"float beyond", kWavF32, FloatBytes(-1.5f), INT_MIN, -1.5},
        {"double half", kWavF64, DoubleBytes(0.5), 1073741824, 0.5},
        {"double beyond", kWavF64, DoubleBytes(2.0), INT_MAX, 2.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeOne<int>(c.format, c.raw), c.asInt);
        // Exact equality is possible because the expected PCM fractions fit a float without
        // rounding, even 8388607 / 8388608.
        EXPECT_EQ(DecodeOne<float>(c.format, c.raw), static_cast<float>(c.asDouble));
        EXPECT_EQ(DecodeOne<double>(c.format, c.raw), c.asDouble);
    }
    // A double narrows to the nearest float; a float widens exactly.
    EXPECT_EQ(DecodeOne<float>(kWavF64, DoubleBytes(0.1)), 0.1f);
    // The expected value is double(0.1f), not 0.1: the precision lost when the float was stored
    // does not come back.
    EXPECT_EQ(DecodeOne<double>(kWavF32, FloatBytes(0.1f)), double(0.1f));
    // Not-a-number has no integer: it reads as silence.
    EXPECT_EQ(DecodeOne<int>(kWavF32, FloatBytes(std::numeric_limits<float>::quiet_NaN())), 0);
    EXPECT_EQ(DecodeOne<int>(kWavF64, DoubleBytes(std::numeric_limits<double>::quiet_NaN())), 0);
}

// Code 1 takes whole-byte depths and code 3 takes 32 or 64 bits. Code 0xFFFE is refused even at an
// ordinary 16 bits.
TEST(SampleFormat, OnlyWholeByteDepthsAreAccepted) {
    EXPECT_FALSE(ForWave(1, 12).IsKnown());
    EXPECT_FALSE(ForWave(1, 20).IsKnown());
    EXPECT_FALSE(ForWave(3, 16).IsKnown());
    EXPECT_FALSE(ForWave(3, 24).IsKnown());
    EXPECT_FALSE(ForWave(0xFFFE, 16).IsKnown());
    EXPECT_FALSE(ForAIFF(0).IsKnown());
    // -16 is a multiple of 8, so a test for divisibility alone would let it through; the depth
    // must be positive as well.
    EXPECT_FALSE(ForAIFF(-16).IsKnown());
    EXPECT_FALSE(ForAIFF(12).IsKnown());
    int in = 1;
    uint8_t out[8];
    // Encode reports an unknown format through its return value, so callers have to look at it.
    EXPECT_FALSE(Encode(ForWave(1, 12), &in, out, 1));
}

TEST(SampleFormat, WritingClipsFloatsAndKeepsIntegerBits) {
    EXPECT_EQ(EncodeOne(kWav16, 1.5f), "\xFF\x7F");
    // The explicit length is needed because the expected bytes start with zero, where a plain
    // literal would end.
    EXPECT_EQ(EncodeOne(kWav16, -1.5f), Bytes("\x00\x80", 2));
    EXPECT_EQ(EncodeOne(kWav16, -1.0), Bytes("\x00\x80", 2));
    EXPECT_EQ(EncodeOne(kWav24, 1.0f), "\xFF\xFF\x7F");
    EXPECT_EQ(EncodeOne(kWav32, 1.0), "\xFF\xFF\xFF\x7F");
    EXPECT_EQ(EncodeOne(kWav16, std::numeric_limits<double>::quiet_NaN()), Bytes(2, '\0'));
    // Integers: 16 bits keep the low bits, 24 bits take the value at 32-bit scale.
    EXPECT_EQ(EncodeOne(kWav16, 0x12345678), "\x78\x56");
    // Reading and writing 24 bits as int are not inverses. Decode returns 0x123456 for these
    // bytes, but Encode drops the low eight bits, so passing 0x123456 back would store 0x001234.
    EXPECT_EQ(EncodeOne(kWav24, 0x12345678), "\x56\x34\x12");
    EXPECT_EQ(EncodeOne(kWav32, -2), "\xFE\xFF\xFF\xFF");
    EXPECT_EQ(EncodeOne(kWavF32, 1073741824), FloatBytes(0.5f));
    EXPECT_EQ(EncodeOne(kWavF64, INT_MIN), DoubleBytes(-1.0));
    EXPECT_EQ(EncodeOne(kWavF32, 0.1), FloatBytes(0.1f));
    EXPECT_EQ(EncodeOne(kWavF64, 0.1f), DoubleBytes(double(0.1f)));
    // 8 bits are the readers' inverse: unsigned around 0x80.
    EXPECT_EQ(EncodeOne(kWav8, 0), "\x80");
    EXPECT_EQ(EncodeOne(kWav8, -128), Bytes(1, '\0'));
    // 1.0 clips to 127, and the offset of 128 makes that 0xFF.
    EXPECT_EQ(EncodeOne(kWav8, 1.0f), "\xFF");
    EXPECT_EQ(EncodeOne(kWav8, -1.0), Bytes(1, '\0'));
}

TEST(SampleFormat, WrittenSamplesReadBackWithinOneStep) {
    const SFormat formats[] = {kWav8, kWav16, kWav24, kWav32, kWavF32, kWavF64, kAiff8, kAiff16, kAiff24};
    const double values[] = {-1.0, -0.75, -0.1234567, 0.0, 1e-9, 0.33333333, 0.999};
    for (const SFormat& format : formats) {
        const bool isFloat = format.kind == EStored::kFloat32 || format.kind == EStored::kFloat64;
        const int bits = format.kind == EStored::kPcm8Unsigned ? 8 : format.Width() * 8;
        // One PCM step is 2^(1 - bits), which is 1/32768 at 16 bits. There 0.33333333 scales to
        // 10922.66 and is stored as 10922, an error of about two thirds of a step. Float formats
        // get a fixed tolerance that covers rounding to 32 bits.
        const double step = isFloat ? 1e-7 : std::ldexp(1.0, 1 - bits);
        for (double x : values) {
            SCOPED_TRACE(::testing::Message() << "width " << format.Width() << " value " << x);
            const double back = DecodeOne<double>(format, EncodeOne(format, x));
            EXPECT_NEAR(back, x, step);
            // Floats are left out because rounding to the nearest float may increase the magnitude
            // slightly.
            if (!isFloat) {
                EXPECT_LE(std::abs(back), std::abs(x)); // truncation runs toward zero
            }
        }
    }
}
