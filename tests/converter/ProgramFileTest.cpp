// Loading and saving program files: the codes of the archive, the checksums of both
// header forms, and files that are not programs of the layout.
#include "converter/archive_base.h"

#include "lib/foundation/CRC.h"
#include "tests/converter/ToyLayout.h"
#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace {

using ConverterTest::Field;
using ConverterTest::SToyLayout;
using file_header::makeTag;
using file_header::SBINHeader;
using TestSupport::CProgramBuilder;
using TestSupport::CScratchDir;

// Twelve data bytes: the version, one buffer of seven bytes behind its size byte.
const SToyLayout kToy{{{
                          {0, Field(40, 8, 0, 0, 0, 255, 17)},
                          {1, Field(48, 16, 1, 0, -30000, 30000, -2)},
                          {2, Field(64, 32, 0, 0, 0, 0, 0)},
                      }},
                      {"Only"},
                      {"First", "Second", "XXX_Reserved"},
                      makeTag("toyp")};

// Serialises through the converter's own header writer, so the files built here follow its field
// order and its choice of short or long form.
std::string headerBytes(const SBINHeader& header) {
    wxMemoryOutputStream out;
    EXPECT_TRUE(file_header::writeHeader(out, header));
    // The string gets its full size first, because CopyTo writes into existing storage.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string asText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A program file as another program would write it: the long form with the CRC-32 of
// the data, or the short form followed by the CRC-16 of everything before it.
std::string programFile(SBINHeader header, const std::string& data) {
    if (header.m_formatVersion != 0) {
        // The CRC-32 covers the data alone, so it can be filled in before the header is
        // serialised, and a change to another header field does not invalidate it.
        header.m_binCRC = Dufa::CRC::CCRC32X(data.data(), static_cast<unsigned int>(data.size())).Get();
        return headerBytes(header) + data;
    }
    std::string file = headerBytes(header) + data;
    const uint16_t crc = Dufa::CRC::CCRC16(file.data(), static_cast<unsigned int>(file.size())).Get();
    // The CRC-16 goes behind the data, low byte first: 0xAAAD is written as AD AA. Unlike the long
    // form, it also covers the header.
    return file + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8);
}

const SBINHeader kToyHeader{1, makeTag("toyp"), 2, 3, 0x10, 101};
// Big-endian data: four version bytes hold 101 (0x65), 07 is the buffer size, 2A at bit 40 is
// First = 42, FF F6 at bit 48 is Second = -10, and four zero bytes fill the rest. The explicit
// length of 12 is needed because the text starts with a zero byte.
const std::string kToyData("\0\0\0\x65\x07\x2A\xFF\xF6\0\0\0\0", 12);

TEST(ProgramFile, MissingFileChangesNothing) {
    CScratchDir dir;
    CArchive archive(kToy.Config());
    // Moves the archive away from its initial state, so that a failed load which reset the data
    // would be noticed.
    archive.SetValue(0, 0, 99);
    const CArchive before = archive;
    EXPECT_EQ(archive.LoadFile(dir / "missing.toyp"), CArchive::ELoad_CannotOpen);
    EXPECT_EQ(archive.GetData(), before.GetData());
    EXPECT_EQ(archive.GetBINHeader(), before.GetBINHeader());
}

TEST(ProgramFile, LongFormLoadsWithItsChecksum) {
    CScratchDir dir;
    TestSupport::WriteFileBytes(dir / "a.toyp", programFile(kToyHeader, kToyData));
    CArchive archive(kToy.Config());
    ASSERT_EQ(archive.LoadFile(dir / "a.toyp"), CArchive::ELoad_Ok);
    // In the long form the archive holds exactly the bytes behind the header.
    EXPECT_EQ(asText(archive.GetData()), kToyData);
    EXPECT_EQ(archive.GetBINHeader().m_bank, 2);
    EXPECT_EQ(archive.GetValue(0, 0), 42);
    EXPECT_EQ(archive.GetValue(0, 1), -10);
    EXPECT_TRUE(archive.ValidateCRC());
}

