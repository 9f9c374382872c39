#include "SectionFixtures.h"

#include "lib/codec/vz1/SectionBase.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;
using namespace CodecTest;

namespace {

void WriteSection(const SCodec& codec, const SSectionHeader& hdr, DOdiStreamMemory& stream,
                  uint32_t bodySize) {
    CScopedSectionWriter writer(codec, GetEncodeMetric(codec), hdr, stream);
    for (uint32_t i = 0; i < bodySize; ++i)
        stream.PutU8(0xB0 + (i & 0xF));
}

// A payload of the file header section and the given sections, each with a body of the given size.
std::vector<uint8_t> SectionsPayload(const SCodec& codec,
                                     const std::vector<std::pair<SSectionHeader, uint32_t>>& sections) {
    DOdiStreamMemory stream;
    WriteSection(codec, codec.m_format <= 2 ? kSecVeskSmp_f2 : kSecVeskSmp_f4_Beta, stream,
                 codec.m_format <= 2 ? 0 : 4);
    for (const auto& [hdr, size] : sections)
        WriteSection(codec, hdr, stream, size);
    return Bytes(stream);
}

} // namespace

TEST(SampleFileSections, WriterPadsAndPatchesTheSize) {
    const SCodec generation3 = Generation(3);
    DOdiStreamMemory stream;
    WriteSection(generation3, kSecCommon_f3, stream, 109);
    const auto bytes = Bytes(stream);
    ASSERT_EQ(bytes.size(), 124u);
    EXPECT_EQ(Slice(bytes, 0, 12), (std::vector<uint8_t>{0, 0x68, 0x64, 0x72, 0, 0, 0, 0x0A, 0, 0, 0, 0x70}));
    EXPECT_EQ(Slice(bytes, 121, 3), (std::vector<uint8_t>{0, 0, 0}));

    // Generation 1: 9-byte headers and 3-byte alignment.
    const SCodec generation1 = Generation(1);
    DOdiStreamMemory old;
    WriteSection(generation1, kSecVeskSmp_f1, old, 0);
    WriteSection(generation1, kSecCommon_f1, old, 18);
    const auto oldBytes = Bytes(old);
    ASSERT_EQ(oldBytes.size(), 36u);
    EXPECT_EQ(Slice(oldBytes, 0, 9), (std::vector<uint8_t>{0x56, 0x5A, 0x53, 0, 8, 0, 0, 0, 0}));
    EXPECT_EQ(Slice(oldBytes, 9, 9), (std::vector<uint8_t>{0x68, 0x64, 0x72, 0, 8, 0, 0, 0, 18}));

    // Bodies that end aligned get no padding; one byte past a multiple of 4 gets 3.
    for (auto [body, size] : {std::pair{8u, 8u}, std::pair{5u, 8u}, std::pair{0u, 0u}}) {
        DOdiStreamMemory padded;
        WriteSection(generation3, kSecMeta_f3, padded, body);
        EXPECT_EQ(padded.GetSize(), 12 + size);
        EXPECT_EQ(BigEndian(Bytes(padded), 8, 4), size);
    }
}

TEST(SampleFileSections, IteratorAndSeeks) {
    const SCodec codec = Generation(4);
    DOdiStreamMemory alone(SectionsPayload(codec, {}));
    CSectionIterator only(kFormat4, alone);
    EXPECT_EQ(only.GetTag(), kTagVSMP);
    EXPECT_EQ(only.Tell(), 12u);
    EXPECT_TRUE(only.IsAtEnd());
    EXPECT_FALSE(only.Next());
    for (unsigned (*seek)(CSectionIterator&) :
         {+[](CSectionIterator& it) { return CSectionBase::Seek(it, kSecMap_f46); },
          +[](CSectionIterator& it) { return CSectionBase::SeekVersion(it, kTagMap, 21); },
          +[](CSectionIterator& it) {
              return CSectionBase::SeekVersionRange(it, kTagMap, 12, 21, 0xFFFFFFFF);
          },
          +[](CSectionIterator& it) { return CSectionBase::Seek(it, kSecVeskSmp_f4_Beta); }}) {
        CSectionIterator it(kFormat4, alone);
        EXPECT_EQ(seek(it), kSecAbsent);
    }

    // Only the first section with a tag is tested.
    DOdiStreamMemory stream(
        SectionsPayload(codec, {{kSecCommon_f4, 109}, {kSecMap_f3_Beta9, 20}, {kSecMap_f32, 30}}));
    {
        CSectionIterator it(kFormat4, stream);
        EXPECT_EQ(CSectionBase::SeekVersionRange(it, kTagMap, 12, 21, SSectionHeader::kAnySize),
                  kSecVersionNotAccepted);
    }
    {
        CSectionIterator it(kFormat4, stream);
        uint32_t version = 0;
        EXPECT_EQ(CSectionBase::SeekVersionRange(it, kTagMap, 11, 21, SSectionHeader::kAnySize, version),
                  kSecRead);
        EXPECT_EQ(version, 11u);
        EXPECT_EQ(it.Tell(), 16u + 124u + 12u);
        EXPECT_TRUE(it.Next());
        EXPECT_EQ(it.GetVersion(), 14u);
        EXPECT_TRUE(it.IsAtEnd());
    }
    {
        CSectionIterator it(kFormat4, stream);
        EXPECT_EQ(CSectionBase::Seek(it, SSectionHeader(kTagCommon, 11, 112)), kSecRead);
    }
    {
        CSectionIterator it(kFormat4, stream);
        EXPECT_EQ(CSectionBase::Seek(it, SSectionHeader(kTagCommon, 11, 110)), kSecSizeDiffers);
    }
}

