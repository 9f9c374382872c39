/*
 * Pins down the sample category tables: how a main and a sub number pack into one value, which
 * names they yield, and in which order categories are listed and sorted. A packed value has the
 * main number from bit 16 up and the sub number in the low byte. The names cover more pairs than
 * the listing does, so a pair can have a name and still have no place in the order; the index and
 * validity checks rest on that listing. Numbers outside the tables give fallback texts or indexes
 * instead of failing.
 */
#include "lib/codec/Category.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Dufa::VeskSmp;

TEST(SampleCategories, PackingKeepsMainAndLowByteOfSub) {
    EXPECT_EQ(EncodeCategory(9, 2), 0x90002u);
    uint32_t main = 0, sub = 0;
    // The byte 0xFF between the two numbers is dropped, so it reaches neither main nor sub.
    DecodeCategory(0x9FF02, main, sub);
    EXPECT_EQ(main, 9u);
    EXPECT_EQ(sub, 2u);
}

TEST(SampleCategories, SubCategoryCountsAndSingleNames) {
    const std::vector<uint32_t> counts = {1, 4, 4, 4, 1, 4, 4, 3, 4, 4, 8, 3, 3, 1, 1, 1, 1, 1, 3};
    for (uint32_t main = 0; main < counts.size(); ++main)
        EXPECT_EQ(GetSubCategoryCnt(main), counts[main]) << main;
    EXPECT_EQ(GetSubCategoryCnt(19), 0u);
    // Main 10 has eight subs, 0 to 7, so sub 8 is the first one outside and reads "Error".
    EXPECT_EQ(GetSubCategoryName(10, 8, false), "Error");
    EXPECT_EQ(GetSubCategoryName(10, 0, true), "Misc");
    // Sub 0 may have an empty name although it exists; the combined names then show the main name
    // alone.
    EXPECT_EQ(GetSubCategoryName(1, 0, false), "");
    EXPECT_EQ(GetMainCategoryName(19, false), "");
    EXPECT_EQ(GetMainCategoryName(3, false), "Accordion/Harm");
    EXPECT_EQ(GetMainCategoryName(3, true), "Accord/Harm");
}