// A corrupted result does not mean an untouched archive: the header and data of the file have
// replaced what was there. A caller must go by the return code.
TEST(ProgramFile, WrongChecksumStillLoadsHeaderAndData) {
    CScratchDir dir;
    std::string file = programFile(kToyHeader, kToyData);
    // Bytes 24 to 27 hold the stored CRC-32, low byte first. Flipping a bit there spoils the
    // checksum and leaves the data as it was.
    file[24] ^= 0x01;
    TestSupport::WriteFileBytes(dir / "a.toyp", file);
    CArchive archive(kToy.Config());
    EXPECT_EQ(archive.LoadFile(dir / "a.toyp"), CArchive::ELoad_Corrupted);
    EXPECT_EQ(asText(archive.GetData()), kToyData);
    EXPECT_EQ(archive.GetBINHeader().m_bank, 2);
    EXPECT_FALSE(archive.ValidateCRC());
}

TEST(ProgramFile, ShortFormKeepsItsChecksumBytesAndIsNotSaved) {
    CScratchDir dir;
    SBINHeader shortHeader = kToyHeader;
    shortHeader.m_formatVersion = 0;
    const std::string file = programFile(shortHeader, kToyData);
    TestSupport::WriteFileBytes(dir / "old.toyp", file);
    CArchive archive(kToy.Config());
    ASSERT_EQ(archive.LoadFile(dir / "old.toyp"), CArchive::ELoad_Ok);
    // The two checksum bytes stay at the end of the loaded data, which makes 12 + 2 = 14 bytes.
    EXPECT_EQ(asText(archive.GetData()), kToyData + file.substr(file.size() - 2));
    EXPECT_EQ(archive.GetBINHeader().m_binCRC, static_cast<uint8_t>(file[file.size() - 2]) +
                                                   256u * static_cast<uint8_t>(file[file.size() - 1]));

    // Saving is refused while the header has format version 0, and the refusal must not leave an
    // empty file behind.
    EXPECT_FALSE(archive.SaveFile(dir / "new.toyp"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "new.toyp"));
    archive.UpdateCRC();
    EXPECT_TRUE(archive.ValidateCRC());

    SBINHeader longHeader = archive.GetBINHeader();
    // Raising the format version is what makes the archive savable. The header is copied, changed
    // and set back as a whole.
    longHeader.m_formatVersion = 1;
    archive.SetBINHeader(&longHeader);
    ASSERT_TRUE(archive.SaveFile(dir / "new.toyp"));
    const std::string saved = TestSupport::ReadFileBytes(dir / "new.toyp");
    // The leftover checksum bytes of the short form are saved as data, giving 44 + 12 + 2 = 58
    // bytes.
    ASSERT_EQ(saved.size(), 44 + kToyData.size() + 2);
    EXPECT_EQ(saved.substr(0, 12), std::string("TBIN\x01\0\0\0toyp", 12));
}

TEST(ProgramFile, SavedProgramLoadsBackTheSame) {
    CScratchDir dir;
    CProgramBuilder builder(kToy.Config());
    // -29999 lies one above the lower limit of Second and checks the far end of a signed 16-bit
    // value.
    builder.Set("Only", "First", 200).Set("Only", "Second", -29999).SetPlace(5, 19, 0x2A);
    const std::string saved = builder.Bytes(dir / "p.toyp");
    ASSERT_EQ(saved.size(), 44u + 12u);
    // Header fields are little-endian, unlike the data: 5 and 19 as two bytes each, then 0x2A and
    // the version 101 (0x65) as four bytes each.
    EXPECT_EQ(saved.substr(12, 12), std::string("\x05\0\x13\0\x2A\0\0\0\x65\0\0\0", 12));
    CArchive loaded(kToy.Config());
    ASSERT_EQ(loaded.LoadFile(dir / "p.toyp"), CArchive::ELoad_Ok);
    EXPECT_EQ(loaded.GetBINHeader(), builder.Archive().GetBINHeader());
    EXPECT_EQ(loaded.GetData(), builder.Archive().GetData());
    EXPECT_EQ(loaded.GetValue(0, 1), -29999);
}

