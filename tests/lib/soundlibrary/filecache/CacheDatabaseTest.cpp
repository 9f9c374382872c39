// The cache database on disk: its file format byte for byte, result codes and texts,
// the caps on reading and writing, duplicates, and the order of the oldest entry.
#include "lib/soundlibrary/filecache/CacheDatabase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>

#include <string>

using Quarn::FileManager::CCacheDatabase;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// The name and the other values go into the markup unescaped, so a caller can pass raw XML: a name
// of "&e;.vsmp" becomes an entity reference.
std::string Entry(const std::string& name, const std::string& date = "2024-05-01",
                  const std::string& time = "10:20:30") {
    return "<entry date=\"" + date + "\" time=\"" + time + "\" name=\"" + name + "\"/>";
}

// Takes only the opening tag of the root. The closing tag is fixed, so a case with another
// version, or none, stays well-formed.
std::string Document(const std::string& entries, const std::string& root = "<root version=\"1\">") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root + entries + "</root>\n";
}

struct SRead {
    CCacheDatabase::EResult result;
    size_t count;
};

// Overwrites the same file on each call and reads it with a fresh database object, so nothing from
// an earlier case carries over. The count is taken whatever the result was, which lets a failed
// read be checked for leftovers.
SRead ReadBytes(const CScratchDir& dir, const std::string& bytes) {
    WriteFileBytes(dir / "cache_db.xml", bytes);
    CCacheDatabase db(wxString::FromUTF8(dir / "cache_db.xml"));
    const CCacheDatabase::EResult result = db.Read();
    return {result, db.GetCnt()};
}

} // namespace

TEST(CacheDatabase, WritesTheDocumentInNameOrder) {
    CScratchDir dir;
    // Given with "b" before "a" and without line breaks, so the order and the indentation expected
    // below can only come from the writer.
    WriteFileBytes(dir / "cache_db.xml", Document(Entry("b.vsmp", "2023-01-02", "03:04:05") +
                                                  Entry("a.vpno", "2024-12-31", "23:59:59")));
    CCacheDatabase db(wxString::FromUTF8(dir / "cache_db.xml"));
    ASSERT_EQ(db.Read(), CCacheDatabase::kOk);
    EXPECT_FALSE(db.IsChanged());
    // Write saves even though nothing is marked as changed; skipping an unchanged database is left
    // to WriteIfChanged.
    ASSERT_EQ(db.Write(), CCacheDatabase::kOk);
    EXPECT_EQ(ReadFileBytes(dir / "cache_db.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<root version=\"1\">\n"
              "  <entry date=\"2024-12-31\" time=\"23:59:59\" name=\"a.vpno\"/>\n"
              "  <entry date=\"2023-01-02\" time=\"03:04:05\" name=\"b.vsmp\"/>\n"
              "</root>\n");
}

TEST(CacheDatabase, ResultCodesOfBrokenFiles) {
    CScratchDir dir;
    // Of the versions tried, only exactly "1" is read. "2" is reported as unsupported, while a
    // missing version and "1.0" both count as parse errors.
    const struct {
        std::string bytes;
        CCacheDatabase::EResult result;
    } cases[] = {
        {"not xml <", CCacheDatabase::kReadError},
        {Document("", "<root version=\"2\">"), CCacheDatabase::kVersionNotSupported},
        {Document("", "<root>"), CCacheDatabase::kXmlParseError},
        {Document("", "<root version=\"1.0\">"), CCacheDatabase::kXmlParseError},
        {Document(Entry("a.vsmp")), CCacheDatabase::kOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadBytes(dir, c.bytes).result, c.result) << c.bytes;
    // A file that is not there is answered with kFileExists, not with kReadError, so a caller can
    // tell a first start from a damaged file.
    CCacheDatabase missing(wxString::FromUTF8(dir / "none.xml"));
    EXPECT_EQ(missing.Read(), CCacheDatabase::kFileExists);
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kOk), "OK");
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kReadError), "Read error");
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kWriteError), "Write error");
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kFileExists), "File exists");
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kVersionNotSupported),
              "Version not supported");
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(CCacheDatabase::kXmlParseError), "XML parse error");
    // 6 is none of the codes above, so the text has to come from the fallback.
    EXPECT_EQ(CCacheDatabase::S_GetErrorString(static_cast<CCacheDatabase::EResult>(6)), "Unknown error");
}

