/*
 * Checks that the category names and the index looked up for a main and sub category agree on one
 * fixed order of 26 entries. The first test pins the whole list; the second pins positions in that
 * same list, so inserting or moving a name means updating the expected values of both.
 */
#include "app/namemonitor/CategoryList.h"

#include <gtest/gtest.h>

using namespace Dufa::VeskSmp;

namespace {

TEST(CategoryList, ListsTheCategoriesInDisplayOrder) {
    wxArrayString strings;
    // An entry already in the array must be gone after the call: the list is replaced, not
    // appended to.
    strings.push_back("left over");
    GetCategoryStrings(strings);
    const std::vector<std::string> expected = {"Strings Ensemble",
                                               "Strings Solo",
                                               "Brass Ensemble",
                                               "Brass Solo",
                                               "Wind Ensemble",
                                               "Wind Solo",
                                               "Orchestral",
                                               "Bass",
                                               "Guitar/Plucked",
                                               "Percussion Tuned",
                                               "Zezud",
                                               "Organ",
                                               "Accordion/Harm",
                                               "Choir",
                                               "Strings Analog",
                                               "Mellotron",
                                               "Synth Classic",
                                               "Synth Pad",
                                               "Synth Lead",
                                               "Synth Bass",
                                               "Rhythmic",
                                               "Drums",
                                               "Effects",
                                               "Misc",
                                               "User",
                                               "Undefined"};
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(strings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(strings[i], expected[i]) << i;
}

// The index is the name's zero-based place in the list above: kCatSynth with 7 gives 18, "Synth
// Lead".
TEST(CategoryList, IndexOfACategoryPair) {
    const struct {
        EMainCat category;
        uint8_t subCategory;
        // 0xFFFFFFFF means no such pair, even where the main category exists with other sub
        // categories.
        uint32_t index;
    } cases[] = {
        {kCatStrings, 2, 0},
        {kCatSynth, 7, 18},
        {kCatUndefined, 0, 25},
        {kCatPercussion, 1, 9},
        {kCatSynth, 2, 0xFFFFFFFF},
        {kCatStrings, 0, 0xFFFFFFFF},
        // Main categories are compared as 8-bit values.
        {static_cast<EMainCat>(256 + kCatBass), 0, 7},
    };
    // The sub category is cast to int because a uint8_t would print as a character.
    for (const auto& c : cases)
        EXPECT_EQ(GetCategoryIndex(c.category, c.subCategory), c.index)
            << c.category << "," << int(c.subCategory);
}

} // namespace
