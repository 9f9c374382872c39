/*
 * Opens small container files written to a scratch folder and checks the result code, the stream
 * type and the metadata that come back. ContainerFixtures builds the bytes, and its default TVSP
 * settings are the source of the bank 5 and entry 7 seen throughout, so a test changes one field
 * to reach its case. Open fills a CMetaData and returns the result together with the stream. The
 * static readers of CVSPFileInputStream then take that open stream to get the main type and
 * version.
 */
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filestream/VSPFileStream.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarn::FileStream;
using ContainerFixtures::Open;
using ContainerFixtures::SOpened;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

// Moves every file of bank 5 to bank 9, entry +100.
class CMoveBankFive : public IConvert {
public:
    // Returns 0 after setting both outputs, and 1 without touching them. The test at the end shows
    // that a 0 makes the metadata take the new place: bank 5, entry 7 becomes bank 9, entry 107.
    int ConvertLocation(const CFileType& type, EStreamType streamType, unsigned int, unsigned int bank,
                        unsigned int entry, unsigned int* newBank, unsigned int* newEntry) const override {
        // Recorded before the bank is tested, so a call for another bank leaves its trace too.
        seenType = type;
        seenStreamType = streamType;
        if (bank != 5)
            return 1;
        *newBank = 9;
        *newEntry = entry + 100;
        return 0;
    }
    // ConvertLocation is const and the test holds the converter as a const object, so these two
    // must be mutable to be written at all.
    mutable CFileType seenType;
    // Starts as a value the test does not expect, so that finding EStreamType_TVSP here proves the
    // converter was called.
    mutable EStreamType seenStreamType = EStreamType_Plain;
};

} // namespace

TEST(TVSP, FactoryReadsHeaderAndInformationBlock) {
    CScratchDir dir;
    const std::string bytes = ContainerFixtures::MakeTVSP({});
    WriteFileBytes(dir / "Organ.vsp", bytes);
    CMetaData meta;
    const SOpened opened = Open(dir / "Organ.vsp", meta);
    // An ASSERT, because the stream is dereferenced from here on.
    ASSERT_EQ(opened.result, EResult_Success);
    EXPECT_EQ(opened.stream->GetStreamType(), EStreamType_TVSP);
    EXPECT_EQ(meta.GetName(), "Organ");
    EXPECT_EQ(meta.GetSize(), bytes.size());
    EXPECT_EQ(meta.GetBank(), 5u);
    EXPECT_EQ(meta.GetEntry(), 7u);
    EXPECT_EQ(meta.GetCategory(), 0xFFFFFFFFu);
    // The metadata carries the format code of a bare TVSP, as the 1060 case in the next test shows
    // too. S_GetVersion below answers 420 for the same file, so the two numbers must not be mixed
    // up.
    EXPECT_EQ(meta.GetVersion(), 1088u);
    EXPECT_EQ(meta.GetFileType(), CFileType::s_kVSP);
    EXPECT_EQ(opened.stream->GetPos(), 0); // positions are those of the whole file
    EXPECT_EQ(opened.stream->GetSize(), static_cast<long long>(bytes.size()));

    int mainType = -1;
    unsigned int version = 0;
    EXPECT_EQ(CVSPFileInputStream::S_GetMainType(*opened.stream, &mainType), EResult_Success);
    EXPECT_EQ(mainType, 5);
    EXPECT_EQ(CVSPFileInputStream::S_GetVersion(*opened.stream, &version), EResult_Success);
    EXPECT_EQ(version, 420u);
}

TEST(TVSP, NoEntryAndUnacceptedCodes) {
    CScratchDir dir;
    ContainerFixtures::STVSP noEntry;
    // The field holds the entry plus one, which leaves 0 free to mean no entry. Taking one from an
    // unsigned 0 wraps to the 0xFFFFFFFF expected below.
    noEntry.entryPlusOne = 0;
    WriteFileBytes(dir / "a.vsp", ContainerFixtures::MakeTVSP(noEntry));
    CMetaData meta;
    EXPECT_EQ(Open(dir / "a.vsp", meta).result, EResult_Success);
    EXPECT_EQ(meta.GetEntry(), 0xFFFFFFFFu);

    ContainerFixtures::STVSP oddFormat;
    // A format code that is not accepted is no error: the file still opens, but as a plain stream
    // whose metadata keeps version 0.
    oddFormat.formatCode = 1087;
    WriteFileBytes(dir / "b.vsp", ContainerFixtures::MakeTVSP(oddFormat));
    CMetaData plain;
    const SOpened opened = Open(dir / "b.vsp", plain);
    EXPECT_EQ(opened.result, EResult_Success);
    EXPECT_EQ(opened.stream->GetStreamType(), EStreamType_Plain);
    EXPECT_EQ(plain.GetVersion(), 0u);

    // An old format whose generation is unknown has no version to tell.
    ContainerFixtures::STVSP old;
    old.formatCode = 1060;
    WriteFileBytes(dir / "c.vsp", ContainerFixtures::MakeTVSP(old));
    CMetaData oldMeta;
    const SOpened oldOpened = Open(dir / "c.vsp", oldMeta);
    EXPECT_EQ(oldMeta.GetVersion(), 1060u);
    unsigned int version = 0;
    // The code itself was read, so the metadata has it, but no version can be derived from it and
    // the call reports EResult_Version.
    EXPECT_EQ(CVSPFileInputStream::S_GetVersion(*oldOpened.stream, &version), EResult_Version);

    // An unaccepted block code leaves the metadata unfilled but opens.
    ContainerFixtures::STVSP oddBlock;
    oddBlock.blockCode = 1000;
    WriteFileBytes(dir / "d.vsp", ContainerFixtures::MakeTVSP(oddBlock));
    CMetaData unfilled;
    const SOpened blockOpened = Open(dir / "d.vsp", unfilled);
    EXPECT_EQ(blockOpened.result, EResult_Success);
    EXPECT_EQ(unfilled.GetFileType(), CFileType::s_kInvalid);
    // The start value shows that a failing S_GetMainType leaves its output alone.
    int mainType = -1;
    EXPECT_EQ(CVSPFileInputStream::S_GetMainType(*blockOpened.stream, &mainType), EResult_Version);
    EXPECT_EQ(mainType, -1);
}

