// The bundle description file: what the writer puts down reads back with its order and
// defaults, and every damaged or escaping description is refused.
#include "lib/filemanager/bundle/BundleMeta.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quarn::FileManager::Feature;

constexpr unsigned kUnset = 0xFFFFFFFF;

wxArrayString Paths(std::initializer_list<const char*> paths) {
    wxArrayString list;
    for (const char* path : paths)
        list.Add(path);
    return list;
}

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    return text;
}

class BundleMetaTest : public testing::Test {
protected:
    wxString Path() const { return wxString::FromUTF8(m_scratch / "meta.xml"); }
    void Write(const std::string& text) { TestSupport::WriteFileBytes(m_scratch.Path() / "meta.xml", text); }
    std::string Read() const { return TestSupport::ReadFileBytes(m_scratch.Path() / "meta.xml"); }
    // A root with the required attributes around the children.
    void WriteRoot(const std::string& children) {
        Write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bundle version=\"1\" product=\"46\" source=\"0\">" +
            children + "</bundle>\n");
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(BundleMetaTest, WrittenAttributesAndEntriesReadBackInOrder) {
    CMetaOut out(Path());
    out.AddDep("Program/Bank A/Strings.vk3f",
               Paths({"Samp Lib/Bank A/Violin.vsmp", "Samp Lib/Bank B/Cello.vsmp"}));
    out.SetBundleVersion(1);
    out.SetContentVersion(0);
    out.SetProductId(46);
    out.SetProductVersion(145);
    out.SetSrc(kUnset);
    out.SetIsConverted();
    out.SetConversionCount(2);
    out.SetIssueCount(1);
    out.AddDep("Samp Lib/Bank A/Violin.vsmp", wxArrayString());
    ASSERT_TRUE(out.Save());

    const std::string text = Read();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<bundle version=\"1\" content_version=\"0\" product=\"46\" product_version=\"145\" "
                        "source=\"-1\" isConverted=\"1\" conversionCount=\"2\" issueCount=\"1\">\n"
                        "  <file name=\"Program/Bank A/Strings.vk3f\" depCnt=\"2\" "
                        "dep0=\"Samp Lib/Bank A/Violin.vsmp\" dep1=\"Samp Lib/Bank B/Cello.vsmp\"/>\n"
                        "  <file name=\"Samp Lib/Bank A/Violin.vsmp\" depCnt=\"0\"/>\n</bundle>"),
              std::string::npos)
        << text;

    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.GetBundleVersion(), 1u);
    EXPECT_EQ(in.GetProductId(), 46u);
    EXPECT_EQ(in.GetProductVersion(), 145u);
    EXPECT_EQ(in.GetContentVersion(), 0u);
    EXPECT_EQ(in.GetSrc(), kUnset);
    EXPECT_TRUE(in.GetIsConverted());
    EXPECT_EQ(in.GetConversionCount(), 2u);
    EXPECT_EQ(in.GetIssueCount(), 1u);
    ASSERT_EQ(in.GetDeps().size(), 2u);
    EXPECT_EQ(in.GetDeps()[0].path, "Program/Bank A/Strings.vk3f");
    EXPECT_EQ(in.GetDeps()[0].deps,
              (std::vector<wxString>{"Samp Lib/Bank A/Violin.vsmp", "Samp Lib/Bank B/Cello.vsmp"}));
    EXPECT_EQ(in.GetDeps()[1].path, "Samp Lib/Bank A/Violin.vsmp");
    EXPECT_TRUE(in.GetDeps()[1].deps.empty());
}

TEST_F(BundleMetaTest, AFileUsingThousandsOfOthersReadsThemInOrder) {
    wxArrayString deps;
    for (int i = 0; i < 5000; ++i)
        deps.Add(wxString::Format("Samp Lib/Bank A/S%d.vsmp", i));
    CMetaOut out(Path());
    out.SetBundleVersion(1);
    out.SetProductId(46);
    out.SetSrc(0);
    out.AddDep("Program/Bank A/P.vk3f", deps);
    ASSERT_TRUE(out.Save());
    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    ASSERT_EQ(in.GetDeps().size(), 1u);
    EXPECT_EQ(in.GetDeps()[0].deps, std::vector<wxString>(deps.begin(), deps.end()));
}