TEST(ProgramFile, CRCOfAllOnesIsStoredAsZero) {
    CScratchDir dir;
    // A single 32-bit parameter at bit 0 makes the layout exactly four bytes long, so the data
    // below is neither too short nor too long for it.
    const SToyLayout fourBytes{{{{0, Field(0, 32, 0, 0, 0, 0, 0)}}}, {"A"}, {"P"}, makeTag("toyp")};
    CArchive archive(fourBytes.Config());
    archive.GetData().assign(4, 0xFF); // whose standard CRC-32 is 0xFFFFFFFF
    ASSERT_TRUE(archive.SaveFile(dir / "ones.toyp"));
    EXPECT_EQ(archive.GetBINHeader().m_binCRC, 0u);
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "ones.toyp").substr(24, 4), std::string(4, '\0'));
    CArchive loaded(fourBytes.Config());
    // Loading has to apply the same replacement when it compares: the stored 0 must match data
    // whose plain checksum is all ones.
    EXPECT_EQ(loaded.LoadFile(dir / "ones.toyp"), CArchive::ELoad_Ok);
}

// Nine data bytes "123456789", the check string of both checksums, behind each header form.
TEST(ProgramFile, ChecksumsOfBothForms) {
    CScratchDir dir;
    // The two parameters take 32 + 40 = 72 bits, which is the nine bytes of the check string; with
    // a longer layout the files would be refused as too short.
    const SToyLayout nineBytes{{{{0, Field(0, 32, 0, 0, 0, 0, 0)}, {1, Field(32, 40, 0, 0, 0, 0, 0)}}},
                               {"A"},
                               {"P", "XXX_Reserved"},
                               makeTag("toyp")};
    CArchive archive(nineBytes.Config());
    const std::string check = "123456789";
    archive.GetData().assign(check.begin(), check.end());
    ASSERT_TRUE(archive.SaveFile(dir / "long.toyp"));
    EXPECT_EQ(archive.GetBINHeader().m_binCRC, 0xCBF43926u);
    const std::string saved = TestSupport::ReadFileBytes(dir / "long.toyp");
    // 0xCBF43926 stored low byte first.
    EXPECT_EQ(saved.substr(24, 4), "\x26\x39\xF4\xCB");
    EXPECT_EQ(saved.substr(44), check);

    // The short header is written out by hand and ends after 24 bytes, where the long form would
    // go on with its CRC-32.
    const std::string shortForm =
        std::string("TBIN\0\0\0\0toyp\0\0\0\0\xFF\xFF\xFF\xFF\x65\0\0\0", 24) + check;
    TestSupport::WriteFileBytes(dir / "short.toyp", shortForm + "\xAD\xAA");
    CArchive loaded(nineBytes.Config());
    ASSERT_EQ(loaded.LoadFile(dir / "short.toyp"), CArchive::ELoad_Ok);
    EXPECT_EQ(loaded.GetBINHeader().m_binCRC, 0xAAADu);
    // The same two checksum bytes swapped must fail, which pins the byte order and not just the
    // value.
    TestSupport::WriteFileBytes(dir / "short.toyp", shortForm + "\xAA\xAD");
    EXPECT_EQ(loaded.LoadFile(dir / "short.toyp"), CArchive::ELoad_Corrupted);
}

TEST(ProgramFile, SaveReplacesAFileOnlyWhenItCanBeWritten) {
    CScratchDir dir;
    CArchive archive(kToy.Config());
    TestSupport::WriteFileBytes(dir / "p.toyp", "older program");
    ASSERT_TRUE(archive.SaveFile(dir / "p.toyp"));
    // 44 + 12 = 56 bytes, with nothing left of the earlier content.
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "p.toyp").size(), 56u);
    // Saving does not create folders; a missing one makes it fail.
    EXPECT_FALSE(archive.SaveFile(dir / "no-such-folder/p.toyp"));
}

// One refused file with the text that names it in a failure message.
struct SNotAProgram {
    const char* what;
    std::string file;
};

