/*
 * Feeds ParseDeclarations the text of a build list together with its folder and checks the units
 * that come back, in the order they are written: kind, name, folder, source and dependencies.
 */
#include "tools/layercheck/Declarations.h"

#include <gtest/gtest.h>

using LayerCheck::ParseDeclarations;
using LayerCheck::SUnit;

// The library inside the comment yields no unit, so one is left. Its DEPENDS list stops at PCH:
// neither the words of the trailing comment nor the two headers count as dependencies.
TEST(LayerDeclarations, LibraryDependsEndAtTheNextKeywordAndCommentsAreIgnored) {
    const std::vector<SUnit> units = ParseDeclarations("# vesk_library(old DEPENDS gone)\n"
                                                       "vesk_library(codec\n"
                                                       "  DEPENDS foundation wx::base # the toolkit\n"
                                                       "  PCH <wx/string.h> <vector>)\n",
                                                       "/src/lib/codec");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].m_kind, SUnit::kLibrary);
    EXPECT_EQ(units[0].m_name, "codec");
    EXPECT_EQ(units[0].m_folder, "/src/lib/codec");
    EXPECT_EQ(units[0].m_depends, (std::vector<std::string>{"foundation", "wx::base"}));
}

TEST(LayerDeclarations, TestProgramsAndFuzzTargetsOfOneList) {
    const std::vector<SUnit> units =
        ParseDeclarations("vesk_tests(codec_tests THREADED DEPENDS codec)\n"
                          "vesk_fuzz_target(riff SOURCE RiffFuzz.cpp DEPENDS foundation)\n"
                          "vesk_library(headers)\n",
                          "/src/tests");
    // THREADED does not end up among the dependencies, SOURCE is joined to the folder, and a
    // library without DEPENDS gets an empty list.
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].m_kind, SUnit::kTests);
    EXPECT_EQ(units[0].m_depends, std::vector<std::string>{"codec"});
    EXPECT_EQ(units[1].m_kind, SUnit::kFuzzTarget);
    EXPECT_EQ(units[1].m_source, "/src/tests/RiffFuzz.cpp");
    EXPECT_EQ(units[1].m_depends, std::vector<std::string>{"foundation"});
    EXPECT_EQ(units[2].m_name, "headers");
    EXPECT_TRUE(units[2].m_depends.empty());
}
