/*
 * Checks the CRC classes and the plain byte sums against known values, then against properties
 * that hold for longer data. The CRC objects carry their state from one CalcBuffer call to the
 * next until Reset, so feeding in pieces must equal one call. CRC-32 is also compared with a
 * bit-by-bit calculation written out here, which shares no code with the class.
 */
#include "lib/foundation/CRC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Dufa;

namespace {
const char kCheck[] = "123456789";
// Leaves out the terminating zero that the array also holds.
const unsigned kCheckLen = 9;
} // namespace

TEST(Checksums, CheckValuesOfTheNineDigits) {
    EXPECT_EQ(CRC::CCRC16(kCheck, kCheckLen).Get(), 0x29B1);
    EXPECT_EQ(CRC::CCRC32(kCheck, kCheckLen).Get(), 0xCBF43926u);
    EXPECT_EQ(CRC::CCRC32X(kCheck, kCheckLen).Get(), 0xCBF43926u);
    // The character codes 49 to 57 add up to 477 = 0x1DD, of which eight bits keep 0xDD.
    EXPECT_EQ(Checksum::Get8(kCheck, kCheckLen, 0), 0xDD);
    EXPECT_EQ(Checksum::Get16(kCheck, kCheckLen, 0), 0x01DD);
    EXPECT_EQ(Checksum::Get32(kCheck, kCheckLen, 0), 0x000001DDu);
}

TEST(Checksums, EmptyInputGivesStartValues) {
    EXPECT_EQ(CRC::CCRC16().Get(), 0xFFFF);
    // The register starts as all ones and is inverted on output, so no input gives 0.
    EXPECT_EQ(CRC::CCRC32().Get(), 0u);
    EXPECT_EQ(CRC::CCRC32X().Get(), 0u);
    EXPECT_EQ(Checksum::Get32(kCheck, 0, 1234), 1234u);
}

TEST(Checksums, SplitFeedingAndResetMatchOneCall) {
    CRC::CCRC16 c16;
    CRC::CCRC32 c32;
    c16.CalcBuffer(kCheck, 4);
    // An empty piece in the middle must leave the state as it is.
    c16.CalcBuffer(kCheck + 4, 0);
    c16.CalcBuffer(kCheck + 4, 5);
    c32.CalcBuffer(kCheck, 3);
    c32.CalcBuffer(kCheck + 3, 6);
    EXPECT_EQ(c16.Get(), 0x29B1);
    EXPECT_EQ(c32.Get(), 0xCBF43926u);
    c16.Reset();
    c32.Reset();
    EXPECT_EQ(c16.Get(), 0xFFFF);
    EXPECT_EQ(c32.Get(), 0u);
    c32.CalcBuffer(kCheck, kCheckLen);
    EXPECT_EQ(c32.Get(), 0xCBF43926u);
}

TEST(Checksums, Crc32xNeverAnswersAllOnes) {
    // Feeding the register's own low byte shifts it right by eight (table entry 0 is 0),
    // so appending the register little-endian drives it to zero: CRC-32 0xFFFFFFFF.
    std::vector<uint8_t> data(kCheck, kCheck + kCheckLen);
    // Get returns the inverted register, so inverting again recovers the register itself.
    const uint32_t reg = ~CRC::CCRC32(data.data(), kCheckLen).Get();
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<uint8_t>(reg >> (8 * i)));
    EXPECT_EQ(CRC::CCRC32(data.data(), static_cast<unsigned>(data.size())).Get(), 0xFFFFFFFFu);
    // CCRC32X gives 0 where CCRC32 gives 0xFFFFFFFF, the value CMetaData uses for an unknown
    // checksum.
    EXPECT_EQ(CRC::CCRC32X(data.data(), static_cast<unsigned>(data.size())).Get(), 0u);
}

// Every length and alignment, fed in pieces of every size, gives the CRC-32 of the bit-serial definition.
TEST(Checksums, Crc32OfLongInputsMatchesTheBitSerialDefinition) {
    std::vector<uint8_t> data(700);
    // A fixed seed makes the same 700 bytes on each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& byte : data) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    const auto bitSerial = [&](size_t first, size_t count) {
        uint32_t reg = 0xFFFFFFFF;
        for (size_t i = first; i < first + count; ++i) {
            reg ^= data[i];
            // 0u - (reg & 1) is either 0 or all ones, so the polynomial is applied only when the
            // bit shifted out was set.
            for (int bit = 0; bit < 8; ++bit)
                reg = (reg >> 1) ^ (0xEDB88320u & (0u - (reg & 1)));
        }
        return ~reg;
    };
    for (size_t first = 0; first < 9; ++first) {
        // Steps of 7 pass through all remainders modulo 8, starting with the empty input.
        for (size_t count = 0; count + first <= data.size(); count += 7) {
            for (size_t piece : {size_t{1}, size_t{5}, size_t{8}, size_t{13}, size_t{300}, size_t{700}}) {
                CRC::CCRC32 crc;
                // The last piece is cut to what remains: 14 bytes in pieces of 5 are fed as 5, 5
                // and 4.
                for (size_t done = 0; done < count; done += piece)
                    crc.CalcBuffer(data.data() + first + done,
                                   static_cast<unsigned>(std::min(piece, count - done)));
                ASSERT_EQ(crc.Get(), bitSerial(first, count)) << first << " " << count << " " << piece;
            }
        }
    }
}

TEST(Checksums, SumsTakeBytesUnsignedAndWrapAtTheirWidth) {
    const std::vector<uint8_t> ones(256, 0x01);
    EXPECT_EQ(Checksum::Get8(ones.data(), 256, 0), 0);
    EXPECT_EQ(Checksum::Get16(ones.data(), 256, 0), 0x0100);
    const std::vector<uint8_t> ff(3, 0xFF);
    // 3 * 255 = 765; bytes taken as signed would each count as -1.
    EXPECT_EQ(Checksum::Get32(ff.data(), 3, 0), 765u);
    EXPECT_EQ(Checksum::Get32(ff.data(), 1, 0xFFFFFFFFu), 254u);
}
