/*
 * Checks that a file dialog filter is turned into a wildcard only when it holds one description
 * and pattern pair that names specific extensions.
 */
#include "app/controls/WidgetDialogs.h"

#include "lib/foundation/widget/Wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(WidgetDialogs, SingleFiltersBecomeWildcards) {
    // Several patterns joined by semicolons still count as one filter, while a second pair, a
    // catch-all pattern or an empty string is refused.
    const struct {
        const char* filter;
        bool single;
        const char* formatted;
    } table[] = {
        {"Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3", true, "Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"},
        {"(*.wav)|*.wav", true, "(*.wav)|*.wav"},
        {"Vesk Sample Project file (*.vsmpproj)|*.vsmpproj", true,
         "Vesk Sample Project file (*.vsmpproj)|*.vsmpproj"},
        {"Audio (*.wav)|*.wav|All (*.*)|*.*", false, ""},
        {"All files|*", false, ""},
        {"Any (*.*)|*.*", false, ""},
        {"", false, ""},
    };
    for (const auto& row : table) {
        Quarn::Widget::CWildcard wildcard;
        EXPECT_EQ(ParseSingleFilter(row.filter, wildcard), row.single) << row.filter;
        if (row.single) {
            EXPECT_EQ(wildcard.GetFormatted(), row.formatted) << row.filter;
        }
    }
}

} // namespace