TEST(SampleFileSections, SizesBeyondThePayloadEndTheWalk) {
    const SCodec codec = Generation(3);
    auto bytes = SectionsPayload(codec, {{kSecCommon_f3, 109}, {kSecMap_f3, 20}});
    bytes[16 + 124 + 8] = 0xFF; // map size 0xFF000014
    DOdiStreamMemory damaged(bytes);
    {
        CSectionIterator it(kFormat3, damaged);
        EXPECT_EQ(CSectionBase::SeekVersion(it, kTagMap, 12), kSecSizeDiffers);
        EXPECT_FALSE(it.Next());
    }
    bytes[16 + 8] = 0xFF; // the common section now claims more than the payload: nothing follows it
    DOdiStreamMemory worse(bytes);
    CSectionIterator it(kFormat3, worse);
    EXPECT_EQ(CSectionBase::SeekVersion(it, kTagMap, 12), kSecAbsent);
}

TEST(SampleFileSections, OldFirstGenerationMapSizeIsRepaired) {
    const SCodec codec = Generation(1);
    DOdiStreamMemory stream;
    WriteSection(codec, kSecVeskSmp_f1, stream, 0);
    {
        // A version 8 map of 5 strokes whose size counts 3 bytes too many for each (861 for 846).
        CScopedSectionWriter writer(codec, kFreescale, kSecMap_f1, stream);
        stream.PutZeros(783);
        stream.PutU24(5);
        stream.PutZeros(5 * 12);
    }
    WriteSection(codec, kSecPreset_f1, stream, 9);
    auto bytes = Bytes(stream);
    ASSERT_EQ(BigEndian(bytes, 9 + 5, 4), 846u);
    bytes[9 + 4] = 8; // version 8
    bytes[9 + 8] = 861 & 0xFF;
    bytes[9 + 7] = 861 >> 8;
    DOdiStreamMemory old(bytes);
    CSectionIterator it(kFormat1, old);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetSize(), 846u);
    EXPECT_EQ(it.Tell(), 18u);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetTag(), kTagPreset);

    // A stroke count too large for the size is left alone.
    bytes[9 + 9 + 783] = 0xFF;
    DOdiStreamMemory odd(bytes);
    CSectionIterator walk(kFormat1, odd);
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.GetSize(), 861u);
}

TEST(SampleFileSections, ReaderBytesLeftExtensionAndAlignment) {
    DOdiStreamMemory stream(std::vector<uint8_t>{0, 0, 0, 1, 0xAA, 0, 0, 0, 0});
    stream.GetU8();
    {
        CScopedSectionReader reader(kSharc, stream, 4);
        EXPECT_EQ(reader.BytesLeft(), 4u);
        EXPECT_EQ(reader.ReadExtensionVersion(), 0u);
        EXPECT_EQ(stream.Tell(), 1u);
        stream.GetU8();
    }
    EXPECT_EQ(stream.Tell(), 4u);
    stream.Seek(0);
    CScopedSectionReader reader(kSharc, stream, 5);
    EXPECT_EQ(reader.ReadExtensionVersion(), 1u);
    EXPECT_EQ(reader.BytesLeft(), 1u);
    stream.Seek(100);
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_TRUE(IsDecodeMetaDataEnabled(Generation(3)));
    EXPECT_FALSE(IsDecodeMetaDataEnabled(Generation(2)));
}
