/*
 * Checks that ScanIncludes returns the include directives of a text in order, each with its line
 * counted from 1.
 */
#include "tools/layercheck/Includes.h"

#include <gtest/gtest.h>

using LayerCheck::ScanIncludes;

TEST(LayerIncludes, DirectivesWithTheirLinesAndKinds) {
    const auto includes = ScanIncludes("#pragma once\n"
                                       "#include \"lib/foundation/Crc.h\"\n"
                                       "  #  include <vector>\n"
                                       "// #include \"commented/Out.h\"\n"
                                       "#include\"Local.h\"");
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].m_line, 2u);
    EXPECT_EQ(includes[0].m_name, "lib/foundation/Crc.h");
    EXPECT_FALSE(includes[0].m_angled);
    EXPECT_EQ(includes[1].m_line, 3u);
    EXPECT_EQ(includes[1].m_name, "vector");
    EXPECT_TRUE(includes[1].m_angled);
    EXPECT_EQ(includes[2].m_line, 5u);
    EXPECT_EQ(includes[2].m_name, "Local.h");
}
