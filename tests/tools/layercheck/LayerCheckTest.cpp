/*
 * Builds a small source tree on disk for each test, runs CheckLayers over it and compares the
 * described violations with whole expected lines. SetUp lays down a tree that passes; a test then
 * adds or rewrites files through Write and calls Check, so a finding comes from the test's own
 * change. The expected order goes by path, not by the order of writing.
 */
#include "tools/layercheck/LayerCheck.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using LayerCheck::CheckLayers;
using LayerCheck::Describe;
using LayerCheck::SViolation;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

// A small tree of three layers: base <- middle <- top, a test program of the
// middle layer and a fuzz target of the base.
class LayerTree : public testing::Test {
protected:
    void SetUp() override {
        Write("lib/base/CMakeLists.txt", "vesk_library(base DEPENDS wx::base)\n");
        Write("lib/base/Base.h", "#pragma once\n#include <wx/string.h>\n");
        // The relative include leads back into the file's own library, which needs no link to
        // itself.
        Write("lib/base/inner/Inner.cpp", "#include \"lib/base/Base.h\"\n#include \"../Base.h\"\n");
        Write("lib/middle/CMakeLists.txt", "# Middle layer.\nvesk_library(middle\n  DEPENDS base)\n");
        Write("lib/middle/Middle.h", "#include \"lib/base/Base.h\"\n");
        Write("app/top/CMakeLists.txt", "vesk_library(top DEPENDS middle wx::gui PCH <wx/wx.h>)\n");
        // The declaration of top names middle but not base, yet this file includes a header of
        // base: a link counts through other libraries, here top to middle to base.
        Write("app/top/Top.cpp",
              "#include \"lib/middle/Middle.h\"\n#include \"lib/base/Base.h\"\n#include <vector>\n");
        Write("tests/support/Helper.h", "#pragma once\n");
        Write("tests/lib/middle/CMakeLists.txt", "vesk_tests(middle_tests THREADED DEPENDS middle)\n");
        // Helper.h lies in no library; a test program may include it all the same.
        Write("tests/lib/middle/MiddleTest.cpp",
              "#include \"lib/middle/Middle.h\"\n#include \"lib/base/Base.h\"\n#include "
              "\"tests/support/Helper.h\"\n");
        Write("tests/fuzz/CMakeLists.txt", "vesk_fuzz_target(base SOURCE BaseFuzz.cpp DEPENDS base)\n");
        Write("tests/fuzz/BaseFuzz.cpp", "#include \"lib/base/Base.h\"\n");
    }

    // Tests also call this for names SetUp has written and count on the new text taking the old
    // one's place.
    void Write(const std::string& name, const std::string& text) {
        WriteFileBytes(m_tree.Path() / name, text);
    }

    // Compares as text, so a failed test prints readable messages; an empty list means the tree
    // passes.
    std::vector<std::string> Check() const {
        std::vector<std::string> found;
        for (const SViolation& violation : CheckLayers(m_tree.Path()))
            found.push_back(Describe(violation));
        return found;
    }

    CScratchDir m_tree;
};

using Found = std::vector<std::string>;

TEST_F(LayerTree, IncludesOfLinkedLayersPass) {
    EXPECT_EQ(Check(), Found{});
}

TEST_F(LayerTree, IncludeOfALayerAboveFails) {
    Write("lib/base/Wrong.cpp", "#include \"lib/base/Base.h\"\n\n#include \"app/top/Top.h\"\n");
    Write("app/top/Top.h", "#pragma once\n");
    EXPECT_EQ(Check(),
              Found{"lib/base/Wrong.cpp:3: \"app/top/Top.h\" is in library top, which base does not link"});
}

TEST_F(LayerTree, ProgramsMustLinkWhatTheyInclude) {
    Write("tests/lib/middle/TopTest.cpp", "#include \"app/top/Top.h\"\n");
    // The base in this message is the fuzz target of that name, judged by its own DEPENDS: it
    // links library base only, and middle lies above that.
    Write("tests/fuzz/BaseFuzz.cpp", "#include \"lib/middle/Middle.h\"\n");
    Write("app/top/Top.h", "#pragma once\n");
    EXPECT_EQ(Check(), (Found{"tests/fuzz/BaseFuzz.cpp:1: \"lib/middle/Middle.h\" is in library middle, "
                              "which base does not link",
                              "tests/lib/middle/TopTest.cpp:1: \"app/top/Top.h\" is in library top, which "
                              "middle_tests does not link"}));
}

TEST_F(LayerTree, HeadersOutsideEveryLibraryFail) {
    Write("lib/loose/Loose.h", "#pragma once\n");
    // Helper.h passes in the test program of SetUp but not here, because top is a library.
    Write("app/top/UsesLoose.cpp", "#include \"lib/loose/Loose.h\"\n#include \"tests/support/Helper.h\"\n");
    EXPECT_EQ(Check(), (Found{"app/top/UsesLoose.cpp:1: \"lib/loose/Loose.h\" belongs to no library",
                              "app/top/UsesLoose.cpp:2: \"tests/support/Helper.h\" belongs to no library"}));
}

TEST_F(LayerTree, ALibraryAddedLaterIsCheckedByItsOwnDeclaration) {
    Write("lib/added/CMakeLists.txt", "vesk_library(added DEPENDS base)\n");
    Write("lib/added/Added.cpp", "#include \"lib/base/Base.h\"\n#include \"lib/middle/Middle.h\"\n");
    Write("lib/loose/Loose.h", "#pragma once\n");
    Write("lib/loose/CMakeLists.txt", "vesk_library(loose)\n");
    Write("lib/middle/UsesLoose.cpp", "#include \"lib/loose/Loose.h\"\n");
    // Once loose has a declaration and middle names it, the include of Loose.h passes. That leaves
    // added, which links base but not middle.
    Write("lib/middle/CMakeLists.txt", "vesk_library(middle DEPENDS base loose)\n");
    EXPECT_EQ(Check(), Found{"lib/added/Added.cpp:2: \"lib/middle/Middle.h\" is in library middle, which "
                             "added does not link"});
}

TEST_F(LayerTree, BuildAndHiddenFoldersAreSkipped) {
    // Both copies declare base again and include a header of top, which base does not link, so a
    // walk into either folder would show up as a finding.
    Write("build/test/CMakeCache.txt", "");
    Write("build/test/lib/base/CMakeLists.txt", "vesk_library(base DEPENDS wx::base)\n");
    Write("build/test/lib/base/Generated.cpp", "#include \"app/top/Top.h\"\n");
    Write(".cache/lib/base/CMakeLists.txt", "vesk_library(base DEPENDS wx::base)\n");
    Write(".cache/lib/base/Old.cpp", "#include \"app/top/Top.h\"\n");
    Write("app/top/Top.h", "#pragma once\n");
    EXPECT_EQ(Check(), Found{});
}

} // namespace
