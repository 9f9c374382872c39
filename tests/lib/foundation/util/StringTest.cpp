#include "lib/foundation/util/String.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quarn::Util;

TEST(MixCase, RaisesFirstLetterOfEachWordAndLowersNothing) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"sound bank", "Sound Bank"},
        {"SOUND bank", "SOUND Bank"},
        {"program", "Program"},
        // The second space consumes the flag, so the word keeps its letter.
        {"sound  bank", "Sound  bank"},
        // A leading space takes the flag itself.
        {" bank", " bank"},
        {"a-b c1 2d", "A-b C1 2d"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String::ToMixCase(wxString::FromUTF8(c.in)), wxString::FromUTF8(c.out)) << c.in;
}

TEST(WideString, DecodesEveryCodePointLength) {
    EXPECT_EQ(String::ToWideString("Piano 1"), L"Piano 1");
    EXPECT_EQ(String::ToWideString(""), L"");
    EXPECT_EQ(String::ToWideString("caf\xC3\xA9"), L"caf\u00E9");
    EXPECT_EQ(String::ToWideString("\xE2\x82\xAC"), L"\u20AC");
    EXPECT_EQ(String::ToWideString("\xF0\x9F\x8E\xB9"), std::wstring(1, static_cast<wchar_t>(0x1F3B9)));
    EXPECT_EQ(String::ToWideString(std::string("\xF4\x8F\xBF\xBF")),
              std::wstring(1, static_cast<wchar_t>(0x10FFFF)));
    // A byte string may hold a zero byte; the C-string form stops there.
    EXPECT_EQ(String::ToWideString(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(WideString, InvalidBytesThrowRangeError) {
    const char* const invalid[] = {
        "\x80",             // continuation byte without a lead
        "caf\xC3",          // truncated sequence at the end
        "\xC3(",            // lead byte followed by a non-continuation
        "\xC0\xAF",         // overlong '/'
        "\xE0\x80\xAF",     // overlong three-byte form
        "\xED\xA0\x80",     // UTF-16 surrogate
        "\xF4\x90\x80\x80", // above 0x10FFFF
        "\xFF",             // never valid
    };
    for (const char* bytes : invalid)
        EXPECT_THROW(String::ToWideString(bytes), std::range_error) << testing::PrintToString(bytes);
}

TEST(NameLetters, AccentsAreFoldedInBothCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"\xC3\xA2\xC3\xA4\xC3\xA1\xC3\xA0\xC3\xA5", "aaaaa"},
        {"\xC3\x82\xC3\x84\xC3\x81\xC3\x80\xC3\x85", "AAAAA"},
        {"\xC3\xB4\xC3\xB6\xC3\xB3\xC3\xB2 \xC3\xBB\xC3\xBC\xC3\xBA\xC3\xB9", "oooo uuuu"},
        {"\xC3\xAA\xC3\xAB\xC3\xA9\xC3\xA8 \xC3\xAE\xC3\xAF\xC3\xAD\xC3\xAC", "eeee iiii"},
        {"\xC3\xBF\xC3\xBD \xC5\xB8\xC3\x9D", "yy YY"},
        {"\xC3\xB1\xC3\x9F plain", "\xC3\xB1\xC3\x9F plain"},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(String::FoldAccents(wxString::FromUTF8(text)), wxString::FromUTF8(folded)) << folded;
    // Every other letter outside ASCII is "_".
    EXPECT_EQ(String::ToAsciiName(wxString::FromUTF8("Fl\xC3\xB6te Stra\xC3\x9F"
                                                     "e \xE6\x97\xA5")),
              "Flote Stra_e _");
}
