/*
 * Pins string hashes to exact values, 1 for the empty string, and checks that the last character
 * matters with one to three characters beyond four.
 */
#include "lib/foundation/Hash.h"

#include <gtest/gtest.h>

TEST(Hash, KnownValuesAndNeverZero) {
    EXPECT_EQ(Dufa::Hash::Get(""), 1u);
    EXPECT_EQ(Dufa::Hash::Get("abc"), 0x13577C9Bu);
    EXPECT_EQ(Dufa::Hash::Get("abcd"), 0xA71AB2C5u);
}

TEST(Hash, EveryTailLengthChangesTheResult) {
    EXPECT_NE(Dufa::Hash::Get("abcde"), Dufa::Hash::Get("abcdf"));
    EXPECT_NE(Dufa::Hash::Get("abcdef"), Dufa::Hash::Get("abcdeg"));
    EXPECT_NE(Dufa::Hash::Get("abcdefg"), Dufa::Hash::Get("abcdefh"));
}
