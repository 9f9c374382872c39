/*
 * Checks the byte stream through its in-memory form: the bytes that puts and gets produce, the
 * buffering behind them, and how the memory grows. Bytes put into a stream gather in a window and
 * reach the medium through WriteBuffer when the window fills, on a seek, or when the size is asked
 * for. A counting subclass makes these hand-overs visible, while the other tests compare the
 * resulting bytes, positions and capacities. Reads go through a window as well, so seeks and run
 * lengths are chosen to fall inside it, on its border and beyond it.
 */
#include "SectionFixtures.h"

#include "lib/codec/OdiStream.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn::Codec;

namespace {

using CodecTest::Bytes;

// A memory stream that records every hand-over to the medium.
class CCountingOdiStream : public DOdiStreamMemory {
public:
    void WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) override {
        // Each pair holds the offset first and the count second, the reverse of the parameter
        // order. Forwarding to the base afterwards keeps the stream's content real, so a test can
        // check the bytes as well.
        handOvers.push_back({offset, count});
        DOdiStreamMemory::WriteBuffer(bytes, count, offset);
    }
    std::vector<std::pair<uint32_t, uint32_t>> handOvers;
};

} // namespace

TEST(CodecByteStreams, PutsBigEndianLowBits) {
    DOdiStreamMemory stream;
    stream.PutU24(0x123456);
    stream.PutU32(1);
    // Only the low bits that fit are written: 0x1FF leaves 0xFF here, and 0xABCDEF as 16 bits
    // leaves 0xCD 0xEF below.
    stream.PutU8(0x1FF);
    stream.PutU16(0xABCDEF);
    stream.PutS32(-2);
    EXPECT_EQ(Bytes(stream),
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0, 0, 0, 1, 0xFF, 0xCD, 0xEF, 0xFF, 0xFF, 0xFF, 0xFE}));
}

TEST(CodecByteStreams, GetsSignedAndUnsignedValues) {
    DOdiStreamMemory stream(std::vector<uint8_t>{0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0x80, 0, 0, 1, 0x3F,
                                                 0x80, 0, 0, 0xAB, 0xCD});
    // The same three bytes FF FF FE are read twice: sign-extended they are -2, unsigned they are
    // 0xFFFFFE = 16777214.
    EXPECT_EQ(stream.GetS24(), -2);
    EXPECT_EQ(stream.GetU24(), 16777214u);
    EXPECT_EQ(stream.GetS32(), static_cast<int32_t>(0x80000001));
    // The bytes 3F 80 00 00 are the IEEE single-precision pattern of 1.0.
    EXPECT_EQ(stream.GetFloat(), 1.0f);
    EXPECT_EQ(stream.GetU16(), 0xABCD);
    EXPECT_EQ(stream.Tell(), 16u);
}

TEST(CodecByteStreams, ReadsPastTheEndYieldZerosAndStayInside) {
    DOdiStreamMemory stream(std::vector<uint8_t>{0x11, 0x22});
    // The bytes that exist fill the high end and the missing ones count as zero, so 11 22 becomes
    // 0x11220000.
    EXPECT_EQ(stream.GetU32(), 0x11220000u);
    // Only 256 positions remain from here to the top of the 32-bit range, fewer than a window
    // holds, so window arithmetic that wrapped would show up as stray data.
    stream.Seek(0xFFFFFF00);
    EXPECT_EQ(stream.GetU32(), 0u);
    stream.Seek(1);
    EXPECT_EQ(stream.GetU8(), 0x22);
}

TEST(CodecByteStreams, FullWindowIsHandedOverOnce) {
    CCountingOdiStream stream;
    for (uint32_t i = 0; i < DOdiStream::kWindowSize; ++i)
        stream.PutU8(i);
    // The put that fills the window hands it over by itself, without waiting for another put.
    // Asking for position and size afterwards must not hand over an empty window.
    ASSERT_EQ(stream.handOvers.size(), 1u);
    EXPECT_EQ(stream.handOvers[0], std::make_pair(0u, 4096u));
    EXPECT_EQ(stream.Tell(), 4096u);
    EXPECT_EQ(stream.GetSize(), 4096u);
    EXPECT_EQ(stream.handOvers.size(), 1u); // nothing pending
}

TEST(CodecByteStreams, SizeCommitsPendingBytes) {
    DOdiStreamMemory stream;
    stream.PutZeros(10);
    EXPECT_EQ(stream.GetSize(), 10u);
}

// Runs of bytes read and written in one call land as byte by byte, across windows and past the end.
TEST(CodecByteStreams, RunsOfBytesMatchSingleBytes) {
    std::vector<uint8_t> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 5);
    // The pieces end at 1, 4096, 8193, 8196, 9996 and 13996: exactly on a window border, just past
    // one, inside a window, and across the end of the 10000 source bytes.
    const uint32_t pieces[] = {1, 4095, 4097, 3, 1800, 4000};
    std::vector<uint8_t> expected = bytes;
    expected.resize(13996, 0); // the pieces run 3996 bytes past the end

    const DOdiStreamMemory source(bytes);
    DOdiStreamMemory written;
    std::vector<uint8_t> read;
    uint32_t done = 0;
    for (const uint32_t piece : pieces) {
        // The 0xEE filling would remain visible if a read past the end left the buffer untouched
        // instead of writing zeros.
        std::vector<uint8_t> run(piece, 0xEE);
        source.GetBytes(run.data(), piece);
        read.insert(read.end(), run.begin(), run.end());
        done += piece;
        EXPECT_EQ(source.Tell(), done);
        written.PutBytes(run.data(), piece);
        // One extra byte followed by a step back makes the next run start after a seek and
        // overwrite a byte already committed. After the last piece, the 0x77 below takes that
        // place.
        written.PutU8(0x5A);
        written.Seek(written.Tell() - 1);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(source.GetU8(), 0) << "still past the end";
    written.PutU8(0x77);
    expected.push_back(0x77);
    EXPECT_EQ(Bytes(written), expected);
}

