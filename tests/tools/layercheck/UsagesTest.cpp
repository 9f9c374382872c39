/*
 * These tests pin down the usage check in two steps: how comments and literals are blanked out of
 * source text, and which uses of a rule's patterns in a tree are then reported. The fixture writes
 * small files into a scratch folder, runs one fixed rule over it and turns every finding into its
 * printed line, so the tree tests compare whole messages.
 */
#include "tools/layercheck/Usages.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using LayerCheck::BlankCommentsAndLiterals;
using LayerCheck::CheckUsages;
using LayerCheck::Describe;
using LayerCheck::SUsage;
using LayerCheck::SUsageRule;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

TEST(UsageBlanking, CommentsAndLiteralsBecomeSpacesAndLinesStay) {
    const std::string gap(12, ' ');
    const struct {
        std::string source;
        std::string blanked;
    } cases[] = {
        {"a(); // fopen(x)\nb();", "a(); " + std::string(11, ' ') + "\nb();"},
        {"a /* fopen\n ifstream */ b", "a " + std::string(8, ' ') + "\n" + gap + " b"},
        {"f(\"fopen(\\\"x\\\")\", 'c');", "f(\"" + gap + "\", ' ');"},
        {"auto s = R\"x(fopen(\")x\"; g();", "auto s = R\"" + std::string(11, ' ') + "\"; g();"},
        {"int n = 1'000'000; fopen(p);", "int n = 1'000'000; fopen(p);"},
        {"x = \"unclosed\ny = fopen;", "x = \"" + std::string(8, ' ') + "\ny = fopen;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlankCommentsAndLiterals(c.source), c.blanked) << c.source;
}

class UsageTree : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        WriteFileBytes(m_tree.Path() / name, text);
    }

    std::vector<std::string> Check() const {
        const SUsageRule rule{.m_name = "reader",
                              .m_patterns = {R"(\bfopen\s*\()", R"(\bwxXmlDocument\b)"},
                              .m_scope = {"lib", "app/Main.cpp"},
                              .m_allowed = {"lib/bounded", "lib/io/Writer.cpp"},
                              .m_why = "outside files are read through the bounded step"};
        std::vector<std::string> found;
        for (const SUsage& usage : CheckUsages(m_tree.Path(), {rule}))
            found.push_back(Describe(usage));
        return found;
    }

    // GoogleTest builds a new fixture for each test, so files written by one test are not in the
    // tree of another.
    CScratchDir m_tree;
};

TEST_F(UsageTree, UsesInScopeAndOutsideTheExceptionsAreNamedWithTheirLines) {
    Write("lib/io/Reader.cpp", "// fopen( in a comment\nvoid f() {\n  fopen(p); wxXmlDocument d;\n}\n");
    Write("lib/io/Writer.cpp", "void g() { fopen(p); }\n");
    Write("lib/bounded/inner/Load.h", "wxXmlDocument d;\n");
    Write("app/Main.cpp", "const char* s = \"fopen(\";\nFILE* f = fopen (p);\n");
    Write("app/Other.cpp", "fopen(p);\n");
    Write("tests/ReaderTest.cpp", "fopen(p);\n");
    Write("lib/io/notes.txt", "fopen(p);\n");
    Write("build/CMakeCache.txt", "");
    Write("build/lib/Generated.cpp", "fopen(p);\n");
    Write("lib/.hidden/Secret.cpp", "fopen(p);\n");
    // The \b anchors reject both names: "myfopen" has no word boundary before the f, and
    // "wxXmlDocumentCount" has none after the t.
    Write("lib/io/Names.cpp", "void myfopen(); int wxXmlDocumentCount;\n");
    const std::string why = " breaks the reader rule: outside files are read through the bounded step";
    // The comparison includes the order: app/Main.cpp comes before lib/io/Reader.cpp although it
    // was written later. Two hits on one line count as two findings.
    EXPECT_EQ(Check(),
              (std::vector<std::string>{"app/Main.cpp:2: fopen (" + why, "lib/io/Reader.cpp:3: fopen(" + why,
                                        "lib/io/Reader.cpp:3: wxXmlDocument" + why}));
}

TEST_F(UsageTree, ARuleWithoutPatternsFindsNothing) {
    Write("lib/io/Reader.cpp", "fopen(p);\n");
    EXPECT_TRUE(CheckUsages(m_tree.Path(), {SUsageRule{"empty", {}, {}, {}, ""}}).empty());
}

} // namespace
