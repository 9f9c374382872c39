/*
 * Pins down the bit reader CBitStreamI and the bit writer CBitStreamO on small buffers whose
 * results can be worked out by hand. Both take a buffer and a size in bits, keep a position
 * counted in bits from the top bit of the first byte, and track the furthest position reached. The
 * write tests compare raw bytes first; a later one feeds written fields back through the reader,
 * so both sides must agree on bit order.
 */
#include "lib/foundation/BitStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace Dufa;

TEST(BitStreams, FieldsCrossByteBoundariesMostSignificantFirst) {
    const uint8_t bytes[] = {0xA5, 0xF0};
    CBitStreamI in(bytes, 16);
    // The bits are 1010 0101 1111 0000: the first three, 101, give 5, and the next eight,
    // 00101111, give 0x2F across the byte boundary.
    EXPECT_EQ(in.Rd_U(3), 5u);
    EXPECT_EQ(in.Read(8), 0x2F);
    EXPECT_EQ(in.GetPos(), 11u);
    EXPECT_EQ(in.GetMaxReadPos(), 11u);
    EXPECT_EQ(in.Rd_Bit(), 1u);
    EXPECT_EQ(in.Rd_U(4), 0u);
}

TEST(BitStreams, SignedReadsExtendTheTopBit) {
    const uint8_t bytes[] = {0x87, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x00};
    CBitStreamI in(bytes, sizeof bytes * 8);
    EXPECT_EQ(in.Rd_S(4), -8); // 1000
    EXPECT_EQ(in.Rd_S(4), 7);  // 0111
    EXPECT_EQ(in.Rd_S16(), -2);
    EXPECT_EQ(in.Rd_S32(), INT32_MIN);
    // The arguments are position and width, so this covers the bytes FF FE: -2 when signed, 0xFFFE
    // when unsigned.
    EXPECT_EQ(in.RdAtPos_S(8, 16), -2);
    EXPECT_EQ(in.RdAtPos_U(8, 16), 0xFFFEu);
    // In a one-bit field the only bit is the sign, so a set bit reads as -1.
    EXPECT_EQ(in.RdAtPos_S(0, 1), -1);
}

TEST(BitStreams, PeeksAndRandomReadsKeepThePosition) {
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
    CBitStreamI in(bytes, 32);
    in.SetPos(4);
    EXPECT_EQ(in.Pk_U16(), 0x2345);
    EXPECT_EQ(in.GetPos(), 4u);
    // A peek counts as reading for the maximum, 4 + 16 = 20, although the position stays at 4.
    EXPECT_EQ(in.GetMaxReadPos(), 20u);
    EXPECT_EQ(in.Rd_U16(), 0x2345);
    // A read at a given position moves neither value: this one reaches bit 32, yet the maximum is
    // still 20 below.
    EXPECT_EQ(in.RdAtPos_U(0, 32), 0x12345678u);
    EXPECT_EQ(in.ReadAtPos(24, 8), 0x78);
    EXPECT_EQ(in.GetPos(), 20u);
    EXPECT_EQ(in.GetMaxReadPos(), 20u);
}

TEST(BitStreams, SetPosRaisesTheMaximumButNeverLowersIt) {
    const uint8_t bytes[4] = {};
    CBitStreamI in(bytes, 32);
    // SetPos returns the position it replaces, here 0 and then 24 in the second call.
    EXPECT_EQ(in.SetPos(24), 0u);
    EXPECT_EQ(in.GetMaxReadPos(), 24u);
    EXPECT_EQ(in.SetPos(3), 24u);
    EXPECT_EQ(in.GetPos(), 3u);
    EXPECT_EQ(in.GetMaxReadPos(), 24u);
}

TEST(BitStreams, WritesKeepTheNeighbouringBits) {
    std::array<uint8_t, 3> zero{};
    CBitStreamO out(zero.data(), 24);
    out.SetPos(4);
    out.Wr_U16(0x1234);
    EXPECT_EQ(zero, (std::array<uint8_t, 3>{0x01, 0x23, 0x40}));

    std::array<uint8_t, 2> ones{0xFF, 0x00};
    CBitStreamO masked(ones.data(), 16);
    masked.SetPos(6);
    masked.Wr_U(0x1FF, 4); // only the low four bits are stored: 1111 across the byte boundary
    EXPECT_EQ(ones, (std::array<uint8_t, 2>{0xFF, 0xC0}));
    EXPECT_EQ(masked.GetPos(), 10u);

    std::array<uint8_t, 1> mixed{0b10000001};
    CBitStreamO inner(mixed.data(), 8);
    inner.SetPos(2);
    // Bits 2 to 5 of 10 0000 01 become 1010, and the two bits on either side must survive.
    inner.Wr_U(0b1010, 4);
    EXPECT_EQ(mixed[0], 0b10101001);
}

