/*
 * Tests the TBIN writer and reader against each other and against files assembled byte by byte.
 * Version 1 has a 44-byte header holding a CRC-32X of the payload; version 0 has a 24-byte header
 * and a two-byte CRC-16 footer over everything before it. The reader fills a CMetaData while
 * opening and, for version 0, can stay registered there as the hook that computes the payload
 * checksum on request. Files are compared only after Close, when header, payload and checksum are
 * complete.
 */
#include "lib/foundation/CRC.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Quarn::FileStream;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

const std::string kPayload = "The quick brown fox jumps over the lazy dog";

uint32_t Crc32x(const std::string& bytes) {
    return Dufa::CRC::CCRC32X(bytes.data(), static_cast<unsigned>(bytes.size())).Get();
}

uint32_t LE32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Starts with the highest byte, so 9C 01 00 00 gives 412. The cast stops a negative char from
    // spreading ones over the bytes already gathered.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

std::string ReadAll(Quarn::Stream::IInput& in) {
    // Asks for 16 bytes more than the payload, so a reader that ran on into the footer would
    // return too much. From a later position it returns just the rest.
    std::string out(static_cast<size_t>(in.GetSize()) + 16, '\0');
    out.resize(in.Read(out.data(), out.size()));
    return out;
}

// Entry, checksum and size are left unknown; the unknown checksum makes the writer calculate it
// from the payload.
CMetaData SampleMeta() {
    return CMetaData(3, 0xFFFFFFFF, "ignored", 0xFFFFFFFF, 0xFFFFFFFF, CFileType::s_kVSMP,
                     wxDateTime(1, wxDateTime::Jun, 2021, 8, 0, 0), 412, 0x90002);
}

// Writes in two pieces, 10 and 33 bytes, so that the checksum has to carry over between calls. A
// failed ASSERT leaves only this helper, not the calling test.
void WritePayload(const wxString& path, const CMetaData& meta, DODIFileOutputStream::EVersion version) {
    DODIFileOutputStream out(path, meta, version);
    ASSERT_TRUE(out.IsOk());
    ASSERT_EQ(out.Write(kPayload.data(), 10), 10u);
    ASSERT_EQ(out.Write(kPayload.data() + 10, kPayload.size() - 10), kPayload.size() - 10);
    EXPECT_EQ(out.GetPos(), static_cast<long long>(kPayload.size()));
    ASSERT_TRUE(out.Close());
}

} // namespace

TEST(TBIN, Version1WriterStoresHeaderAndPayloadChecksum) {
    CScratchDir dir;
    const CMetaData meta = SampleMeta();
    WritePayload(dir / "Piano.vsmp4", meta, DODIFileOutputStream::EVersion_1);

    const std::string bytes = ReadFileBytes(dir / "Piano.vsmp4");
    ASSERT_EQ(bytes.size(), 44 + kPayload.size());
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(bytes.substr(0, 12), std::string("TBIN\x01\0\0\0vsmp", 12));
    // Bank 3 is stored with the low byte first, and the unknown entry 0xFFFFFFFF is cut to 16
    // bits, FF FF.
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x03\x00\xFF\xFF", 4));
    EXPECT_EQ(LE32(bytes, 16), 0x90002u);
    EXPECT_EQ(LE32(bytes, 20), 412u);
    EXPECT_EQ(LE32(bytes, 24), Crc32x(kPayload));
    EXPECT_EQ(bytes.substr(28, 16), std::string(16, '\0'));
    EXPECT_EQ(bytes.substr(44), kPayload);
    // The date has no field in the header: it is kept as the file's modification time.
    EXPECT_EQ(Quarn::FileSystem::Fix_GetModificationTime(dir / "Piano.vsmp4"), meta.GetDate());
}

