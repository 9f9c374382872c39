#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Util.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;
using FileManagerTest::WriteTBIN;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;
using Names = std::vector<wxString>;

namespace {

Names FullNames(const CLocalFileCollection& files) {
    Names names;
    for (uint32_t i = 0; i < files.GetCnt(); ++i)
        names.push_back(files.Get(i)->GetFullName());
    std::sort(names.begin(), names.end());
    return names;
}

Names InOrder(const CLocalFileCollection& files) {
    Names names;
    for (uint32_t i = 0; i < files.GetCnt(); ++i)
        names.push_back(files.Get(i)->GetFullName());
    return names;
}

CLocalFileCollection Of(const Names& paths) {
    CLocalFileCollection files;
    for (const wxString& path : paths)
        files.Add(path);
    return files;
}

} // namespace

TEST(LocalFileCollection, FolderFilesWithoutClutter) {
    CScratchDir dir;
    for (const char* name : {"._take1.wav", "Thumbs.db", "take1.wav", "DESKTOP.INI", ".hidden.wav", "noext",
                             "sub/take2.vsmp", "sub/.DS_Store"})
        WriteFileBytes(dir.Path() / name, "x");
    CLocalFileCollection files;
    files.Add(dir / ".DS_Store"); // held before: filtered as well
    files.AddFolder(Quarn::FileSystem::CFolder(dir.Path().string()), kSubFoldersNone);
    EXPECT_TRUE(files.IsFolder());
    EXPECT_EQ(FullNames(files), (Names{"take1.wav"}));

    CLocalFileCollection all;
    wxArrayString paths;
    paths.Add(dir.Path().string());
    paths.Add(dir / "missing.wav");
    paths.Add(dir / "noext");
    CLocalFileCollection::S_Populate(paths, all);
    EXPECT_EQ(FullNames(all), (Names{"noext", "take1.wav", "take2.vsmp"}));
    EXPECT_EQ(FullNames(*CLocalFileCollection::S_Create(paths)), FullNames(all));
}

// A folder's files come in name order, not in the file system's own, which differs between
// machines: a bank downloaded from the folder takes its slots in that order.
TEST(LocalFileCollection, AFoldersFilesComeInNameOrder) {
    CScratchDir dir;
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Take " + std::to_string(10 + i) + ".vsmp";
        WriteFileBytes(dir.Path() / name, "x");
        expected.push_back(name);
    }
    CLocalFileCollection files;
    files.AddFolder(Quarn::FileSystem::CFolder(dir.Path().string()), kSubFoldersAll);
    std::vector<std::string> listed;
    for (const wxString& name : InOrder(files))
        listed.push_back(name.ToStdString());
    EXPECT_EQ(listed, expected);
}

TEST(LocalFileCollection, SortByLocationThenName) {
    CScratchDir dir;
    WriteTBIN(dir / "b1e0.vsmp", 1, 0);
    WriteTBIN(dir / "b0e5.vsmp", 0, 5);
    WriteTBIN(dir / "zeta.vsmp", 0, 2);
    WriteTBIN(dir / "alpha.vsmp", 0, 2);
    WriteFileBytes(dir.Path() / "plain.wav", "no header");
    CLocalFileCollection files =
        Of({dir / "plain.wav", dir / "b1e0.vsmp", dir / "b0e5.vsmp", dir / "zeta.vsmp", dir / "alpha.vsmp"});
    files.Sort(CLocalFileCollection::kSortByLocation);
    EXPECT_EQ(InOrder(files), (Names{"alpha.vsmp", "zeta.vsmp", "b0e5.vsmp", "b1e0.vsmp", "plain.wav"}));
    files.Sort(CLocalFileCollection::kSortByName);
    EXPECT_EQ(InOrder(files), (Names{"alpha.vsmp", "b0e5.vsmp", "b1e0.vsmp", "plain.wav", "zeta.vsmp"}));
}

TEST(LocalFileCollection, CommonFolder) {
    struct Case {
        Names paths;
        wxString folder;
    };
    const Case cases[] = {
        {{"/a/b/c.x", "/a/b/d.y"}, "/a/b/"},
        {{"/a/b/c.x", "/a/bc/d.x"}, "/a/"},
        {{"/a/b/c.x"}, "/a/b/"},
        {{"/a/b/c/d.x", "/a/b/c/e/f.x", "/a/b/g.x"}, "/a/b/"},
        {{"/x/y.x", "/z/y.x"}, "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Of(c.paths).GetCommonFolder().GetFullPath(), c.folder) << c.folder;
    EXPECT_EQ(CLocalFileCollection().GetCommonFolder().GetFullPath(), "");
}

TEST(LocalFileCollection, EditingAndWalking) {
    CLocalFileCollection files = Of({"/f/a.wav", "/f/b.wav", "/f/c.wav", "/f/d.wav"});
    for (CLocalFileCollection::CIterator it = files.Begin(); it != files.End();) {
        if ((*it)->GetName() == "b" || (*it)->GetName() == "c")
            files.Remove(it); // the next file moves into place
        else
            ++it;
    }
    EXPECT_EQ(InOrder(files), (Names{"a.wav", "d.wav"}));
    EXPECT_TRUE(files.Contains(CLocalFile::S_GetPtr("/f/d.wav")));
    EXPECT_FALSE(files.Contains(CLocalFile::S_GetPtr("/f/D.wav")));
    EXPECT_THROW(files.Get(2), std::out_of_range);

    files.SetZip(true);
    CLocalFileCollection copy(files);
    EXPECT_TRUE(copy.IsZip());
    EXPECT_EQ(&*copy.Get(0), &*files.Get(0));
    wxArrayString paths;
    copy.GetFileNames(paths);
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], "/f/d.wav");

    wxArrayString fresh;
    fresh.Add("/g/e.wav");
    files.Assign(fresh);
    EXPECT_FALSE(files.IsZip());
    EXPECT_EQ(InOrder(files), (Names{"e.wav"}));
    EXPECT_EQ(InOrder(copy), (Names{"a.wav", "d.wav"}));
}

