/*
 * Checks that a project name is split into main name, sub-name, aux name, format and revision, and
 * that the same parts can be formed into a name again. One table covers parsing, with incomplete
 * and odd suffixes, and one covers forming. The last test joins the two by parsing names that were
 * just formed.
 */
#include "app/namemonitor/VSMPName.h"

#include <gtest/gtest.h>

using NameMonitor::CVSMPName;
using namespace Dufa::VeskSmp;

namespace {

struct SParsed {
    const char* name;
    const char* main;
    const char* sub;
    const char* aux;
    EFormat format;
    uint32_t revision;
};

TEST(VSMPName, SplitsNamesAndReadsTheirSuffix) {
    // The first underscore ends the main name. With a second one, the text between them is the
    // sub-name and everything after it the aux name, so "A_B_C_D" gives "C_D". With a single
    // underscore the sub-name stays empty. A lone revision digit counts as tens: "v2" is 20 and
    // "3.25" is 25.
    const SParsed cases[] = {
        {"Cello", "Cello", "", "", kFormatNone, 0},
        {"Cello_Soft", "Cello", "", "Soft", kFormatNone, 0},
        {"Cello_Soft_Bright v2", "Cello", "Soft", "Bright", kFormat1, 20},
        {"Cello_Soft_Bright V7  ", "Cello", "Soft", "Bright", kFormat1, 70},
        {"Cello_Soft_Bright 2.3", "Cello", "Soft", "Bright", kFormat2, 30},
        {"Cello_Bright 3.25", "Cello", "", "Bright", kFormat3, 25},
        {"Cello_Bright 4.2", "Cello", "", "Bright", kFormat4, 20},
        {"A_B_C_D", "A", "B", "C_D", kFormatNone, 0},
        {"A__B", "A", "", "B", kFormatNone, 0},
        {"A_", "A", "", "", kFormatNone, 0},
        {"_x", "", "", "x", kFormatNone, 0},
        // An aux name ending in v and a letter is read as format 1 and kept whole.
        {"Pad_Warm_Slow vx", "Pad", "Warm", "Slow vx", kFormat1, 0},
        // A point without a digit after it sets the format only; a two-digit suffix is always cut.
        {"Pad_Slow 3.x", "Pad", "", "Slow 3.x", kFormat3, 0},
        {"Pad_Slow x.yz", "Pad", "", "Slow", kFormatNone, 0},
        {"Pad_ab", "Pad", "", "ab", kFormatNone, 0},
    };
    for (const SParsed& c : cases) {
        SCOPED_TRACE(c.name);
        const CVSMPName parsed{wxString(c.name)};
        // The full name is kept as given, even the trailing blanks of "V7  " that the aux name and
        // the revision ignore.
        EXPECT_EQ(parsed.GetName(), c.name);
        EXPECT_EQ(parsed.GetMainName(), c.main);
        EXPECT_EQ(parsed.GetSubName(), c.sub);
        EXPECT_EQ(parsed.GetAuxName(), c.aux);
        EXPECT_EQ(parsed.GetFormat(), c.format);
        EXPECT_EQ(parsed.GetRevision(), c.revision);
    }
}

TEST(VSMPName, FormsTheNameOfEachFormat) {
    // Formats 3 and 4 leave out the sub-name and write the revision as two digits without a
    // trailing zero: 20 becomes "2", 7 becomes "07" and 0 becomes "0". A format without a naming
    // rule yields the text "ERROR".
    const struct {
        EFormat format;
        uint32_t revision;
        const char* name;
    } cases[] = {
        {kFormat1, 20, "Cello_Soft_Bright v2"},
        {kFormat2, 30, "Cello_Soft_Bright 2.3"},
        {kFormat3, 25, "Cello_Bright 3.25"},
        {kFormat3, 20, "Cello_Bright 3.2"},
        {kFormat4, 7, "Cello_Bright 4.07"},
        {kFormat4, 0, "Cello_Bright 4.0"},
        {kFormatNone, 20, "ERROR"},
        {static_cast<EFormat>(5), 20, "ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CVSMPName::GetProjectName(c.format, "Cello", "Soft", "Bright", c.revision), c.name);
    }
}

TEST(VSMPName, FormedNamesReadBackToTheirParts) {
    // Formats 3 and 4 do not write the sub-name, so a round trip can hold only with an empty one.
    for (const auto& [format, sub, revision] : {std::tuple{kFormat1, "Soft", 20u},
                                                {kFormat2, "Soft", 30u},
                                                {kFormat3, "", 25u},
                                                {kFormat4, "", 20u}}) {
        const CVSMPName parsed(CVSMPName::GetProjectName(format, "Cello", sub, "Bright", revision));
        SCOPED_TRACE(parsed.GetName());
        EXPECT_EQ(parsed.GetMainName(), "Cello");
        EXPECT_EQ(parsed.GetSubName(), sub);
        EXPECT_EQ(parsed.GetAuxName(), "Bright");
        EXPECT_EQ(parsed.GetFormat(), format);
        EXPECT_EQ(parsed.GetRevision(), revision);
    }
}

} // namespace
