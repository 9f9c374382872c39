/*
 * Checks the small value classes for extensions, type codes, files and folders. Extensions compare
 * without regard to case, whereas type codes pack up to four characters into a 32-bit number and
 * compare exactly. CFile and CFolder hold a path, and methods such as DoesExist, Create and Remove
 * go to the disk when called.
 */
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileType.h"
#include "lib/foundation/filesystem/Folder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Quarn::FileSystem;

TEST(FileExtensions, CompareIgnoringCaseButKeepTheirText) {
    const CFileExtension upper("WAV");
    EXPECT_EQ(upper, CFileExtension("wav"));
    EXPECT_EQ(upper.GetString(), "WAV");
    // The whole text counts, so neither a shorter nor a longer extension matches by its common
    // beginning.
    EXPECT_NE(CFileExtension("wa"), CFileExtension("wav"));
    EXPECT_NE(CFileExtension("wavx"), CFileExtension("wav"));
    EXPECT_EQ(FileExtension_kVSMP4, CFileExtension("VSMP4"));
    EXPECT_EQ(CFileExtension::S_GetAllExtensions().GetString(), "*");
}

TEST(FileTypes, AreTheFirstFourCharactersComparedExactly) {
    // The fifth character is cut off, so "vsmp4" and "vsmp3" give the same type. Extensions keep
    // that difference.
    EXPECT_EQ(CFileType(wxString("vsmp4")), CFileType::s_kVSMP);
    EXPECT_EQ(CFileType(wxString("vsmp3")).GetString(), "vsmp");
    EXPECT_NE(CFileType(wxString("VSMP")), CFileType::s_kVSMP);
    EXPECT_EQ(CFileType(wxString("vsp")).GetString(), "vsp");
    EXPECT_EQ(CFileType(), CFileType::s_kInvalid);
    EXPECT_EQ(CFileType(wxString("")), CFileType::s_kInvalid);
    // Type codes are ASCII whatever the process locale; anything else is no type.
    EXPECT_EQ(CFileType(wxString::FromUTF8("w\xC3\xA4v")), CFileType::s_kInvalid);
}

TEST(FileTypes, PackMostSignificantCharacterFirst) {
    // 'w' is 0x77, 'a' 0x61 and 'v' 0x76, placed from the top byte down; the unused fourth byte
    // stays 0.
    EXPECT_EQ(CFileType::Ext2Type(wxString("wav")), 0x77617600u);
    EXPECT_EQ(CFileType(wxString("wav")).GetType(), 0x77617600u);
    EXPECT_EQ(CFileType::Ext2Type(wxString("")), 0u);
    EXPECT_EQ(CFileType::Type2Ext(0), "");
    EXPECT_EQ(CFileType::Type2Ext(CFileType::Ext2Type(wxString("abcd"))), "abcd");
    EXPECT_EQ(CFileType::Ext2Type(wxString("abcdef")), CFileType::Ext2Type(wxString("abcd")));
    EXPECT_EQ(CFileType::Ext2Type("vsmp"), CFileType::s_kVSMP.GetType());
    // Only the four characters taken count: what follows them may be anything.
    EXPECT_EQ(CFileType::Ext2Type(wxString::FromUTF8("abcd\xC3\xA9")), CFileType::Ext2Type(wxString("abcd")));
    EXPECT_EQ(CFileType(wxString::FromUTF8("vsmp\xC3\xA9")), CFileType::s_kVSMP);
    EXPECT_EQ(CFileType(0x61006263u).GetString(), "a"); // the text ends at the first zero byte
    // What follows the zero byte is dropped for comparison too, so 0x62 and 0x63 make no
    // difference.
    EXPECT_EQ(CFileType(0x61006263u), CFileType(wxString("a")));
    EXPECT_EQ(CFileType(CFileType::s_kVPDL.GetType()), CFileType::s_kVPDL);
}

TEST(Files, SplitTheirPath) {
    const CFile file("/a/b/Take1.wav");
    EXPECT_EQ(file.GetFullName(), "Take1.wav");
    EXPECT_EQ(file.GetName(), "Take1");
    EXPECT_EQ(file.GetExtension(), CFileExtension("WAV"));
    EXPECT_EQ(file.GetFullPath(), "/a/b/Take1.wav");

    // A path that ends in a separator has a folder part only.
    const CFile folderLike("/a/b/");
    EXPECT_TRUE(folderLike.GetName().empty());
    EXPECT_TRUE(folderLike.GetExtension().GetString().empty());

    wxString folder, ext;
    // Null skips a part that is not wanted. The folder comes back without its closing separator.
    CFile::SplitPath("/x/y/z.aif", &folder, nullptr, &ext);
    EXPECT_EQ(folder, "/x/y");
    EXPECT_EQ(ext, "aif");
}

TEST(Files, ExistSizeAndRemoveOnDisk) {
    TestSupport::CScratchDir dir;
    TestSupport::WriteFileBytes(dir / "a.bin", "12345");
    CFile file(dir / "a.bin");
    EXPECT_TRUE(file.DoesExist());
    EXPECT_EQ(file.GetSizeBytes(), 5u);
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(file.DoesExist());
    // Removing a file that is gone is a failure, unlike Fix_RemoveDirRecursive on a missing
    // folder.
    EXPECT_FALSE(file.Remove());
    // A value of its own for a missing file keeps it apart from an empty one, whose size is 0.
    EXPECT_EQ(file.GetSizeBytes(), CFile::kInvalidSize);
}

TEST(Folders, CreateMissingLevels) {
    TestSupport::CScratchDir dir;
    // Building the object touches nothing on disk; Create then makes both "one" and "two".
    const CFolder deep(dir / "one/two");
    EXPECT_FALSE(deep.DoesExist());
    EXPECT_TRUE(deep.Create());
    EXPECT_TRUE(deep.DoesExist());
    EXPECT_TRUE(CFolder(dir / "one/").DoesExist());
    EXPECT_EQ(deep.GetFullPath(), wxString(dir / "one/two"));
    // An empty path names no folder, so there is nothing to create.
    EXPECT_FALSE(CFolder().Create());
}

TEST(Folders, EightBitPathsAreUtf8) {
    // A char path is read as UTF-8 whatever the locale.
    EXPECT_EQ(CFolder("/tmp/\xC3\xA4").GetFullPath(), wxString::FromUTF8("/tmp/\xC3\xA4"));
}
