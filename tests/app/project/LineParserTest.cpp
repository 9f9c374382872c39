/*
 * Checks that the parser splits UTF-8 text into lines and characters and keeps answering with
 * empty values once the text is used up.
 */
#include "app/project/LineParser.h"

#include <gtest/gtest.h>

using Project::CLineParser;

TEST(LineParser, LinesDropCarriageReturnsAndEndInEmptyLines) {
    // Only line feeds split: the lone carriage return in "b\rc" is dropped, which gives "bc" and
    // not two lines.
    const std::string text = "a\r\nb\rc\n\nü";
    CLineParser parser(&text);
    EXPECT_EQ(parser.GetNextLine(), "a");
    EXPECT_EQ(parser.GetNextLine(), "bc");
    EXPECT_EQ(parser.GetNextLine(), "");
    EXPECT_EQ(parser.GetNextLine(), wxString::FromUTF8("ü"));
    EXPECT_TRUE(parser.IsAtEnd());
    EXPECT_EQ(parser.GetNextLine(), "");
    EXPECT_EQ(parser.GetNextLine(), "");
}

TEST(LineParser, CharactersStopAtTheEnd) {
    const std::string text = "äxy";
    CLineParser parser(&text);
    EXPECT_EQ(parser.GetNextChar(), wxUniChar(0xE4));
    EXPECT_EQ(parser.GetNextChar(), 'x');
    EXPECT_EQ(parser.GetNextChar(), 'y');
    EXPECT_EQ(parser.GetNextChar(), wxUniChar(0));
    EXPECT_EQ(parser.GetNextChar(), wxUniChar(0));
    EXPECT_TRUE(parser.IsAtEnd());
}
