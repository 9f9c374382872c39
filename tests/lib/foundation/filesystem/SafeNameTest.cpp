/*
 * Checks that any text can be turned into one harmless file name, and that joining it to a folder
 * gives a path directly below that folder.
 */
#include "lib/foundation/filesystem/SafeName.h"

#include <gtest/gtest.h>

using namespace Quarn::FileSystem;

namespace {

TEST(SafeNameTest, NamesCannotLeaveOrStandForTheirFolderNorHide) {
    // Each replaced character becomes one underscore: "../etc" loses two dots and a slash and
    // gives "___etc". Dots are replaced only at the start, so "a..b." stays.
    const std::pair<wxString, wxString> cases[] = {
        {"Bank A", "Bank A"},
        {"../etc", "___etc"},
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {"a\\b", "a_b"},
        {"x\x01y\x7F", "x_y_"},
        {"...", "___"},
        {".hidden", "_hidden"},
        {"...none", "___none"},
        {". x.y", "_ x.y"},
        {"a..b.", "a..b."},
        {wxString::FromUTF8("Fl\xC3\xBCgel"), wxString::FromUTF8("Fl\xC3\xBCgel")},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(MakeSafeName(name), safe) << name;
}

TEST(SafeNameTest, JoinedPathsStayDirectlyBelowTheFolder) {
    for (const char* name : {"..", ".", "../../x", "a/b", ""}) {
        wxString path;
        ASSERT_TRUE(JoinSafeName("/tmp/base", name, path)) << name;
        // Holds only if the name brought no separator of its own into the path.
        EXPECT_EQ(path.BeforeLast('/'), "/tmp/base") << name;
    }
    wxString path;
    // The base already ends in a separator, and no second one is added.
    ASSERT_TRUE(JoinSafeName("/tmp/base/", "Pads/Strings", path));
    EXPECT_EQ(path, "/tmp/base/Pads_Strings");
}

} // namespace
