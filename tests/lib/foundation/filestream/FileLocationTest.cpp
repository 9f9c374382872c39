/*
 * Exercises S_UpdateMetaDataLocation, which changes the bank and entry stored in a file, and
 * S_GetMainType. Each test writes a container into its own scratch folder, calls the function, and
 * then opens the file again through the factory or compares its raw bytes. Besides the new
 * location, the tests watch that payload and other fields survive, that failures leave the file
 * untouched, and that no additional files stay in the folder.
 */
#include "lib/foundation/filestream/FileLocation.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quarn::FileStream;
using ContainerFixtures::MakeTBIN;
using ContainerFixtures::MakeTVSP;
using ContainerFixtures::Open;
using ContainerFixtures::STBIN;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Directory order is unspecified, so callers compare the names only for a single file and
// otherwise use the count.
std::vector<std::string> Names(const CScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Payload(const wxString& path) {
    CMetaData meta;
    const auto opened = Open(path, meta);
    // Open fills in the size, so the buffer can only be made afterwards.
    std::string bytes(meta.GetSize(), '\0');
    EXPECT_EQ(opened.result, EResult_Success);
    if (opened.stream)
        bytes.resize(opened.stream->Read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

TEST(FileLocation, RewritesBankAndEntryAndKeepsTheRest) {
    // In version 0 the footer covers the header too, so a new location also needs a new footer;
    // the version 1 checksum covers only the payload.
    for (const uint32_t headerVersion : {0u, 1u}) {
        SCOPED_TRACE(headerVersion);
        CScratchDir dir;
        STBIN tbin;
        tbin.headerVersion = headerVersion;
        tbin.payload = std::string(70000, 'p') + "end"; // more than one copy block
        WriteFileBytes(dir / "Take.vk3f", MakeTBIN(tbin));

        EXPECT_EQ(S_UpdateMetaDataLocation(dir / "Take.vk3f", 15, 24, EVerify_Deferred), EResult_Success);

        CMetaData meta;
        // Verifying on open shows that the stored checksum fits the file after the change.
        ASSERT_EQ(Open(dir / "Take.vk3f", meta, EVerify_Open).result, EResult_Success);
        EXPECT_EQ(meta.GetBank(), 15u);
        EXPECT_EQ(meta.GetEntry(), 24u);
        EXPECT_EQ(meta.GetCategory(), tbin.category);
        EXPECT_EQ(meta.GetVersion(), tbin.version);
        EXPECT_EQ(meta.GetFileType(), CFileType("vsmp"));
        EXPECT_EQ(Payload(dir / "Take.vk3f"), tbin.payload);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"Take.vk3f"});
    }
}

TEST(FileLocation, SameLocationWritesNothing) {
    CScratchDir dir;
    const std::string bytes = MakeTBIN({.headerVersion = 0, .bank = 4, .entry = 9});
    WriteFileBytes(dir / "a.vsmp", bytes);
    // The file already holds bank 4 and entry 9, so the call succeeds and its bytes stay
    // identical.
    EXPECT_EQ(S_UpdateMetaDataLocation(dir / "a.vsmp", 4, 9, EVerify_Open), EResult_Success);
    EXPECT_EQ(ReadFileBytes(dir / "a.vsmp"), bytes);
}

TEST(FileLocation, ProgramFileGetsAContainer) {
    CScratchDir dir;
    const std::string program = MakeTVSP({});
    WriteFileBytes(dir / "Organ.vsp", program);
    EXPECT_EQ(S_UpdateMetaDataLocation(dir / "Organ.vsp", 2, 3, EVerify_Deferred), EResult_Success);

    CMetaData meta;
    const auto opened = Open(dir / "Organ.vsp", meta);
    ASSERT_EQ(opened.result, EResult_Success);
    EXPECT_EQ(opened.stream->GetStreamType(), EStreamType_TBIN);
    EXPECT_EQ(meta.GetEntry(), 3u);
    // The whole TVSP file, its own header included, has become the payload of the new TBIN
    // container.
    EXPECT_EQ(Payload(dir / "Organ.vsp"), program);
    // Starts at a value other than the expected one, so a function that stored nothing would be
    // noticed.
    int32_t mainType = -1;
    EXPECT_TRUE(S_GetMainType(dir / "Organ.vsp", &mainType));
    EXPECT_EQ(mainType, 5);
}

TEST(FileLocation, DamagedOrMissingFilesAreLeftAlone) {
    CScratchDir dir;
    const struct {
        const char* name;
        uint32_t headerVersion;
        EResult result;
    } cases[] = {
        {"new-header.vsmp", 1, EResult_Checksum},
        {"old-header.vsmp", 0, EResult_Checksum},
    };
    for (const auto& c : cases) {
        std::string bytes = MakeTBIN({.headerVersion = c.headerVersion, .payload = "payload bytes here"});
        // Five bytes from the end is still payload in both versions: the version 0 footer takes
        // only the last two.
        bytes[bytes.size() - 5] ^= 0x20; // one payload byte flipped
        WriteFileBytes(dir / c.name, bytes);
        // Deferred verification does not let damage through here: the update reports the checksum
        // error instead of storing a new checksum over bad data.
        EXPECT_EQ(S_UpdateMetaDataLocation(dir / c.name, 7, 7, EVerify_Deferred), c.result) << c.name;
        EXPECT_EQ(ReadFileBytes(dir / c.name), bytes) << c.name;
    }
    EXPECT_NE(S_UpdateMetaDataLocation(dir / "none.vsmp", 7, 7, EVerify_Deferred), EResult_Success);
    int32_t mainType = 42;
    EXPECT_FALSE(S_GetMainType(dir / "none.vsmp", &mainType));
    EXPECT_FALSE(S_GetMainType(dir / "new-header.vsmp", &mainType));
    // Neither failed call may write to the output variable.
    EXPECT_EQ(mainType, 42);
    EXPECT_EQ(Names(dir).size(), 2u); // no temporary file left behind
}