TEST_F(BundleMetaTest, OptionalAttributesTakeTheirDefaults) {
    // "version" 2 loads: refusing a newer bundle is the caller's job. Two entries of one
    // name stay two.
    Write("<bundle version=\"2\" product=\"57\" source=\"3\"><file name=\"P/a.vl5p\" depCnt=\"0\"/>"
          "<file name=\"P/a.vl5p\" depCnt=\"1\" dep0=\"S/x.vsmp\" dep1=\"S/ignored.vsmp\"/></bundle>");
    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.GetBundleVersion(), 2u);
    EXPECT_EQ(in.GetSrc(), 3u);
    EXPECT_EQ(in.GetProductVersion(), kUnset);
    EXPECT_EQ(in.GetContentVersion(), kUnset);
    EXPECT_FALSE(in.GetIsConverted());
    EXPECT_EQ(in.GetConversionCount(), 0u);
    EXPECT_EQ(in.GetIssueCount(), 0u);
    ASSERT_EQ(in.GetDeps().size(), 2u);
    EXPECT_EQ(in.GetDeps()[1].deps, std::vector<wxString>{"S/x.vsmp"});
}

TEST_F(BundleMetaTest, DamagedOrEscapingDescriptionsDoNotLoad) {
    const std::string good = "<file name=\"P/a.vl5p\" depCnt=\"0\"/>";
    const struct {
        const char* what;
        std::string document;
        size_t entriesKept;
        const char* why; // begins the reason given
    } cases[] = {
        {"no file", "", 0, "the file could not be opened"},
        {"not XML", "<bundle", 0, "the document is not well-formed XML"},
        {"other root",
         "<?xml version=\"1.0\"?><backup version=\"1\" product=\"1\" source=\"0\">" + good + "</backup>", 0,
         "its root element is not \"bundle\""},
        {"no version", "<bundle product=\"1\" source=\"0\">" + good + "</bundle>", 0,
         "its root element lacks"},
        {"no product", "<bundle version=\"1\" source=\"0\">" + good + "</bundle>", 0,
         "its root element lacks"},
        {"no source", "<bundle version=\"1\" product=\"1\">" + good + "</bundle>", 0,
         "its root element lacks"},
        {"no child", "<bundle version=\"1\" product=\"1\" source=\"0\"/>", 0, "it names no file"},
        {"a comment child",
         "<bundle version=\"1\" product=\"1\" source=\"0\">" + good + "<!-- x --></bundle>", 1,
         "line 1 is not a \"file\" element"},
        {"another element",
         "<bundle version=\"1\" product=\"1\" source=\"0\">" + good + "<dir name=\"P\"/></bundle>", 1,
         "line 1 is not a \"file\" element"},
        {"no name", "<bundle version=\"1\" product=\"1\" source=\"0\"><file depCnt=\"0\"/></bundle>", 0,
         "line 1 lacks \"name\" or \"depCnt\""},
        {"no depCnt",
         "<bundle version=\"1\" product=\"1\" source=\"0\">" + good + "<file name=\"P/b\"/></bundle>", 1,
         "line 1 lacks \"name\" or \"depCnt\""},
        {"depCnt beyond the deps",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"P/b\" depCnt=\"2\" "
         "dep0=\"S/x\"/></bundle>",
         0, "line 1 names fewer dependencies than its \"depCnt\" of 2"},
        {"depCnt -1",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"P/b\" depCnt=\"-1\"/></bundle>", 0,
         "line 1 names fewer dependencies"},
        {"name with a parent step",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"../x.vl5p\" depCnt=\"0\"/></bundle>",
         0, "line 1 names a path outside the bundle"},
        {"absolute name",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"/tmp/x\" depCnt=\"0\"/></bundle>", 0,
         "line 1 names a path outside the bundle"},
        {"dep with a parent step inside",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"P/b\" depCnt=\"1\" "
         "dep0=\"S/../../x\"/></bundle>",
         0, "line 1 names a dependency outside the bundle"},
        {"dep naming the root",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"P/b\" depCnt=\"1\" "
         "dep0=\".\"/></bundle>",
         0, "line 1 names a dependency outside the bundle"},
        {"empty name",
         "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"\" depCnt=\"0\"/></bundle>", 0,
         "line 1 names a path outside the bundle"},
        {"dep number with a leading zero",
         "<bundle version=\"1\" product=\"1\" source=\"0\">" + good +
             "<file name=\"P/b\" depCnt=\"1\" dep00=\"S/x\"/></bundle>",
         1, "line 1 names fewer dependencies than its \"depCnt\" of 1"},
        {"150 000 nested elements",
         "<bundle version=\"1\" product=\"1\" source=\"0\">" + good + Nested(150000) + "</bundle>", 1,
         "the document nests elements more than 16 deep"},
        {"a document type",
         "<!DOCTYPE bundle [<!ENTITY e \"P/a.vl5p\">]><bundle version=\"1\" product=\"1\" source=\"0\">"
         "<file name=\"&e;\" depCnt=\"0\"/></bundle>",
         0, "the document declares a document type"},
    };
    for (const auto& c : cases) {
        if (c.document.empty())
            std::filesystem::remove(m_scratch.Path() / "meta.xml");
        else
            Write(c.document);
        CMetaIn in(Path());
        wxString why;
        EXPECT_FALSE(in.Load(&why)) << c.what;
        EXPECT_TRUE(why.StartsWith(c.why)) << c.what << ": " << why;
        EXPECT_EQ(in.GetDeps().size(), c.entriesKept) << c.what;
    }
}

