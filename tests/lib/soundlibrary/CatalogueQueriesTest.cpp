/*
 * Starts the sound library service on a local copy of kCatalogue and asks it what the application
 * asks: categories, sounds for a device, URLs, names, sizes and installer records. Some answers
 * fall back on the file cache, which a test fills through Cache after the service has started. The
 * last two tests need no service: they check how a file name, and from it a local path, is made
 * from a URL.
 */
#include "lib/filemanager/InstrumentList.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

namespace SoundLibraryTest {
namespace {

class CatalogueQueriesTest : public ServiceTest {
protected:
    // The copy must be written before Start, which reads it. Without the assertion the queries
    // would run on an empty catalogue and fail for the wrong reason.
    void SetUp() override {
        ServiceTest::SetUp();
        WriteCopy(kCatalogue);
        Start();
        ASSERT_TRUE(CatalogueRead());
    }
    std::vector<std::string> Names(const std::vector<SoundItem>& items) {
        std::vector<std::string> names;
        for (const SoundItem& item : items)
            names.push_back(item.name.ToStdString());
        return names;
    }
    // A file in the cache's data folder.
    wxString Cache(const std::string& name, const std::string& bytes) {
        const auto data = m_dir.Path() / "cache" / "Data";
        TestSupport::WriteFileBytes(data / name, bytes);
        // The service is given the folder above Data and looks for the files in Data itself.
        m_library->SetCacheLocation(Quarn::FileSystem::CFolder(wxString((m_dir.Path() / "cache").string())));
        return wxString((data / name).string());
    }
};

TEST_F(CatalogueQueriesTest, CategoriesAreTheBanksOfEveryLibraryOfTheType) {
    // The entry put in beforehand shows that GetCategories appends: 1 + 3 banks from the two
    // sample libraries make 4. An unknown type adds nothing and clears nothing.
    std::vector<Category> categories{{"Kept", 7}};
    m_library->GetCategories("sample", categories);
    ASSERT_EQ(categories.size(), 4u);
    EXPECT_EQ(categories[0].name, "Kept");
    EXPECT_EQ(categories[1].name, "Ensembles");
    EXPECT_EQ(categories[1].id, MakeCategoryID(3, 1));
    EXPECT_EQ(categories[2].name, "Solo");
    EXPECT_EQ(categories[3].name, "Air");
    m_library->GetCategories("organ", categories);
    EXPECT_EQ(categories.size(), 4u);
}

// Device -2 lifts the device check and lists all the items of the type. Device 10 takes samples of
// major version 3, so Cello, which has just a 4.00 item, is missing. Device 11 is listed for
// versions 3 and 4, and of the three Warm Strings items it gets the 3.10 one, which stands last in
// the document. Device 12 is in no list and gets nothing.
TEST_F(CatalogueQueriesTest, SoundsAreTheNewestItemsADeviceAccepts) {
    struct SCase {
        int64_t device;
        const char* type;
        CategoryID filter;
        std::vector<std::string> names;
    };
    // A first number of -1 matches the banks of all categories.
    const CategoryID any = MakeCategoryID(-1, 0);
    const std::vector<SCase> cases = {
        {-2, "sample", any, {"Warm Strings", "Warm Strings", "Warm Strings New", "Cello", "Air Pad"}},
        {-2, "sample", MakeCategoryID(3, 2), {"Cello"}},
        {10, "sample", any, {"Warm Strings New", "Air Pad"}},
        {11, "sample", MakeCategoryID(3, 1), {"Warm Strings New"}},
        {11, "sample", MakeCategoryID(3, 2), {"Cello"}},
        {12, "sample", any, {}},
        {10, "piano", any, {"Grand"}},
        {11, "piano", any, {}},
    };
    for (const SCase& test : cases) {
        std::vector<SoundItem> sounds(1); // replaced, not appended to
        m_library->GetSounds(test.device, test.type, test.filter, sounds);
        EXPECT_EQ(Names(sounds), test.names) << test.device << " " << test.type;
    }
    std::vector<SoundItem> sounds;
    m_library->GetSounds(-2, "sample", MakeCategoryID(3, 1), sounds);
    ASSERT_EQ(sounds.size(), 3u);
    // The item has no description of its own and takes the instrument's.
    EXPECT_EQ(sounds[0].description, "Lush");
    EXPECT_EQ(sounds[0].files.at(0).sizeDescription, "lrg");
}

TEST_F(CatalogueQueriesTest, UrlsAreFoundByFileNameThenByNameWithoutExtension) {
    EXPECT_EQ(m_library->GetFileUrlFromNameLibrary("Cello.vsmp4"), "https://h/s/Cello.vsmp4");
    EXPECT_EQ(m_library->GetFileUrlFromNameLibrary("Cello"), "https://h/s/Cello.vsmp4");
    EXPECT_EQ(m_library->GetFileUrlFromNameLibrary("Air Pad.vsmp"), "https://h/p/Air Pad.vsmp");
    // The URL has underscores where this name has spaces: names of piano files are compared with
    // spaces in their place.
    EXPECT_EQ(m_library->GetFileUrlFromNameLibrary("Concert Grand 2.00.vpno"),
              "https://h/g/Concert_Grand_2.00.vpno");
    EXPECT_EQ(m_library->GetFileUrlFromNameLibrary("Missing.vsmp"), "");
    EXPECT_EQ(m_library->GetFileUrlFromName("Missing.vsmp"), "");

    Cache("Missing.vsmp", "cached");
    EXPECT_EQ(m_library->GetFileUrlFromName("Missing.vsmp"), "file://Missing.vsmp");
    EXPECT_EQ(m_library->GetFileUrlFromNameCache("Missing"), "file://Missing.vsmp");
    EXPECT_EQ(m_library->GetFileUrlFromName("Cello"), "https://h/s/Cello.vsmp4");
}

TEST_F(CatalogueQueriesTest, RealNamesAreItemNamesWithTheSizeDescription) {
    // The dashes show whether the outputs were written: a known URL fills both, an unknown one
    // leaves them as they were and returns the file name.
    wxString type = "-", bank = "-";
    EXPECT_EQ(m_library->GetFileRealNameFromLibrary("https://h/s/Warm_Strings_lrg_3.00.vsmp", &type, &bank),
              "Warm Strings lrg");
    EXPECT_EQ(type, "sample");
    EXPECT_EQ(bank, "Ensembles");
    EXPECT_EQ(m_library->GetFileRealNameFromLibrary("https://h/s/Cello.vsmp4"), "Cello");
    type = bank = "-";
    EXPECT_EQ(m_library->GetFileRealNameFromLibrary("https://other/x/Unknown.vsmp", &type, &bank),
              "Unknown.vsmp");
    EXPECT_EQ(type, "-");
    EXPECT_EQ(bank, "-");
}

TEST_F(CatalogueQueriesTest, SizesComeFromTheCatalogueThenFromTheCacheButNeverFromOutsideIt) {
    EXPECT_EQ(m_library->GetFileSizeFromLibrary("https://h/s/Warm_Strings_lrg_3.00.vsmp"), 10240);
    // -1 means unknown, which keeps it apart from the 0 of a file without a stated size.
    EXPECT_EQ(m_library->GetFileSizeFromLibrary("https://h/s/Unknown.vsmp"), -1);
    Cache("Unknown.vsmp", "12345");
    // Lies one level above Data, where ".." would lead. A lookup that left the folder could find
    // its 7 bytes instead of answering -1.
    TestSupport::WriteFileBytes(m_dir.Path() / "cache" / "Outside.vsmp", "1234567");
    EXPECT_EQ(m_library->GetFileSizeFromLibrary("https://h/s/Unknown.vsmp"), 5);
    // The query is cut off before the cache is searched, so the same 5 bytes are found.
    EXPECT_EQ(m_library->GetFileSizeFromLibrary("https://h/s/Unknown.vsmp?x=1"), 5);
    for (const char* url :
         {"https://h/../Outside.vsmp", "https://h/s/..", "https://h/s/../", "https://h/%2e%2e/"})
        EXPECT_EQ(m_library->GetFileSizeFromLibrary(url), -1) << url;
}

TEST_F(CatalogueQueriesTest, ApplicationAndInstallerRecords) {
    EXPECT_EQ(m_library->XmlDateString(), "2024-05-01 10:00");
    EXPECT_EQ(m_library->LatestSoundManagerInfo().version, 310);
    EXPECT_EQ(m_library->LatestSoundManagerInfo().urlUpdateHistory, "https://h/sm.html");
    EXPECT_EQ(m_library->InstrumentInstallerInfo(10).urlMac, "https://h/i10.pkg");
    // An unknown id gives an empty record instead of an exception, so callers tell it by its zero
    // id and version.
    const ApplicationInfo none = m_library->InstrumentInstallerInfo(99);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.version, 0);
    EXPECT_TRUE(none.urlMac.empty());
}

TEST_F(CatalogueQueriesTest, CatalogueFilesAreKnownInstrumentSoundNames) {
    // The test adds no names itself; they come from reading the catalogue in SetUp. They have no
    // extension, and piano names have spaces for underscores while sample names keep theirs.
    const Quarn::CInstrumentList& names = Quarn::CInstrumentList::S_Get();
    EXPECT_TRUE(names.DoesExist(Quarn::CInstrumentList::kMapSampLib, "Cello"));
    EXPECT_TRUE(names.DoesExist(Quarn::CInstrumentList::kMapSampLib, "Warm_Strings_lrg_3.00"));
    EXPECT_TRUE(names.DoesExist(Quarn::CInstrumentList::kMapPiano, "Concert Grand 2.00"));
    EXPECT_FALSE(names.DoesExist(Quarn::CInstrumentList::kMapPiano, "Cello"));
}

// "Samp Lib" is the second partition of the connection, hence 1. There is none for pianos, so
// Grand.vpno gets 0xFFFFFFFF, the value for no partition. The extension is compared with its case,
// and a name that is nothing but "vsmp" counts as one.
TEST_F(CatalogueQueriesTest, PartitionsOfSoundFilesComeFromTheInstrumentModel) {
    ProductTest::CConnection connection({"Program", "Samp Lib"});
    FileManagerTest::CInstalledModel model(connection);
    struct SCase {
        const char* name;
        uint32_t partition;
    };
    for (const SCase& test :
         {SCase{"Pad.vsmp", 1}, SCase{"Pad.vsmp3", 1}, SCase{"Pad.vsmp4", 1}, SCase{"Grand.vpno", 0xFFFFFFFF},
          SCase{"Pad.VSMP", 0xFFFFFFFF}, SCase{"Pad.wav", 0xFFFFFFFF}, SCase{"vsmp", 1}})
        EXPECT_EQ(CSoundLibrary::GetPartitionFromFileName(&connection, test.name), test.partition)
            << test.name;
}

// The query or fragment goes first: in "b.vsmp?v=2/x" a search for the last slash would otherwise
// find "x". One slash at the end is then dropped, so "Folder/" gives "Folder" but "a//" gives an
// empty name. A name of ".." is returned as it is, and LocalPathFromUrl has to refuse it.
TEST(FileNameFromUrlTest, NamesAreTheLastSegmentWithoutQueryOrFragment) {
    struct SCase {
        const char* url;
        const char* name;
    };
    for (const SCase& test :
         {SCase{"https://h/a/Soft_Pad_1.00.vsmp", "Soft_Pad_1.00.vsmp"},
          SCase{"https://h/a/Grand_Piano_2.00.vpno", "Grand Piano 2.00.vpno"},
          SCase{"https://h/a/Folder/", "Folder"}, SCase{"https://h/a/b.vsmp?v=2/x", "b.vsmp"},
          SCase{"https://h/a/b.vsmp#part/2", "b.vsmp"}, SCase{"https://h/a/Air Pad.vsmp", "Air Pad.vsmp"},
          SCase{"https://h/a//", ""}, SCase{"https://h/..", ".."}})
        EXPECT_EQ(fileNameFromUrl(test.url), test.name) << test.url;
}

TEST(FileNameFromUrlTest, LocalFilesStayDirectlyInTheirFolder) {
    TestSupport::EnsureToolkit();
    TestSupport::CScratchDir dir;
    const wxString folder = (dir.Path() / "DownloadTemp").string();
    wxString path = "unchanged";
    for (const char* url : {"https://h/..", "https://h/a/../", "https://h/.", "https://h/a//"}) {
        EXPECT_FALSE(LocalPathFromUrl(folder, url, path)) << url;
        // A refused URL must leave the caller's path untouched.
        EXPECT_EQ(path, "unchanged");
    }
    for (const char* url :
         {"https://h/a/Pad.vsmp?dest=../../x", "https://h/a/..%2F..%2Fx.vsmp", "https://h/a/b/"}) {
        ASSERT_TRUE(LocalPathFromUrl(folder, url, path)) << url;
        // The parent of the result has to be exactly the given folder, so neither the encoded
        // slashes nor the dots in the query may lead out of it.
        EXPECT_EQ(wxFileName(path).GetPath(), folder) << url;
    }
    ASSERT_TRUE(LocalPathFromUrl(folder, "https://h/a/Pad.vsmp?dest=../../x", path));
    EXPECT_EQ(wxFileName(path).GetFullName(), "Pad.vsmp");
}

} // namespace
} // namespace SoundLibraryTest