TEST(LocalFileCollection, FileTypes) {
    EXPECT_TRUE(Util::IsFileTypesSame(Of({"/f/a.VPNO", "/f/b.vpno"})));
    EXPECT_TRUE(Util::IsFileTypesSame(Of({"/f/a.wav"})));
    EXPECT_FALSE(Util::IsFileTypesSame(Of({"/f/a.vpno", "/f/b.vpn"})));
    // Each description once, also when it appears inside another.
    EXPECT_EQ(Util::GetFileTypeDesc(Of({"/f/a.vsmp", "/f/b.wav", "/f/c.VSMP", "/f/d.wav", "/f/e.vsm"})),
              "Unsupported File Extension: vsmp, Unsupported File Extension: wav");
}

TEST(LocalFileCollection, FileNameWarning) {
    std::vector<std::pair<wxString, wxString>> asked;
    bool answer = false;
    const Util::FConfirm confirm = [&](const wxString& title, const wxString& message) {
        asked.emplace_back(title, message);
        return answer;
    };
    EXPECT_TRUE(Util::IsFileNamesOk(Of({"/f/Grand Piano.vsmp", "/f/Pad-2.vsmp"}), confirm));
    EXPECT_TRUE(asked.empty());

    EXPECT_FALSE(Util::IsFileNamesOk(Of({L"/f/Flügel.vsmp", "/f/Pad.vsmp"}), confirm));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "File Name Warning");
    EXPECT_TRUE(asked[0].second.StartsWith("The file you are trying to download has a file name"));
    EXPECT_TRUE(asked[0].second.EndsWith(L"\n\nAffected file:\n\n/f/Flügel.vsmp\n"));

    answer = true;
    EXPECT_TRUE(Util::IsFileNamesOk(Of({L"/f/Flügel.vsmp", L"/f/Café.vsmp", L"/f/Ünter.wav"}), confirm));
    EXPECT_TRUE(asked[1].second.StartsWith("The files you are trying to download have file names"));
    EXPECT_TRUE(
        asked[1].second.Contains("download new versions of these files from https://www.tolvane.com and"));
    EXPECT_TRUE(
        asked[1].second.EndsWith(L"\n\nAffected files:\n\n/f/Flügel.vsmp\n/f/Café.vsmp\n/f/Ünter.wav\n"));
}

namespace {

class CWorkingConnection : public ProductTest::CConnection {
public:
    CWorkingConnection() : CConnection({"Samp Lib"}) {}
    wxString GetWorkingDir() const override { return "/home/me/sounds"; }
};

} // namespace

TEST(LocalFileCollection, DownloadDialogChoosesTheFiles) {
    const CWorkingConnection connection;
    struct SAsked {
        wxString title, folder;
        wxArrayString exts;
        bool multiple;
    };
    std::vector<SAsked> asked;
    wxArrayString answer;
    const Util::FChooseFiles choose = [&](const wxString& title, const wxString& folder,
                                          const Quarn::Widget::CWildcard& wildcard, bool multiple) {
        asked.push_back({title, folder, wildcard.GetExtensions(), multiple});
        return answer;
    };
    const Util::FConvertibleExts convertible = [](uint32_t, const wxString&) {
        wxArrayString exts;
        exts.Add("prg");
        return exts;
    };
    CLocalFileCollection files = Of({"/f/old.vsmp"});
    files.SetFolder(true);

    EXPECT_EQ(Util::ShowDownloadDialog(connection, SFileSpec(0), files, Util::kDownloadDlgSound,
                                       Util::kSelectionMultiple, choose, convertible),
              wxID_CANCEL);
    EXPECT_EQ(InOrder(files), (Names{"old.vsmp"}));

    answer.Add("/g/new.bundle");
    EXPECT_EQ(Util::ShowDownloadDialog(connection, SFileSpec(0), files, Util::kDownloadDlgBundle,
                                       Util::kSelectionSingle, choose, convertible),
              wxID_OK);
    EXPECT_EQ(InOrder(files), (Names{"new.bundle"}));
    EXPECT_FALSE(files.IsFolder());

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Sound Download");
    EXPECT_EQ(asked[0].folder, "/home/me/sounds");
    EXPECT_TRUE(asked[0].multiple);
    EXPECT_TRUE(asked[1].title.EndsWith(" files Download"));
    EXPECT_FALSE(asked[1].multiple);
    EXPECT_NE(asked[1].exts.Index("prg"), wxNOT_FOUND);
}
