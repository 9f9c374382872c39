// The description written from a bundle's file tree: each file once, without recursion,
// and to its end round a cycle.
#include "lib/filemanager/bundle/TreeDescription.h"

#include "tests/support/ScratchDir.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Quarn::FileManager::Feature;

SDep EntryOf(const std::string& path, const std::vector<std::string>& deps) {
    return SDep(path, std::vector<wxString>(deps.begin(), deps.end()));
}

// "f0" to "f<files - 1>", each using the next.
std::vector<SDep> ChainOf(int files) {
    std::vector<SDep> entries;
    for (int i = 0; i + 1 < files; ++i)
        entries.push_back(EntryOf("f" + std::to_string(i), {"f" + std::to_string(i + 1)}));
    return entries;
}

// "top" uses both files of the first level, each file of a level both of the next, 2^levels
// ways down to "bottom".
std::vector<SDep> DiamondsOf(int levels) {
    const auto name = [](int level, char side) { return "L" + std::to_string(level) + side; };
    std::vector<SDep> entries{EntryOf("top", {name(0, 'a'), name(0, 'b')})};
    for (int level = 0; level < levels; ++level)
        for (const char side : {'a', 'b'})
            entries.push_back(level + 1 < levels
                                  ? EntryOf(name(level, side), {name(level + 1, 'a'), name(level + 1, 'b')})
                                  : EntryOf(name(level, side), {"bottom"}));
    return entries;
}

// Each entry as "path:dep,dep", in order.
std::vector<std::string> LinesOf(const std::vector<SDep>& entries) {
    std::vector<std::string> out;
    for (const SDep& entry : entries) {
        std::string line = entry.path.utf8_string() + ":";
        for (const wxString& dep : entry.deps)
            line += dep.utf8_string() + (&dep == &entry.deps.back() ? "" : ",");
        out.push_back(line);
    }
    return out;
}

// The entries of the description written and read back.
std::vector<std::string> Described(const std::vector<SDep>& entries) {
    TestSupport::CScratchDir scratch;
    const wxString path = scratch / "meta.xml";
    const CFileTree tree(entries, Quarn::FileSystem::CFolder("/b"));
    // A walk one call deeper per file would need about a megabyte of stack on the chain.
    TestSupport::RunOnSmallStack(256 << 10, [&] {
        CMetaOut meta(path);
        meta.SetBundleVersion(1);
        meta.SetProductId(46);
        meta.SetProductVersion(1);
        meta.SetContentVersion(1);
        meta.SetSrc(0);
        DescribeTree(tree, meta);
        ASSERT_TRUE(meta.Save());
    });
    CMetaIn read(path);
    wxString why;
    EXPECT_TRUE(read.Load(&why)) << why;
    return LinesOf(read.TakeDeps());
}

} // namespace

TEST(TreeDescription, EachFileIsDescribedOnceBeforeTheFilesItUses) {
    struct SCase {
        const char* what;
        std::vector<SDep> entries;
    };
    const SCase cases[] = {
        {"a chain of 20,000 files", ChainOf(20000)},
        {"30 levels of diamonds", DiamondsOf(30)},
        {"a cycle", {EntryOf("top", {"a"}), EntryOf("a", {"b", "leaf"}), EntryOf("b", {"a"})}},
    };
    for (const SCase& c : cases) {
        std::vector<std::string> described = Described(c.entries);
        std::vector<std::string> expected = LinesOf(c.entries);
        if (c.entries.size() == 19999u) {
            EXPECT_EQ(described, expected) << "the chain's order";
        }
        std::sort(described.begin(), described.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(described, expected) << c.what;
    }
}