TEST(CacheDatabase, SkipsEntriesItCannotUse) {
    CScratchDir dir;
    // The count is what the entry itself adds. Names of 128 characters pass and 129 do not; names
    // with a non-ASCII letter, a slash or a backslash, and the names "." and "..", are refused.
    // The element's own name is not looked at, so "other" counts as an entry.
    const struct {
        std::string entry;
        size_t count;
    } cases[] = {
        {Entry("ok.vsmp"), 1},
        {"<entry date=\"2024-05-01\" name=\"x.vsmp\"/>", 0},
        {Entry("x.vsmp", "someday"), 0},
        {Entry(std::string(128, 'n')), 1},
        {Entry(std::string(129, 'n')), 0},
        {Entry("caf\xC3\xA9.vsmp"), 0},
        {Entry("../../Documents/a.vsmp"), 0},
        {Entry("sub\\a.vsmp"), 0},
        {Entry(".."), 0},
        {Entry("."), 0},
        {"<other date=\"2024-05-01\" time=\"10:20:30\" name=\"any.vsmp\"/>", 1},
    };
    for (const auto& c : cases) {
        // A usable entry follows the tested one in each case, so the total is count + 1 and a
        // refused entry is shown not to end the reading.
        const SRead read = ReadBytes(dir, Document(c.entry + Entry("kept.vsmp")));
        EXPECT_EQ(read.result, CCacheDatabase::kOk) << c.entry;
        EXPECT_EQ(read.count, c.count + 1) << c.entry;
    }
}

TEST(CacheDatabase, FirstDuplicateWinsAndReadingStopsAtItsCap) {
    CScratchDir dir;
    // The two dates of "a.vsmp" lie on either side of that of "b.vsmp". Were the later one kept,
    // "a" would date from 2022 and "b" from 2021 would be the oldest; the answer "a" proves that
    // 2020 stayed.
    WriteFileBytes(dir / "cache_db.xml",
                   Document(Entry("a.vsmp", "2020-01-01") + Entry("b.vsmp", "2021-01-01") +
                            Entry("a.vsmp", "2022-01-01")));
    CCacheDatabase db(wxString::FromUTF8(dir / "cache_db.xml"));
    ASSERT_EQ(db.Read(), CCacheDatabase::kOk);
    wxString oldest;
    ASSERT_TRUE(db.GetOldestEntry(oldest));
    EXPECT_EQ(oldest, "a.vsmp");

    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += Entry("f" + std::to_string(i) + ".vsmp");
    // All the names differ, so only the cap can bring the count below 10000.
    EXPECT_EQ(ReadBytes(dir, Document(many)).count, CCacheDatabase::kMaxRead);
}

// Nodes it cannot use count against the cap as well, so a file of them is read no further.
TEST(CacheDatabase, RefusedNodesCountAgainstTheReadCap) {
    CScratchDir dir;
    std::string refused;
    // Counting from 1 makes kMaxRead - 1 refused nodes. "last.vsmp" is then node number kMaxRead
    // and is still read; in the second document the XML comment takes that place and "late.vsmp"
    // falls one past the cap.
    for (size_t i = 1; i < CCacheDatabase::kMaxRead; ++i)
        refused += Entry("z.vsmp", "x");
    EXPECT_EQ(ReadBytes(dir, Document(refused + Entry("last.vsmp"))).count, 1u);
    EXPECT_EQ(ReadBytes(dir, Document(refused + "<!-- -->" + Entry("late.vsmp"))).count, 0u);
}

// A planted file nested, sized or declared past any database's bounds is a read error and
// ends no start.
TEST(CacheDatabase, HostileFilesAreReadErrors) {
    CScratchDir dir;
    std::string nested;
    for (int i = 0; i < 150000; ++i)
        nested += "<a>";
    // The third case puts 4 << 20 = 4,194,304 spaces before an entry that would be valid by
    // itself, so its size alone has to cause the refusal.
    const std::string cases[] = {
        Document(nested),
        "<!DOCTYPE root [<!ENTITY e \"x\">]>" + Document(Entry("&e;.vsmp")),
        Document(std::string(4 << 20, ' ') + Entry("a.vsmp")),
    };
    for (const std::string& bytes : cases) {
        const SRead read = ReadBytes(dir, bytes);
        // Prints just the first 60 characters, since a case can be megabytes long.
        EXPECT_EQ(read.result, CCacheDatabase::kReadError) << bytes.substr(0, 60);
        EXPECT_EQ(read.count, 0u);
    }
}