TEST(SampleCategories, CombinedNames) {
    struct Case {
        std::string (*function)(uint32_t, uint32_t, bool);
        uint32_t main, sub;
        bool mainFirst;
        const char* expected;
    };
    // The long form joins both names with a space but omits it when the sub name is empty. An
    // unknown main has an empty name and its sub reads "Error", which leaves the stray space in "
    // Error"; the short form joins without a space and gives plain "Error" either way round.
    const Case cases[] = {
        {GetCategoryNameLong, 9, 2, true, "Strings Ensemble"},
        {GetCategoryNameLong, 9, 2, false, "Ensemble Strings"},
        {GetCategoryNameLong, 8, 0, true, "Zezud"},
        {GetCategoryNameLong, 8, 0, false, "Zezud"},
        {GetCategoryNameLong, 8, 1, false, "Acoustic Zezud"},
        {GetCategoryNameLong, 10, 0, true, "Synth Misc"},
        {GetCategoryNameLong, 8, 7, true, "Zezud Error"},
        {GetCategoryNameLong, 19, 0, true, " Error"},
        {GetCategoryNameLong, 19, 0, false, "Error "},
        {GetCategoryNameShorter, 9, 2, true, "Strings Ensem"},
        {GetCategoryNameShorter, 8, 1, true, "Zezud"},
        {GetCategoryNameShort, 9, 2, true, "StringsEnsem"},
        {GetCategoryNameShort, 9, 2, false, "EnsemStrings"},
        {GetCategoryNameShort, 10, 1, true, "SynPad"},
        {GetCategoryNameShort, 7, 1, false, "TunedPerc"},
        {GetCategoryNameShort, 8, 1, true, "Zezud"},
        {GetCategoryNameShort, 8, 9, true, "ZezudError"},
        {GetCategoryNameShort, 25, 0, true, "Error"},
        {GetCategoryNameShort, 25, 0, false, "Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.function(c.main, c.sub, c.mainFirst), c.expected) << c.main << "/" << c.sub;
}

TEST(SampleCategories, PairOrderAndIterator) {
    // The position in this list is the category's index, so moving an entry changes both the
    // indexes and the sorting.
    const std::vector<std::pair<uint32_t, uint32_t>> order = {
        {9, 2},  {9, 1},  {12, 2}, {12, 1}, {18, 2}, {18, 1}, {13, 0}, {1, 0},  {5, 0},
        {7, 1},  {8, 0},  {6, 0},  {3, 0},  {11, 0}, {9, 3},  {16, 0}, {10, 4}, {10, 1},
        {10, 7}, {10, 3}, {17, 0}, {2, 0},  {4, 0},  {14, 0}, {15, 0}, {0, 0}};
    std::vector<std::pair<uint32_t, uint32_t>> visited;
    for (CCatIterator it = CCatIterator::Begin(); it != CCatIterator::End(); ++it)
        visited.emplace_back((*it).m_main, (*it).m_sub);
    EXPECT_EQ(visited, order);
    EXPECT_EQ(GetCatCnt(), 26u);
    EXPECT_FALSE(CCatIterator::End().IsOk());
    // No entry at index 0 has sub 3, so this pair is unlisted and its iterator falls back to the
    // first entry.
    EXPECT_EQ(CCatIterator(SCatPair(kCatPiano, 3)).GetIndex(), 0u);
    EXPECT_EQ(CCatIterator(SCatPair(kCatUser, 0)).GetIndex(), 24u);
}

TEST(SampleCategories, IndexValidityAndOrdering) {
    EXPECT_EQ(GetCatIndex(0x90002), 0u);
    EXPECT_EQ(GetCatIndex(0xF0000), 24u);
    EXPECT_EQ(GetCatIndex(0), 25u);
    // An unlisted pair shares index 25 with the listed category 0, so the index alone cannot tell
    // them apart; IsCategoryValid can.
    EXPECT_EQ(GetCatIndex(0x80003), 25u);
    EXPECT_TRUE(IsCategoryValid(0x90002));
    EXPECT_FALSE(IsCategoryValid(0x80003));
    // The order follows the index, 0 before 25, and not the packed number.
    EXPECT_TRUE(CompareCategory(0x90002, 0));
    EXPECT_FALSE(CompareCategory(0, 0x90002));

    EXPECT_TRUE(CompareCategoryAlpha(0x10000, 0xC0001));
    EXPECT_FALSE(CompareCategoryAlpha(0xC0001, 0x10000));
    EXPECT_FALSE(CompareCategoryAlpha(kNoCategory, 0x10000));
    EXPECT_TRUE(CompareCategoryAlpha(0x10000, kNoCategory));
    // A category must not sort before itself, as std::sort requires of its comparison.
    EXPECT_FALSE(CompareCategoryAlpha(0x10000, 0x10000));
    // Names of 24 and more characters compare whole: "Accordion/Harm Accordion" against "... Harmonica".
    EXPECT_TRUE(CompareCategoryAlpha(0x30001, 0x30002));
    EXPECT_FALSE(CompareCategoryAlpha(0x30002, 0x30001));
    EXPECT_TRUE(CompareCategoryAlpha(0x50001, 0x50003));
    // Above the tables the name is " Error", which sorts first.
    EXPECT_TRUE(CompareCategoryAlpha(0x130000, 0x10000));
}

TEST(SampleCategories, ConversionToTheOlderSet) {
    EXPECT_EQ(ConvertCategoryMain7to5(16), 14u);
    EXPECT_EQ(ConvertCategoryMain7to5(17), 7u);
    EXPECT_EQ(ConvertCategoryMain7to5(18), 12u);
    EXPECT_EQ(ConvertCategoryMain7to5(15), 15u);
    // The sub is converted with the newer main number, before that is replaced: 18/1 becomes 12/1,
    // while 16/3 becomes 14/0.
    EXPECT_EQ(ConvertCategorySub7to5(10, 5), 0u);
    EXPECT_EQ(ConvertCategorySub7to5(10, 2), 2u);
    EXPECT_EQ(ConvertCategorySub7to5(18, 1), 1u);
    EXPECT_EQ(ConvertCategorySub7to5(16, 3), 0u);
}
