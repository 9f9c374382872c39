#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/Util.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quarn::FileManager;
using namespace Quarn::FileStream;
using FileManagerTest::WriteTBIN;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

size_t OpenDescriptors() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

// The checksum an independent reader finds when it checks the file on opening.
unsigned int CheckedCRC(const std::string& path) {
    CMetaData meta;
    CVeskFileInputStreamBase* stream = nullptr;
    EXPECT_EQ(CVeskFileInput(path).CreateStream(&stream, meta, IConvert::GetDefault(), EVerify_Open),
              EResult_Success);
    delete stream;
    return meta.GetCRC();
}

std::vector<std::string> Folder(const CScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(LocalFilePtr, DefaultReferencesShareTheDummy) {
    CLocalFile* dummy = nullptr;
    {
        CLocalFilePtr a;
        CLocalFilePtr b;
        dummy = &*a;
        EXPECT_EQ(&*b, dummy);
        EXPECT_TRUE(a->GetFullPath().empty());
    }
    CLocalFilePtr again;
    EXPECT_EQ(&*again, dummy); // never deleted
}

TEST(LocalFilePtr, CopiesAndSelfAssignmentKeepTheFile) {
    CLocalFilePtr file = CLocalFile::S_GetPtr("/nowhere/a.vsmp");
    CLocalFilePtr& same = file;
    file = same;
    EXPECT_EQ(file->GetFullName(), "a.vsmp");
    CLocalFilePtr other = CLocalFile::S_GetPtr("/nowhere/b.vsmp");
    other = file;
    {
        const CLocalFilePtr copy(other);
        EXPECT_EQ(&*copy, &*file);
    }
    EXPECT_EQ(other->GetFullName(), "a.vsmp");
}

TEST(LocalFile, MetadataOfMissingAndPlainFiles) {
    CScratchDir dir;
    const CLocalFilePtr missing = CLocalFile::S_GetPtr(dir / "gone.vsmp");
    Quarn::FileStream::EResult result = EResult_Success;
    missing->GetMetaData(&result);
    EXPECT_NE(result, EResult_Success);
    EXPECT_EQ(missing->GetLastResult(), result);
    EXPECT_EQ(missing->GetErrorString(), GetErrorString(result));
    EXPECT_EQ(missing->GetErrorStringLong(), "Unable to open file gone.vsmp: " + GetErrorString(result));

    WriteFileBytes(dir.Path() / "take.wav", "RIFF and more");
    const CLocalFilePtr plain = CLocalFile::S_GetPtr(dir / "take.wav");
    const CMetaData& meta = plain->GetMetaData(&result);
    EXPECT_EQ(result, EResult_Success);
    EXPECT_EQ(meta.GetSize(), 13u);
    EXPECT_EQ(plain->GetErrorString(), "No error");
}

TEST(LocalFile, UnsupportedVersionAdvisesAnUpdate) {
    CScratchDir dir;
    const std::string path = dir / "future.vsmp";
    WriteTBIN(path, 0, 0);
    std::string bytes = ReadFileBytes(path);
    bytes[4] = 2; // a header version this program does not know
    WriteFileBytes(path, bytes);
    const CLocalFilePtr file = CLocalFile::S_GetPtr(path);
    Quarn::FileStream::EResult result = EResult_Success;
    file->GetMetaData(&result);
    EXPECT_EQ(result, EResult_Version);
    EXPECT_EQ(
        file->GetErrorStringLong(),
        "Unable to open file future.vsmp: Unsupported version\n\nPlease make sure that you are running the "
        "latest version of Vesk Sample Editor, and try again.\n\nSoftware updates are found at "
        "https://www.tolvane.com.");
}

TEST(LocalFile, ChecksumIsComputedOnRequestAndTheStreamClosedAgain) {
    CScratchDir dir;
    const std::string path = dir / "take.vsmp";
    WriteTBIN(path, 0, 0, DODIFileOutputStream::EVersion_0); // its checksum needs a pass over the file
    const unsigned int expected = CheckedCRC(path);

    const CLocalFilePtr file = CLocalFile::S_GetPtr(path);
    const size_t before = OpenDescriptors();
    CMetaData& meta = file->GetMetaData();
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(meta.GetLazyCRC(), &*file);
    EXPECT_EQ(meta.GetCRC(), expected);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(file->GetLastResult(), EResult_Success);
}

TEST(LocalFile, ReopeningFollowsTheVerifyMode) {
    CScratchDir dir;
    const std::string path = dir / "take.vsmp";
    WriteTBIN(path, 0, 0, DODIFileOutputStream::EVersion_0);
    const CLocalFilePtr file = CLocalFile::S_GetPtr(path);
    file->GetMetaData();

    Quarn::FileStream::EResult result = EResult_Error;
    ASSERT_NE(file->Open(&result, EVerify_Deferred), nullptr);
    EXPECT_EQ(result, EResult_Success);
    EXPECT_EQ(file->GetMetaData().GetLazyCRC(), &*file); // the stream was kept
    file->Close();

    ASSERT_NE(file->Open(&result, EVerify_Open), nullptr);
    EXPECT_EQ(result, EResult_Success);
    EXPECT_NE(file->GetMetaData().GetLazyCRC(), &*file); // made anew, checked on opening
    EXPECT_EQ(file->GetMetaData().GetCRC(), CheckedCRC(path));
    file->Close();

    EXPECT_TRUE(file->Remove());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(file->GetLastResult(), EResult_Error);
}

TEST(LocalFile, RewritingTheLocation) {
    CScratchDir dir;
    const std::string path = dir / "take.vsmp";
    WriteTBIN(path, 2, 7);
    const std::string original = ReadFileBytes(path);
    const CLocalFilePtr file = CLocalFile::S_GetPtr(path);

    EXPECT_EQ(Util::S_UpdateMetaDataLocation(file, 2, 7, EVerify_Deferred), EResult_Success);
    EXPECT_EQ(ReadFileBytes(path), original);

    EXPECT_EQ(Util::S_UpdateMetaDataLocation(file, 3, 1, EVerify_Deferred), EResult_Success);
    EXPECT_EQ(Folder(dir), std::vector<std::string>{"take.vsmp"});
    const CMetaData& meta = file->GetMetaData();
    EXPECT_EQ(meta.GetBank(), 3u);
    EXPECT_EQ(meta.GetEntry(), 1u);
    EXPECT_EQ(meta.GetSize(), FileManagerTest::kPayload.size());
    std::string payload(meta.GetSize(), '\0');
    CVeskFileInputStreamBase* stream = file->Open(nullptr, EVerify_Open);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Read(payload.data(), payload.size()), payload.size());
    EXPECT_EQ(payload, FileManagerTest::kPayload);
}