TEST(TBIN, Version1ReaderTakesTheChecksumFromTheHeader) {
    CScratchDir dir;
    ContainerFixtures::STBIN tbin;
    tbin.bank = 0xFFFF;
    tbin.entry = 0xFFFF;
    tbin.payload = kPayload;
    WriteFileBytes(dir / "Strings.vsmp3", ContainerFixtures::MakeTBIN(tbin));

    for (EVerify verify : {EVerify_Open, EVerify_Deferred}) {
        CMetaData meta;
        DODIFileInputStream in(dir / "Strings.vsmp3", meta, verify);
        ASSERT_EQ(in.GetResult(), EResult_Success);
        EXPECT_TRUE(in.IsOk());
        EXPECT_EQ(meta.GetName(), "Strings");
        // The same stored FFFF is read in two ways: the bank as unsigned 65535, the entry as
        // signed -1.
        EXPECT_EQ(meta.GetBank(), 65535u);
        EXPECT_EQ(meta.GetEntry(), 0xFFFFFFFFu); // -1: unknown
        EXPECT_EQ(meta.GetCategory(), 3u);
        EXPECT_EQ(meta.GetVersion(), 4u);
        EXPECT_EQ(meta.GetFileType(), CFileType::s_kVSMP);
        EXPECT_EQ(meta.GetSize(), kPayload.size());
        EXPECT_TRUE(meta.GetDate().IsValid());
        EXPECT_EQ(meta.GetCRC(), Crc32x(kPayload));
        EXPECT_EQ(in.GetSize(), static_cast<long long>(kPayload.size()));
        EXPECT_EQ(in.GetPos(), 0);
        EXPECT_EQ(ReadAll(in), kPayload);
        EXPECT_EQ(in.SetPos(static_cast<long long>(kPayload.size())), -1); // the end itself is refused
        EXPECT_EQ(in.SetPos(-1), -1);
        // SetPos returns the offset in the file, 44 + 4 = 48, whereas GetPos counts from the start
        // of the payload.
        EXPECT_EQ(in.SetPos(4), 48);
        char four[4];
        EXPECT_EQ(in.Read(four, 4), 4u);
        EXPECT_EQ(std::string(four, 4), kPayload.substr(4, 4));
    }
}

TEST(TBIN, Version0FooterGuardsHeaderAndPayload) {
    CScratchDir dir;
    CMetaData written = SampleMeta();
    written.SetDate(wxDateTime()); // no date: the file keeps the time of writing
    WritePayload(dir / "old.vsmp", written, DODIFileOutputStream::EVersion_0);

    const std::string bytes = ReadFileBytes(dir / "old.vsmp");
    // 24 bytes of header, 43 of payload and 2 of footer make 69.
    ASSERT_EQ(bytes.size(), 26 + kPayload.size());
    EXPECT_EQ(LE32(bytes, 4), 0u);
    EXPECT_EQ(bytes.substr(24, kPayload.size()), kPayload);
    const uint16_t footer = static_cast<uint16_t>(static_cast<uint8_t>(bytes[bytes.size() - 2]) |
                                                  static_cast<uint8_t>(bytes[bytes.size() - 1]) << 8);
    // The footer covers all bytes before it, header included, but not itself.
    EXPECT_EQ(footer, Dufa::CRC::CCRC16(bytes.data(), static_cast<unsigned>(bytes.size() - 2)).Get());
    const auto age =
        std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(dir / "old.vsmp");
    // An hour is a generous limit that still tells the time of writing from the 2021 date in the
    // sample.
    EXPECT_LT(age, std::chrono::hours(1));

    CMetaData meta;
    DODIFileInputStream in(dir / "old.vsmp", meta, EVerify_Open);
    ASSERT_EQ(in.GetResult(), EResult_Success);
    // The checksum is that of the payload alone, not of header or footer.
    EXPECT_EQ(meta.GetCRC(), Crc32x(kPayload));
    EXPECT_EQ(ReadAll(in), kPayload); // the footer is never part of the payload
}

TEST(TBIN, Version0ChecksumIsComputedOnRequestAndOnlyWhileTheReaderLives) {
    CScratchDir dir;
    ContainerFixtures::STBIN tbin;
    tbin.headerVersion = 0;
    tbin.payload = kPayload;
    WriteFileBytes(dir / "a.vsmp", ContainerFixtures::MakeTBIN(tbin));

    // Declared outside the block because it is examined after the reader has gone, and because the
    // reader's end changes its hook.
    CMetaData meta;
    {
        DODIFileInputStream in(dir / "a.vsmp", meta, EVerify_Deferred);
        ASSERT_EQ(in.GetResult(), EResult_Success);
        EXPECT_EQ(meta.GetLazyCRC(), &in);
        char first[3];
        // Moves the position off the start, so that the check after the checksum pass means
        // something.
        in.Read(first, 3);
        EXPECT_EQ(meta.GetCRC(), Crc32x(kPayload));
        EXPECT_EQ(in.GetPos(), 3); // the checksum pass keeps the reading position
        unsigned int again = 0;
        EXPECT_EQ(in.LazyCRC_GetCRC(&again), EResult_Success);
        EXPECT_EQ(again, Crc32x(kPayload));
    }
    // The destroyed reader has withdrawn itself; otherwise the record would hold a dangling
    // pointer.
    EXPECT_EQ(meta.GetLazyCRC(), &s_defaultHook);

    CMetaData later;
    { DODIFileInputStream in(dir / "a.vsmp", later, EVerify_Deferred); }
    // Nobody asked while this reader lived, so the checksum was never calculated and remains
    // unknown.
    EXPECT_EQ(later.GetCRC(), 0xFFFFFFFFu);
}