TEST(CacheDatabase, WritingStopsAtItsCap) {
    CScratchDir dir;
    CCacheDatabase db(wxString::FromUTF8(dir / "cache_db.xml"));
    // The numbers are padded to five digits so that name order equals number order. The names
    // written are then f00000 to f08193, which makes 8194 entries.
    for (int i = 0; i < 10000; ++i)
        db.Touch(wxString::Format("f%05d.vsmp", i));
    ASSERT_EQ(db.Write(), CCacheDatabase::kOk);
    const std::string bytes = ReadFileBytes(dir / "cache_db.xml");
    size_t elements = 0;
    for (size_t at = bytes.find("<entry"); at != std::string::npos; at = bytes.find("<entry", at + 1))
        ++elements;
    EXPECT_EQ(elements, CCacheDatabase::kMaxWritten);
    EXPECT_NE(bytes.find("name=\"f08193.vsmp\""), std::string::npos);
    EXPECT_EQ(bytes.find("name=\"f08194.vsmp\""), std::string::npos);
}

TEST(CacheDatabase, TiesOfTheSameSecondGoToTheFirstName) {
    CScratchDir dir;
    CCacheDatabase db(wxString::FromUTF8(dir / "cache_db.xml"));
    wxString oldest;
    EXPECT_FALSE(db.GetOldestEntry(oldest));
    // Touched within one second (retried when the clock ticks over in between).
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each attempt starts from an empty database, so both times belong to the same attempt.
        // "zeta" is touched first: if the order of touching decided a tie, it would be the answer.
        const wxDateTime before = wxDateTime::Now();
        db.RemoveAll();
        db.Touch("zeta.vsmp");
        db.Touch("alpha.vsmp");
        if (wxDateTime::Now().GetTicks() == before.GetTicks())
            break;
    }
    ASSERT_TRUE(db.GetOldestEntry(oldest));
    EXPECT_EQ(oldest, "alpha.vsmp");
    db.Remove("alpha.vsmp");
    ASSERT_TRUE(db.GetOldestEntry(oldest));
    EXPECT_EQ(oldest, "zeta.vsmp");
}

TEST(CacheDatabase, ChangedMarkFollowsWrites) {
    CScratchDir dir;
    const wxString path = wxString::FromUTF8(dir / "cache_db.xml");
    CCacheDatabase db(path);
    EXPECT_EQ(db.WriteIfChanged(), CCacheDatabase::kOk);
    EXPECT_FALSE(wxFileExists(path));
    // Removing a name that was never there still sets the changed mark.
    db.Remove("never.vsmp");
    EXPECT_TRUE(db.IsChanged());
    db.Touch("a.vsmp");
    ASSERT_EQ(db.WriteIfChanged(), CCacheDatabase::kOk);
    EXPECT_FALSE(db.IsChanged());

    // The folder "gone" does not exist, so the write fails. The mark stays set after a failure, as
    // the entries are not on disk yet.
    CCacheDatabase lost(wxString::FromUTF8(dir / "gone/cache_db.xml"));
    lost.Touch("a.vsmp");
    EXPECT_EQ(lost.Write(), CCacheDatabase::kWriteError);
    EXPECT_TRUE(lost.IsChanged());

    // Permission bits do not stop root, so the rest would fail there. The skip leaves the test at
    // this point, which is why the checks that work for any user come first.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    // Only the file is made read-only; its folder stays writable. The write must fail all the same
    // and leave the earlier content in place.
    chmod(path.utf8_str(), 0444);
    db.Touch("b.vsmp");
    EXPECT_EQ(db.Write(), CCacheDatabase::kWriteError);
    EXPECT_TRUE(db.IsChanged());
    EXPECT_EQ(ReadFileBytes(dir / "cache_db.xml").find("b.vsmp"), std::string::npos);
}
