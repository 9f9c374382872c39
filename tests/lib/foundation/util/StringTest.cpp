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