TEST(TBIN, DamagedPayloadFailsTheChecksum) {
    CScratchDir dir;
    for (uint32_t headerVersion : {0u, 1u}) {
        ContainerFixtures::STBIN tbin;
        tbin.headerVersion = headerVersion;
        tbin.payload = kPayload;
        std::string bytes = ContainerFixtures::MakeTBIN(tbin);
        // Flips a bit in the sixth payload byte, behind a header of 44 or 24 bytes, so only the
        // checksum can reveal the damage.
        bytes[(headerVersion ? 44 : 24) + 5] ^= 0x01;
        WriteFileBytes(dir / "bad.vsmp", bytes);

        CMetaData strict;
        EXPECT_EQ(DODIFileInputStream(dir / "bad.vsmp", strict, EVerify_Open).GetResult(), EResult_Checksum);
        if (headerVersion == 0) { // the sum of a damaged payload is never kept as the file's checksum
            EXPECT_EQ(strict.GetCRC(), 0xFFFFFFFFu);
        }

        CMetaData lenient;
        DODIFileInputStream in(dir / "bad.vsmp", lenient, EVerify_Deferred);
        // With deferred verification opening succeeds, and the damage comes to light only when
        // VerifyCRC or the hook goes through the payload.
        EXPECT_EQ(in.GetResult(), EResult_Success);
        EXPECT_FALSE(in.VerifyCRC());
        if (headerVersion == 0) {
            EXPECT_EQ(lenient.GetCRC(), 0xFFFFFFFFu);
            unsigned int crc = 0;
            EXPECT_EQ(in.LazyCRC_GetCRC(&crc), EResult_Checksum);
            // Even on failure the output is set: the initial 0 is replaced by the unknown value.
            EXPECT_EQ(crc, 0xFFFFFFFFu);
        }
    }
}

TEST(TBIN, BrokenHeadersAreRefused) {
    CScratchDir dir;
    ContainerFixtures::STBIN v0;
    v0.headerVersion = 0;
    v0.payload = "";
    // 24 bytes of header and 2 of footer with nothing between them: the smallest file that is
    // accepted.
    const std::string empty0 = ContainerFixtures::MakeTBIN(v0); // 26 bytes
    ContainerFixtures::STBIN v2;
    v2.headerVersion = 2;
    // Lengthened to 30 bytes so that the size check passes and the tag is what gets refused.
    std::string wrongMagic = empty0 + "xxxx";
    wrongMagic[0] = 'X';

    struct SCase {
        const char* name;
        std::string bytes;
        EResult expected;
    } const cases[] = {
        {"25 bytes", std::string("TBIN") + std::string(21, '\0'), EResult_TooSmall},
        {"empty", "", EResult_TooSmall},
        {"version 1 of 40 bytes", ContainerFixtures::MakeTBIN(ContainerFixtures::STBIN{}).substr(0, 40),
         EResult_TooSmall},
        {"wrong magic", wrongMagic, EResult_Tag},
        {"header version 2", ContainerFixtures::MakeTBIN(v2), EResult_Version},
        {"empty payload", empty0, EResult_Success},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / "f.vsmp", c.bytes);
        CMetaData meta;
        DODIFileInputStream in(dir / "f.vsmp", meta, EVerify_Open);
        EXPECT_EQ(in.GetResult(), c.expected) << c.name;
        if (c.expected == EResult_Success) {
            EXPECT_EQ(in.GetSize(), 0);
            char byte;
            // An empty payload opens normally and is at its end at once; the footer behind it must
            // not be handed out as data.
            EXPECT_EQ(in.Read(&byte, 1), 0u);
            EXPECT_EQ(in.LastRead(), 0u);
        }
    }
    CMetaData meta;
    EXPECT_EQ(DODIFileInputStream(dir / "missing", meta, EVerify_Open).GetResult(), EResult_File);
}