TEST_F(BundleMetaTest, NumbersReadAsTheirLow32Bits) {
    const struct {
        const char* text;
        unsigned value;
    } cases[] = {{"-1", kUnset}, {"4294967297", 1}, {"12abc", 12}, {"abc", 0}, {"+7", 7}};
    for (const auto& c : cases) {
        Write("<bundle version=\"1\" product=\"" + std::string(c.text) +
              "\" source=\"0\"><file name=\"P/a\" depCnt=\"0\"/></bundle>");
        CMetaIn in(Path());
        ASSERT_TRUE(in.Load()) << c.text;
        EXPECT_EQ(in.GetProductId(), c.value) << c.text;
    }
    // A count that is no number is 0: the dep attributes are ignored.
    WriteRoot("<file name=\"P/a\" depCnt=\"x\" dep0=\"S/b\"/>");
    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    EXPECT_TRUE(in.GetDeps()[0].deps.empty());
}

TEST_F(BundleMetaTest, LoadStartsFromAnEmptyList) {
    WriteRoot("<file name=\"P/a\" depCnt=\"0\"/><file name=\"P/b\" depCnt=\"0\"/>");
    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.GetDeps().size(), 2u);
}

TEST(BundlePaths, OnlyPlainStepsStayInsideTheBundle) {
    for (const char* path : {"Program/Bank A/Strings.vk3f", "a", "Samp Lib/..x/.hidden", "a./.b"})
        EXPECT_TRUE(IsInsideBundle(path)) << path;
    for (const char* path : {"", "/etc/passwd", "..", "a/../../b", "a//b", "./a", "a/"})
        EXPECT_FALSE(IsInsideBundle(path)) << path;
    wxString path = "a/b/c";
    PathConvert_Host2File(path);
    EXPECT_EQ(path, "a/b/c");
    PathConvert_File2Host(path);
    EXPECT_EQ(path, "a/b/c");
}

} // namespace
