/*
 * Tests the first Zenta model: its fixed properties, the sample version limit that depends on OS
 * version and build, and the clean-up of an unpacked backup. The restore tests lay out small files
 * in a scratch folder, run Archive_OnPostUnZip on it and then read the files back. Each file's
 * content is unique within its test, which shows where it ended up and that nothing overwrote it.
 */
#include "lib/product/Zenta.h"

#include "lib/product/Product.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quarn::Product;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

Quarn::FileSystem::CFolder ScratchFolder(const CScratchDir& dir) {
    return wxString::FromUTF8(dir.Path().string());
}

// OS version 0 lies below the minimum of 200, yet the factory still makes the model.
TEST(ZentaTest, FactoryMakesItWhateverTheOsVersion) {
    CProduct product;
    // Must stop the test on failure, because the product is dereferenced next.
    ASSERT_EQ(product.Set(SCaps{5, 0, 0, 8, 0}), kResultOk);
    const CProductBase& zenta = *product.Get();
    EXPECT_EQ(zenta.GetName(), "Vesk Zenta");
    EXPECT_EQ(zenta.GetVersion_Min(), 200u);
    EXPECT_EQ(zenta.GetVersion_Recommended(), 214u);
    EXPECT_EQ(zenta.GetVersion_Max(), CProductBase::kVersionOpen);
    EXPECT_EQ(zenta.GetExt_Backup().GetString(), "vzb");
    EXPECT_EQ(zenta.GetDesc_Backup(), "Vesk Zenta Backup");
    EXPECT_EQ(zenta.GetKeyboardLoKey(), 36u);
    EXPECT_EQ(zenta.GetKeyboardHiKey(), 84u);
    EXPECT_TRUE(zenta.IsSampleEditor3Supported());
    EXPECT_EQ(zenta.GetPartitions().size(), 5u);
    for (const char* name : {"Samp Lib", "Program", "SWave", "RAMFS", "System"})
        EXPECT_TRUE(zenta.IsPartitionSupported(name)) << name;
    EXPECT_FALSE(zenta.GetPartitionByName("RAMFS")->isBackedUp);
    EXPECT_TRUE(zenta.GetPartitionByName("Program")->isBackedUp);
    EXPECT_EQ(zenta.GetPartitionByName("Program")->GetCategories().size(), 18u);
    std::vector<uint32_t> extra;
    zenta.AddExtraCategories(3, extra);
    EXPECT_EQ(extra, std::vector<uint32_t>{0xFFFFFFFF});
}

// The limit rises to 299 at version 203 with build 626. Version 202 with build 700 stays at 199,
// so a high build does not make up for an older version.
TEST(ZentaTest, SampleLibraryGenerationAndInstrumentSamples) {
    struct {
        uint32_t osVersion, build, sampleMax;
    } const cases[] = {{203, 625, 199}, {202, 700, 199}, {203, 626, 299}};
    for (const auto& c : cases) {
        const CZenta zenta(SCaps{5, c.osVersion, c.build, 8, 0});
        const SPartition* samples = zenta.GetPartitionByName("Samp Lib");
        EXPECT_EQ(samples->fileSpecs.GetFileSpec(CFileType::s_kVSMP).GetVersionMax(), c.sampleMax) << c.build;
        // Version 12345 is far above either sample limit, so those limits do not apply to "vzi"
        // files.
        EXPECT_EQ(samples->fileSpecs.GetSupported(CFileType("vzi"), 12345), CFileSpecList::kSupported);
        EXPECT_FALSE(samples->hasSecondPane);
    }
}

// Two renames are covered: the folders "Samples" and "Programs" become "Samp Lib" and "Program",
// and "vzi" files become "vsmp", in subfolders too. Files that already have a current extension
// only move with their folder.
TEST(ZentaTest, RestoreBringsOldBackupsToCurrentNames) {
    CScratchDir dir;
    WriteFileBytes(dir.Path() / "Samples" / "Strings" / "A.vzi", "a");
    WriteFileBytes(dir.Path() / "Samples" / "B.vsmp", "b");
    WriteFileBytes(dir.Path() / "Programs" / "P.vzp", "p");
    CZenta zenta(SCaps{5, 210, 700, 8, 0});
    EXPECT_EQ(zenta.Archive_OnPostUnZip(kArchiveBackup, ScratchFolder(dir), 0), 0);
    EXPECT_EQ(zenta.Archive_GetResultString(), "Success");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Samp Lib" / "Strings" / "A.vsmp"), "a");
    EXPECT_FALSE(fs::exists(dir.Path() / "Samp Lib" / "Strings" / "A.vzi"));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Samp Lib" / "B.vsmp"), "b");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Program" / "P.vzp"), "p");
}

// An empty folder leaves nothing to rename, which counts as success. For a bundle the result is 0
// even with 7 as the last argument.
TEST(ZentaTest, BackupWithCurrentNamesAndBundlesPass) {
    CScratchDir dir;
    CZenta zenta(SCaps{5, 210, 700, 8, 0});
    EXPECT_EQ(zenta.Archive_OnPostUnZip(kArchiveBackup, ScratchFolder(dir), 0), 0);
    EXPECT_EQ(zenta.Archive_OnPostUnZip(kArchiveBundle, ScratchFolder(dir), 7), 0);
}

// Old and new names exist side by side, both for the program folder and for the sample S. The
// restore answers 2 and neither merges nor overwrites: all four files keep their place and
// content.
TEST(ZentaTest, FailedRenameIsRefusedWithItsOwnTextAndLosesNothing) {
    CScratchDir dir;
    WriteFileBytes(dir.Path() / "Programs" / "Old.vzp", "old");
    WriteFileBytes(dir.Path() / "Program" / "New.vzp", "new");
    WriteFileBytes(dir.Path() / "Samp Lib" / "S.vzi", "vzi");
    WriteFileBytes(dir.Path() / "Samp Lib" / "S.vsmp", "vsmp");
    CZenta zenta(SCaps{5, 210, 700, 8, 0});
    EXPECT_EQ(zenta.Archive_OnPostUnZip(kArchiveBackup, ScratchFolder(dir), 0), 2);
    EXPECT_NE(zenta.Archive_GetResultString(), "Success");
    EXPECT_NE(zenta.Archive_GetResultString().Find("Vesk Zenta"), wxNOT_FOUND);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Programs" / "Old.vzp"), "old");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Program" / "New.vzp"), "new");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Samp Lib" / "S.vzi"), "vzi");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Samp Lib" / "S.vsmp"), "vsmp");
}

} // namespace