TEST(LocalFile, FailedRewriteKeepsTheFile) {
    CScratchDir dir;
    const std::string path = dir / "take.vsmp";
    WriteTBIN(path, 2, 7);
    const CLocalFilePtr file = CLocalFile::S_GetPtr(path);
    file->GetMetaData();
    // The file loses its end after its header was read: the copy falls short.
    std::string damaged = ReadFileBytes(path);
    damaged.resize(damaged.size() - 10);
    WriteFileBytes(path, damaged);

    EXPECT_NE(Util::S_UpdateMetaDataLocation(file, 3, 1, EVerify_Deferred), EResult_Success);
    EXPECT_EQ(ReadFileBytes(path), damaged);
    EXPECT_EQ(Folder(dir), std::vector<std::string>{"take.vsmp"});
}

TEST(LocalFile, MainTypeOfFilesWithoutProgramHeader) {
    CScratchDir dir;
    WriteTBIN(dir / "take.vsmp", 0, 0);
    int32_t type = 5;
    EXPECT_FALSE(Util::GetMainType(CLocalFile::S_GetPtr(dir / "take.vsmp"), &type));
    EXPECT_FALSE(Util::GetMainType(CLocalFile::S_GetPtr(dir / "none.vsp"), &type));
    EXPECT_EQ(type, 5);
}