TEST(CodecByteStreams, SeekInsideTheWindowKeepsItAndOutsideCommitsFirst) {
    std::vector<uint8_t> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    DOdiStreamMemory stream(bytes);
    stream.GetU8();
    // Position 4000 lies in the window loaded by the first read, 9000 lies beyond it, and 3
    // requires going back to the start.
    stream.Seek(4000);
    EXPECT_EQ(stream.GetU8(), bytes[4000]);
    stream.Seek(9000);
    EXPECT_EQ(stream.GetU8(), bytes[9000]);
    stream.Seek(3);
    EXPECT_EQ(stream.GetU8(), bytes[3]);

    CCountingOdiStream written;
    written.PutU32(0x01020304);
    // Even a seek within the bytes just written commits them: all four are handed over at offset
    // 0. The later put then replaces one byte and leaves its neighbours and the size alone.
    written.Seek(1);
    ASSERT_EQ(written.handOvers.size(), 1u);
    EXPECT_EQ(written.handOvers[0], std::make_pair(0u, 4u));
    written.PutU8(0xEE);
    EXPECT_EQ(Bytes(written), (std::vector<uint8_t>{1, 0xEE, 3, 4}));
}

TEST(CodecByteStreams, PutStreamAppendsAllAndKeepsTheSourcePosition) {
    DOdiStreamMemory source(std::vector<uint8_t>{1, 2, 3, 4, 5});
    source.Seek(2);
    // The source now stands at 3. PutStream must still copy from its beginning and then restore
    // that position.
    source.GetU8();
    DOdiStreamMemory target;
    target.PutU8(9);
    target.PutStream(source);
    EXPECT_EQ(Bytes(target), (std::vector<uint8_t>{9, 1, 2, 3, 4, 5}));
    EXPECT_EQ(source.Tell(), 3u);
    EXPECT_EQ(source.GetU8(), 4);
}

// A source of many windows lands behind a target whose window is partly filled, byte for byte.
TEST(CodecByteStreams, PutStreamOfManyWindowsBehindAPartWindow) {
    // The i / 251 term keeps windows distinct: i * 7 alone repeats every 256 bytes, so windows
    // copied in the wrong order would look the same.
    std::vector<uint8_t> bytes(3 * DOdiStream::kWindowSize + 123);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    // Filling by puts instead of the constructor leaves the last 123 bytes pending when the copy
    // begins.
    DOdiStreamMemory source;
    for (uint8_t byte : bytes)
        source.PutU8(byte);
    DOdiStreamMemory target;
    target.PutU24(0xABCDEF);
    target.PutStream(source);
    target.PutU8(0x11);
    std::vector<uint8_t> expected = {0xAB, 0xCD, 0xEF};
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    expected.push_back(0x11);
    EXPECT_EQ(Bytes(target), expected);
    EXPECT_EQ(source.Tell(), bytes.size()) << "the source's pending bytes are kept, and its position";
}

TEST(CodecByteStreams, MemoryReservesExactlyAndNeverShrinks) {
    DOdiStreamMemory stream;
    // A request below the initial 65536 bytes changes nothing, while a larger one is met exactly,
    // without rounding up or doubling.
    stream.Reserve(1000);
    EXPECT_EQ(stream.GetCapacity(), 65536u);
    stream.Reserve(100000);
    EXPECT_EQ(stream.GetCapacity(), 100000u);
    stream.PutZeros(100000);
    EXPECT_EQ(stream.GetSize(), 100000u);
    EXPECT_EQ(stream.GetCapacity(), 100000u);
}

TEST(CodecByteStreams, AMemoryStreamMadeForItsSizeHoldsExactlyThatMuch) {
    // Smaller and larger than the room a stream starts with otherwise.
    for (const uint32_t size : {1000u, 100000u}) {
        // The number sets the capacity, not the content, so the stream starts empty.
        DOdiStreamMemory stream(size);
        EXPECT_EQ(stream.GetSize(), 0u) << size;
        stream.PutZeros(size);
        EXPECT_EQ(stream.GetSize(), size);
        EXPECT_EQ(stream.GetCapacity(), size);
    }
}

TEST(CodecByteStreams, MemoryGrowsByDoublingAndKeepsItsContent) {
    DOdiStreamMemory stream;
    EXPECT_EQ(stream.GetCapacity(), 65536u);
    for (uint32_t i = 0; i < 65536; ++i)
        stream.PutU8(i % 251);
    EXPECT_EQ(stream.GetSize(), 65536u);
    EXPECT_EQ(stream.GetCapacity(), 65536u);
    // Filling the capacity exactly does not grow it; the first byte beyond doubles it to 131072.
    stream.PutU8(0x42);
    EXPECT_EQ(stream.GetSize(), 65537u);
    EXPECT_EQ(stream.GetCapacity(), 131072u);
    for (uint32_t i = 0; i < 65536; i += 997)
        ASSERT_EQ(stream.GetBuffer()[i], i % 251);
    EXPECT_EQ(stream.GetBuffer()[65536], 0x42);
}

TEST(CodecByteStreams, ViewReadsTheBytesOfAMemoryStream) {
    DOdiStreamMemory memory;
    memory.PutU32(0xCAFEBABE);
    // The four bytes have not been committed explicitly when the view is made, yet it must see
    // them all.
    Util::DOdiStreamRef view(memory);
    EXPECT_EQ(view.GetSize(), 4u);
    EXPECT_EQ(view.GetU32(), 0xCAFEBABEu);
    EXPECT_EQ(view.GetU8(), 0);
}
