/*
 * Fills file collections from folders, single paths and path lists, and checks which files they
 * hold and in what order. Bookkeeping files such as .DS_Store are dropped by some ways of adding
 * and kept by others, so the tests pin down which calls filter. The folder and zip flags travel
 * with a copy and are reset separately from the files. Tests that need real files build them in a
 * scratch folder; the others use paths that need not exist.
 */
#include "lib/foundation/filesystem/FileCollection.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

using namespace Quarn::FileSystem;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

// Sorts the names, so a comparison through this helper says nothing about the order in the
// collection.
std::vector<wxString> Names(const CFileCollection& files) {
    std::vector<wxString> names;
    for (const CFile& file : files)
        names.push_back(file.GetFullName());
    std::sort(names.begin(), names.end());
    return names;
}

// Seven files, of which a.wav, b.wav and c.aif are meant to survive filtering. THUMBS.DB here and
// Thumbs.db further down differ in case on purpose: both have to be recognised.
void MakeSampleFolder(const CScratchDir& dir) {
    for (const char* name : {"in/a.wav", "in/._a.wav", "in/.DS_Store", "in/THUMBS.DB", "in/Desktop.ini",
                             "in/sub/b.wav", "in/sub/deeper/c.aif"})
        WriteFileBytes(dir / name, "x");
}

} // namespace

TEST(FileCollections, FoldersAreAddedWithoutBookkeepingFiles) {
    CScratchDir dir;
    MakeSampleFolder(dir);
    CFileCollection all;
    // AddFolder filters by itself and also sets the folder flag.
    all.AddFolder(CFolder(dir / "in"), CFileCollection::ESubFolderSearch_All);
    EXPECT_EQ(Names(all), (std::vector<wxString>{"a.wav", "b.wav", "c.aif"}));
    EXPECT_TRUE(all.IsFolder());

    CFileCollection flat;
    flat.AddFolder(CFolder(dir / "in"), CFileCollection::ESubFolderSearch_None);
    EXPECT_EQ(Names(flat), (std::vector<wxString>{"a.wav"}));
}

// The file system lists a folder in an order of its own (newest first in memory, by a hash of the
// name on ext4): the collection holds the files in name order, so that a folder gives the same
// collection on every machine.
TEST(FileCollections, AFoldersFilesComeInNameOrder) {
    CScratchDir dir;
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) {
        // Starting at 10 keeps every number at two digits, k10 to k25, so name order equals the
        // order of the loop.
        const std::string name = "k" + std::to_string(10 + i) + ".wav";
        WriteFileBytes(dir / ("in/" + name), "x");
        expected.push_back(name);
    }
    WriteFileBytes(dir / "in/sub/a.wav", "x");
    // Expected last although "a" sorts before "k": a folder's own files come before those of its
    // subfolders.
    expected.push_back("a.wav");
    CFileCollection all;
    all.AddFolder(CFolder(dir / "in"), CFileCollection::ESubFolderSearch_All);
    std::vector<std::string> listed;
    // Read straight from the collection, since Names would sort and hide a wrong order.
    for (const CFile& file : all)
        listed.push_back(file.GetFullName().ToStdString());
    EXPECT_EQ(listed, expected);
}

TEST(FileCollections, LinksBackUpTheTreeEndTheWalk) {
    CScratchDir dir;
    MakeSampleFolder(dir);
    // Followed blindly, in/sub/up leads back to in without end, and a second link doubles the
    // paths at each round. Each file must still be listed once.
    std::filesystem::create_directory_symlink(dir.Path() / "in", dir.Path() / "in/sub/up");
    std::filesystem::create_directory_symlink(dir.Path() / "in", dir.Path() / "in/sub/up2");
    CFileCollection all;
    all.AddFolder(CFolder(dir / "in"), CFileCollection::ESubFolderSearch_All);
    EXPECT_EQ(Names(all), (std::vector<wxString>{"a.wav", "b.wav", "c.aif"}));
}

TEST(FileCollections, AddKeepsEverythingUntilFiltered) {
    CFileCollection files;
    files.Add(wxString("/x/._x.wav"));
    files.Add(CFile("/x/y.wav"));
    EXPECT_EQ(files.GetCnt(), 2u);
    files.Filter();
    ASSERT_EQ(files.GetCnt(), 1u);
    EXPECT_EQ(files.Get(0)->GetFullName(), "y.wav");
    // The index is checked: with one file left, 1 is already out of range.
    EXPECT_THROW(files.Get(1), std::out_of_range);

    wxArrayString more;
    more.Add("/x/Thumbs.db");
    more.Add("/x/z.wav");
    // No Filter call follows, yet Thumbs.db is gone: the overload for a list filters, unlike the
    // two above that take a single file.
    files.Add(more);
    EXPECT_EQ(Names(files), (std::vector<wxString>{"y.wav", "z.wav"}));
}