TEST(BitStreams, WrittenFieldsReadBack) {
    std::array<uint8_t, 16> buffer{};
    CBitStreamO out(buffer.data(), 128);
    out.Wr_Bit(true);
    out.Write(0x5, 3);
    out.Wr_S(-3, 5);
    out.Wr_U8(0xAB);
    out.Wr_S8(-1);
    out.Wr_S16(-300);
    out.Wr_U32(0xDEADBEEF);
    out.Wr_S32(0x80000001);
    const unsigned int end = out.GetPos();
    EXPECT_EQ(out.GetMaxWritePos(), end);
    // The first four bits were 1 and 101, that is 0xD; they are overwritten with 0xF without
    // moving the position.
    out.WrAtPos_U(0, 0xF, 4); // fill in a header field afterwards
    EXPECT_EQ(out.GetPos(), end);

    CBitStreamI in(buffer.data(), 128);
    EXPECT_EQ(in.Rd_U(4), 0xFu);
    EXPECT_EQ(in.Rd_S(5), -3);
    EXPECT_EQ(in.Rd_U8(), 0xAB);
    EXPECT_EQ(in.Rd_S8(), -1);
    EXPECT_EQ(in.Rd_S16(), -300);
    EXPECT_EQ(in.Rd_U32(), 0xDEADBEEFu);
    EXPECT_EQ(in.Rd_S32(), static_cast<int32_t>(0x80000001));
    EXPECT_EQ(in.GetPos(), end);
}

TEST(BitStreams, AccessBeyondTheSizeIsRefused) {
    // The stream covers 12 bits of a larger buffer; the guard byte must never change.
    std::array<uint8_t, 3> buffer{0xAB, 0xCD, 0x77};
    CBitStreamI in(buffer.data(), 12);
    in.SetPos(8);
    // Eight bits from position 8 would end at 16, beyond 12, so the read yields 0 and moves
    // nothing, not even the maximum.
    EXPECT_EQ(in.Rd_U8(), 0u);
    EXPECT_EQ(in.GetPos(), 8u);
    EXPECT_EQ(in.GetMaxReadPos(), 8u);
    EXPECT_EQ(in.Pk_U16(), 0u);
    EXPECT_EQ(in.GetMaxReadPos(), 8u);
    EXPECT_EQ(in.Rd_U(4), 0xCu); // exactly up to the end is fine
    EXPECT_EQ(in.Rd_Bit(), 0u);
    EXPECT_EQ(in.GetPos(), 12u);
    EXPECT_EQ(in.RdAtPos_U(0xFFFFFFF0u, 32), 0u); // position + width would wrap
    EXPECT_EQ(in.Rd_U(33), 0u);
    EXPECT_EQ(in.SetPos(13), 12u);
    EXPECT_EQ(in.GetPos(), 12u);

    CBitStreamO out(buffer.data(), 12);
    out.SetPos(8);
    out.Wr_U8(0xFF);
    // In 32 bits 0xFFFFFFF8 + 16 wraps to 8, which would pass a plain comparison with 12.
    out.WrAtPos_U(0xFFFFFFF8u, 0xFFFFFFFF, 16);
    out.Wr_U(0xFFFFFFFF, 40);
    EXPECT_EQ(out.GetPos(), 8u);
    EXPECT_EQ(out.GetMaxWritePos(), 8u);
    // The last four bits of the stream are cleared, so 0xCD becomes 0x0D while the low half of
    // that byte lies outside and stays.
    out.Wr_U(0, 4);
    EXPECT_EQ(buffer, (std::array<uint8_t, 3>{0xAB, 0x0D, 0x77}));
}

TEST(BitStreams, ArraysGiveTheirBytesAndSize) {
    CArray<unsigned char> bytes(2);
    CBitStreamO out(bytes);
    EXPECT_EQ(out.GetSize(), 16u);
    out.Wr_U16(0xBEEF);
    const CArray<unsigned char>& view = bytes;
    CBitStreamI in(view);
    EXPECT_EQ(in.Rd_U16(), 0xBEEF);
    // The stream works on the array's own storage, so the array has to outlive it.
    EXPECT_EQ(in.GetBuffer(), bytes.GetData());
}
