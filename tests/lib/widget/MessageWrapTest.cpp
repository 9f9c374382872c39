#include "lib/widget/MessageWrap.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide: a line of 100 pixels holds 10.
int TenPixelsEach(const wxString& text) {
    return static_cast<int>(text.length()) * 10;
}

TEST(WrapMessage, BreaksAtBlanksThenInsideWordsWiderThanALine) {
    const struct {
        const char* message;
        const char* lines;
    } table[] = {
        {"", ""},
        {"short", "short"},
        {"one two three four", "one two\nthree four"},
        {"kept\n\nline feeds go\n", "kept\n\nline feeds\ngo\n"},
        // A path breaks after its last separator that fits...
        {"The file /home/a/projects/C4.vsmp is", "The file\n/home/a/\nprojects/\nC4.vsmp is"},
        {"C:\\music\\drums\\kit", "C:\\music\\\ndrums\\kit"},
        // ... and a word without one after the last character that fits.
        {"abcdefghijklmnopqrstuvwxyz end", "abcdefghij\nklmnopqrst\nuvwxyz end"},
        {"/abcdefghijklmnop", "/abcdefghi\njklmnop"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(Quarn::Widget::WrapMessage(row.message, 100, TenPixelsEach), row.lines) << row.message;
    }
}

TEST(WrapMessage, ALineNarrowerThanOneCharacterStillTakesOne) {
    EXPECT_EQ(Quarn::Widget::WrapMessage("abc de", 5, TenPixelsEach), "a\nb\nc\nd\ne");
}

} // namespace