// Files that are not programs of the layout are refused as corrupted, even where the
// checksum matches, and an archive that holds one reads and writes nothing beyond its data.
TEST(ProgramFile, RefusesFilesThatAreNotProgramsOfTheLayout) {
    SBINHeader otherTag = kToyHeader;
    // In the long form the checksum covers only the data, so it still matches with this tag; the
    // refusal has to come from the header check. The same holds for the other two header variants.
    otherTag.m_binTag = makeTag("vk4p");
    SBINHeader otherMagic = kToyHeader;
    otherMagic.m_formatTag = makeTag("TVSP");
    SBINHeader newerFormat = kToyHeader;
    newerFormat.m_formatVersion = 2;
    const SNotAProgram cases[] = {
        {"empty data", programFile(kToyHeader, "")},
        {"data short of the layout", programFile(kToyHeader, kToyData.substr(0, 11))},
        {"short form without data", programFile(SBINHeader(0, makeTag("toyp"), 0, 0, 0, 0), "")},
        {"short form short of the layout",
         programFile(SBINHeader(0, makeTag("toyp"), 0, 0, 0, 0), kToyData.substr(0, 11))},
        {"another program tag", programFile(otherTag, kToyData)},
        {"another container", programFile(otherMagic, kToyData)},
        {"a newer format version", programFile(newerFormat, kToyData)},
        {"no header", "TBIN"},
        {"empty file", ""},
    };
    CScratchDir dir;
    for (const SNotAProgram& c : cases) {
        TestSupport::WriteFileBytes(dir / "p.toyp", c.file);
        CArchive archive(kToy.Config());
        EXPECT_EQ(archive.LoadFile(dir / "p.toyp"), CArchive::ELoad_Corrupted) << c.what;
        const size_t size = archive.GetData().size();
        for (int param = 0; param < 3; ++param) {
            const SParamInfo& info = archive.GetBuffer(0).GetParamInfo(param);
            // Skips parameters that fit into the data held. With 11 bytes, or 88 bits, First ends
            // at 48 and Second at 64 and both are skipped, while XXX_Reserved ends at 96 and is
            // tried.
            if (static_cast<size_t>(info.m_bitPos + info.m_bitWidth) <= size * 8)
                continue;
            // Reading past the data throws an int, whereas writing past it reports false. Callers
            // have to handle the two differently.
            EXPECT_THROW(archive.GetValue(0, param), int) << c.what;
            EXPECT_FALSE(archive.SetValue(0, param, 0)) << c.what;
        }
        // A refused write must not enlarge the data to make room.
        EXPECT_EQ(archive.GetData().size(), size) << c.what;
    }
}

TEST(ProgramFile, LayoutMayAcceptFurtherTags) {
    CScratchDir dir;
    SArchiveConfig config = kToy.Config();
    config.m_otherTags = {makeTag("toyq")};
    SBINHeader header = kToyHeader;
    header.m_binTag = makeTag("toyq");
    TestSupport::WriteFileBytes(dir / "p.toyp", programFile(header, kToyData));
    CArchive archive(config);
    EXPECT_EQ(archive.LoadFile(dir / "p.toyp"), CArchive::ELoad_Ok);
    // The same file against the plain layout, to show that the additional tag is what lets it in.
    CArchive strict(kToy.Config());
    EXPECT_EQ(strict.LoadFile(dir / "p.toyp"), CArchive::ELoad_Corrupted);
}

TEST(ProgramFile, KeepsAtMostTenThousandBytes) {
    CScratchDir dir;
    // 12 + 12000 = 12012 bytes, and the file's checksum covers all of them, while the archive
    // keeps the first 10000.
    const std::string data = kToyData + std::string(12000, '\x5A');
    TestSupport::WriteFileBytes(dir / "long.toyp", programFile(kToyHeader, data));
    CArchive archive(kToy.Config());
    EXPECT_EQ(archive.LoadFile(dir / "long.toyp"), CArchive::ELoad_Corrupted);
    EXPECT_EQ(asText(archive.GetData()), data.substr(0, 10000));
    // First lies in byte 5, well inside the part that is kept, so it can still be read after the
    // failed load.
    EXPECT_EQ(archive.GetValue(0, 0), 42);
}

} // namespace