TEST(FileCollections, CreateSkipsPathsThatDoNotExist) {
    CScratchDir dir;
    MakeSampleFolder(dir);
    WriteFileBytes(dir / "loose.wav", "x");
    wxArrayString paths;
    paths.Add(dir / "in");
    paths.Add(dir / "loose.wav");
    paths.Add(dir / "missing.wav");
    // The caller owns the returned collection. A folder in the list is replaced by the files at
    // all levels below it, while a file is taken as it is.
    std::unique_ptr<CFileCollection> files(CFileCollection::S_Create(paths));
    EXPECT_EQ(Names(*files), (std::vector<wxString>{"a.wav", "b.wav", "c.aif", "loose.wav"}));
}

TEST(FileCollections, FileNamesByExtensionKeepTheGivenOrder) {
    CFileCollection files;
    for (const char* path : {"/m/1.aif", "/m/2.WAV", "/m/3.aif", "/m/4.wav", "/m/5.txt"})
        files.Add(wxString(path));

    wxArrayString names;
    names.Add("kept");
    // The order of the extensions comes first and the order in the collection second, so both wav
    // files precede 1.aif. Matches ignore case, and the names are appended after "kept".
    files.GetFileNames(std::vector<CFileExtension>{CFileExtension("wav"), CFileExtension("aif")}, names);
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"kept", "/m/2.WAV", "/m/4.wav", "/m/1.aif", "/m/3.aif"}));

    // The overload for one extension clears the list first, so "kept" and the earlier matches are
    // gone.
    files.GetFileNames(CFileExtension("AIF"), names);
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"/m/1.aif", "/m/3.aif"}));
    files.GetFileNames(names);
    // Five and not seven: this overload replaces the two names already there as well.
    EXPECT_EQ(names.size(), 5u);
}

TEST(FileCollections, RemovingThroughAnIteratorSkipsNothing) {
    CFileCollection files;
    for (const char* path : {"/a.wav", "/b.txt", "/c.txt", "/d.wav"})
        files.Add(wxString(path));
    std::vector<wxString> visited;
    // The loop header has no increment because Remove leaves the iterator on the following file.
    // After b.txt goes it stands on c.txt, and a further ++ would skip that one.
    for (auto it = files.Begin(); it != files.End();) {
        visited.push_back(it->GetFullName());
        if (it->GetExtension() == CFileExtension("txt"))
            files.Remove(it);
        else
            ++it;
    }
    EXPECT_EQ(visited, (std::vector<wxString>{"a.wav", "b.txt", "c.txt", "d.wav"}));
    EXPECT_EQ(Names(files), (std::vector<wxString>{"a.wav", "d.wav"}));
    auto beyond = files.End();
    // The end position is checked too, both for removing and for dereferencing.
    EXPECT_THROW(files.Remove(beyond), std::out_of_range);
    EXPECT_THROW(*beyond, std::out_of_range);
}

TEST(FileCollections, CopiesAndFlags) {
    CFileCollection files;
    files.Add(wxString("/a/._hidden.wav"));
    files.SetZip(true);
    files.SetFolder(true);
    const CFileCollection copy(files);
    EXPECT_EQ(copy.GetCnt(), 1u); // copies take every file as it is
    EXPECT_TRUE(copy.IsZip());
    EXPECT_TRUE(copy.Contains(CFile("/a/._hidden.wav")));
    // Whole paths are compared with regard to case, unlike extensions.
    EXPECT_FALSE(copy.Contains(CFile("/A/._hidden.wav")));

    // Init resets the flags but keeps the files; Clear is what empties the collection.
    files.Init();
    EXPECT_FALSE(files.IsZip());
    EXPECT_EQ(files.GetCnt(), 1u);
    files.Clear();
    EXPECT_EQ(files.GetCnt(), 0u);

    wxArrayString paths;
    paths.Add("/b/x.wav");
    CFileCollection assigned(copy);
    // Replaces the files and drops both flags that came with the copy.
    assigned.Assign(paths);
    EXPECT_FALSE(assigned.IsZip());
    EXPECT_FALSE(assigned.IsFolder());
    EXPECT_EQ(Names(assigned), (std::vector<wxString>{"x.wav"}));
}

// The shared text is cut back to its last separator: "/a/bc/x" and "/a/bd/y" share "/a/b", which
// names no folder of either, so the answer is "/a/". A single path gives its own folder.
TEST(FileCollections, CommonFolderEndsAtAWholeFolder) {
    struct SCase {
        std::vector<const char*> paths;
        const char* common;
    } const cases[] = {
        {{"/a/bc/x", "/a/bd/y"}, "/a/"},
        {{"/a/b/x", "/a/b/y"}, "/a/b/"},
        {{"/a/b/c"}, "/a/b/"},
        {{"/a/b/c", "/q/r"}, "/"},
    };
    for (const auto& c : cases) {
        CFileCollection files;
        for (const char* path : c.paths)
            files.Add(wxString(path));
        const wxFileName common = files.GetCommonFolder();
        EXPECT_EQ(common.GetFullPath(), c.common) << c.paths[0];
        EXPECT_TRUE(common.GetFullName().empty());
    }
    // With no files there is no common folder, and the result is empty rather than "/".
    EXPECT_EQ(CFileCollection().GetCommonFolder().GetFullPath(), "");
}