TEST(TBIN, NewerHeaderVersionsAreStillTBINToTheFactory) {
    CScratchDir dir;
    ContainerFixtures::STBIN v2;
    v2.headerVersion = 2;
    WriteFileBytes(dir / "new.vsmp", ContainerFixtures::MakeTBIN(v2));
    CMetaData meta;
    // The factory hands over a stream even with a failed result, so the caller must take ownership
    // whatever it returns.
    CVeskFileInputStreamBase* raw = nullptr;
    EXPECT_EQ(
        CVeskFileInput(dir / "new.vsmp").CreateStream(&raw, meta, IConvert::GetDefault(), EVerify_Deferred),
        EResult_Version);
    std::unique_ptr<CVeskFileInputStreamBase> stream(raw);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetStreamType(), EStreamType_TBIN);
}

TEST(TBIN, KnownChecksumIsWrittenAsGiven) {
    CScratchDir dir;
    CMetaData meta = SampleMeta();
    // A checksum already known to the record is stored without being compared with the payload, so
    // whoever sets it answers for its being right.
    meta.SetCRC(0x12345678);
    WritePayload(dir / "x.vsmp4", meta, DODIFileOutputStream::EVersion_1);
    EXPECT_EQ(LE32(ReadFileBytes(dir / "x.vsmp4"), 24), 0x12345678u);
}

TEST(TBIN, WriterPositionsAreThoseOfThePayload) {
    CScratchDir dir;
    const CMetaData meta = SampleMeta();
    DODIFileOutputStream out(dir / "p.vsmp4", meta, DODIFileOutputStream::EVersion_1);
    out.Write("abcdef", 6);
    // The writer returns the position within the payload, 2, unlike the reader, which returns the
    // file offset.
    EXPECT_EQ(out.SetPos(2), 2);
    out.Write("XY", 2);
    EXPECT_EQ(out.GetPos(), 4);
    // The size does include the header, and overwriting two bytes in the middle has not increased
    // it.
    EXPECT_EQ(out.GetSize(), 44 + 6);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFileBytes(dir / "p.vsmp4").substr(44), "abXYef");
    EXPECT_TRUE(out.Close()); // closing again changes nothing
}

TEST(TBIN, WriterInAMissingFolderFails) {
    CScratchDir dir;
    const CMetaData meta = SampleMeta();
    DODIFileOutputStream out(dir / "no/such/folder/x.vsmp4", meta, DODIFileOutputStream::EVersion_1);
    EXPECT_FALSE(out.IsOk());
    // The constructor reports failure through its result; later writes then take 0 bytes and Close
    // returns false.
    EXPECT_EQ(out.GetResult(), EResult_File);
    EXPECT_EQ(out.Write("abc", 3), 0u);
    EXPECT_FALSE(out.Close());
}

TEST(TBIN, ReaderClosedAndOpenedAgainResumesWhereItWas) {
    CScratchDir dir;
    ContainerFixtures::STBIN tbin;
    tbin.payload = kPayload;
    WriteFileBytes(dir / "r.vsmp", ContainerFixtures::MakeTBIN(tbin));
    CMetaData meta;
    DODIFileInputStream in(dir / "r.vsmp", meta, EVerify_Deferred);
    char head[4];
    in.Read(head, 4);
    EXPECT_EQ(in.Close(), EResult_Success);
    EXPECT_FALSE(in.IsOpen());
    EXPECT_EQ(in.Close(), EResult_Success);
    // A closed reader delivers nothing, and the attempt must not move the remembered position,
    // which is still 4 after reopening.
    EXPECT_EQ(in.Read(head, 4), 0u);
    EXPECT_EQ(in.Open(), EResult_Success);
    EXPECT_EQ(in.GetPos(), 4);
    EXPECT_EQ(ReadAll(in), kPayload.substr(4));

    // Removed while the reader has it open, so Close still succeeds and only the next Open fails.
    // The code then is EResult_StreamOpen, not the EResult_File that the constructor gives for a
    // missing file.
    std::filesystem::remove(dir / "r.vsmp");
    EXPECT_EQ(in.Close(), EResult_Success);
    EXPECT_EQ(in.Open(), EResult_StreamOpen);
}