TEST(TVSP, ByteSumIsCheckedOnlyWhenAskedToVerify) {
    CScratchDir dir;
    std::string bytes = ContainerFixtures::MakeTVSP({});
    // Flipping one bit moves the last byte up or down by 64, so the byte sum is sure to differ
    // while the header fields stay readable.
    bytes.back() ^= 0x40;
    WriteFileBytes(dir / "bad.vsp", bytes);
    CMetaData lenient;
    // With EVerify_Deferred the same damaged bytes open and fill the metadata; with EVerify_Open
    // they are refused.
    EXPECT_EQ(Open(dir / "bad.vsp", lenient, EVerify_Deferred).result, EResult_Success);
    EXPECT_EQ(lenient.GetBank(), 5u);
    CMetaData strict;
    EXPECT_EQ(Open(dir / "bad.vsp", strict, EVerify_Open).result, EResult_Checksum);
}

TEST(ReaderFactory, TBINWithTVSPPayloadTakesBankAndVersionFromIt) {
    CScratchDir dir;
    ContainerFixtures::STBIN tbin;
    tbin.type = "vsp";
    // Differs from the payload's bank 5, so the result tells which of the two was used.
    tbin.bank = 1;
    tbin.version = 0xFFFFFFFF;
    tbin.payload = ContainerFixtures::MakeTVSP({});
    WriteFileBytes(dir / "wrapped.vsp", ContainerFixtures::MakeTBIN(tbin));
    CMetaData meta;
    const SOpened opened = Open(dir / "wrapped.vsp", meta);
    ASSERT_EQ(opened.result, EResult_Success);
    EXPECT_EQ(opened.stream->GetStreamType(), EStreamType_TBIN);
    EXPECT_EQ(meta.GetBank(), 5u);
    // Inside a container the version is the one S_GetVersion gives, 420, and not the format code
    // 1088 that a bare TVSP shows.
    EXPECT_EQ(meta.GetVersion(), 420u);
    EXPECT_EQ(meta.GetEntry(), 2u); // the container's entry stays

    tbin.version = 77;
    tbin.payload = "not a TVSP file at all, but long enough to look at";
    WriteFileBytes(dir / "odd.vsp", ContainerFixtures::MakeTBIN(tbin));
    CMetaData odd;
    EXPECT_EQ(Open(dir / "odd.vsp", odd).result, EResult_Tag);
    // The payload is refused for its tag only after the container's own header has been read, so
    // the version 77 is already in the metadata.
    EXPECT_EQ(odd.GetVersion(), 77u);
}

TEST(ReaderFactory, PlainFilesAndMissingPaths) {
    CScratchDir dir;
    WriteFileBytes(dir / "Take1.wav", std::string(100, 'a'));
    CMetaData meta;
    const SOpened opened = Open(dir / "Take1.wav", meta);
    ASSERT_EQ(opened.result, EResult_Success);
    EXPECT_EQ(opened.stream->GetStreamType(), EStreamType_Plain);
    EXPECT_EQ(meta.GetName(), "Take1");
    EXPECT_EQ(meta.GetFileType(), CFileType(wxString("wav")));
    EXPECT_EQ(meta.GetSize(), 100u);
    // All bits set stands for a value that the file does not give; for the version that role falls
    // to 0.
    EXPECT_EQ(meta.GetBank(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetEntry(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetCategory(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetVersion(), 0u);
    EXPECT_EQ(meta.GetCRC(), 0xFFFFFFFFu);

    CMetaData missing;
    const SOpened none = Open(dir / "missing.vsmp", missing);
    EXPECT_EQ(none.result, EResult_Stream);
    // A failed open still hands back a stream object. It is not OK and reads 0 bytes, so callers
    // can ask it without a null test.
    ASSERT_TRUE(none.stream);
    EXPECT_EQ(none.stream->GetStreamType(), EStreamType_Plain);
    EXPECT_FALSE(none.stream->IsOk());
    char byte;
    EXPECT_EQ(none.stream->Read(&byte, 1), 0u);

    CMetaData folder;
    EXPECT_EQ(Open(dir.Path().string(), folder).result, EResult_Stream); // a folder is no instrument file
}

TEST(ReaderFactory, ModelConverterMayMoveTheLocation) {
    CScratchDir dir;
    WriteFileBytes(dir / "moved.vsp", ContainerFixtures::MakeTVSP({}));
    CMetaData meta;
    const CMoveBankFive convert;
    EXPECT_EQ(Open(dir / "moved.vsp", meta, EVerify_Open, convert).result, EResult_Success);
    EXPECT_EQ(meta.GetBank(), 9u);
    EXPECT_EQ(meta.GetEntry(), 107u);
    EXPECT_EQ(convert.seenType, CFileType::s_kVSP);
    EXPECT_EQ(convert.seenStreamType, EStreamType_TVSP);

    // Opening the same file again without the converter gives the old place, so the move changes
    // the metadata and not the file.
    CMetaData untouched;
    EXPECT_EQ(Open(dir / "moved.vsp", untouched).result, EResult_Success);
    EXPECT_EQ(untouched.GetBank(), 5u);
    EXPECT_EQ(untouched.GetEntry(), 7u);
}
