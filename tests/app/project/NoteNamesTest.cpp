/*
 * Checks note names against note numbers in both directions, the steps between keys, the
 * shortening of paths and the editor's settings. The settings are one shared object, so their test
 * expects to find none and destroys its own at the end.
 */
#include "app/project/NoteNames.h"
#include "app/project/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NoteNames, NamesOfNoteNumbers) {
    // Twelve numbers make an octave and octave -1 starts at 0: 61 is 5 * 12 + 1, the second key of
    // octave 4, "C#4".
    const std::pair<int, const char*> cases[] = {
        {0, "C-1"}, {11, "B-1"}, {17, "F0"}, {60, "C4"}, {61, "C#4"}, {70, "A#4"}, {108, "C8"}, {127, "G9"},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(Utilities::GetNoteName(number), name) << number;
}

TEST(NoteNames, NoteNumbersOfNames) {
    // The last character gives the octave and the text just before it the key: "C10" reads as C0,
    // 12, and "AC4" as C4, 60. Letter case matters for b: "b3" gives 58, "B3" 59.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60},  {"c4", 60}, {"C#4", 61}, {"Db4", 61}, {"Bb3", 58}, {"Eb4", 63}, {"F0", 17}, {"C8", 108},
        {"AC4", 60}, {"b3", 58}, {"B3", 59},  {"C10", 12}, {"x", -1},   {"", -1},    {"C", -1},  {"Cx", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(Utilities::GetNoteNo(name), number) << name;
    // 12 to 119 are the octaves 0 to 8, whose names end in a single digit.
    for (int number = 12; number < 120; ++number)
        EXPECT_EQ(Utilities::GetNoteNo(Utilities::GetNoteName(number)), number);
}

TEST(NoteNames, KeysStepToTheNextWhiteOrBlackKey) {
    // No black key lies between 64 (E) and 65 (F), so the next black one is 66.
    EXPECT_EQ(Utilities::GetNextWhiteKey(64), 65);
    EXPECT_EQ(Utilities::GetNextBlackKey(64), 66);
    EXPECT_EQ(Utilities::GetNextWhiteKey(59), 60);
    EXPECT_EQ(Utilities::GetNextBlackKey(60), 61);
    EXPECT_EQ(Utilities::GetNextWhiteKey(61), 62);
    EXPECT_TRUE(Utilities::IsNoteWhite(60));
    EXPECT_FALSE(Utilities::IsNoteWhite(70));
    EXPECT_TRUE(Utilities::NoteNoLower(1, 2));
    EXPECT_TRUE(Utilities::NoteNoHigher(2, 1));
}

TEST(NoteNames, PathsShortenToTheirLastFolder) {
    EXPECT_EQ(Utilities::GetPathWithOneParentFolder("/Users/me/Samples/Strings/C4.wav"), "Strings/C4.wav");
    EXPECT_EQ(Utilities::GetPathWithOneParentFolder("/a/b.wav"), "a/b.wav");
    EXPECT_EQ(Utilities::GetPathWithOneParentFolder("b.wav"), "b.wav");
}

TEST(Settings, FixedLimitsAndEditorIdentity) {
    EXPECT_EQ(CSettings::S_Get(), nullptr);
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    const CSettings* settings = CSettings::Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetKbdLoNote(), 17);
    EXPECT_EQ(settings->GetKbdHiNote(), 108);
    EXPECT_EQ(settings->GetMaxStrokesPerZone(), 16);
    EXPECT_EQ(settings->GetMaxNoteExtendZenta(), 24);
    // The two limits are 9 dB up and down: 10^(9/20) is about 2.818 and 10^(-9/20) about 0.355.
    EXPECT_EQ(settings->GetMaxGain(), 2.8183829312644537);
    EXPECT_EQ(settings->GetMinGain(), 0.35481338923357547);
    EXPECT_NEAR(settings->GetMaxGain(), std::pow(10.0, settings->GetMaxGain_dB() / 20), 1e-15);
    EXPECT_EQ(settings->GetEditorName(), "Vesk Sample Editor");
    // The last two digits of 436 become the minor version; 500 below shows that both are kept when
    // they are zero.
    EXPECT_EQ(settings->GetEditorVersion(), "v4.36_b1616");
    // Create works again without a Destroy in between. The settings are then fetched anew, since
    // the earlier pointer may no longer be valid.
    CSettings::Create("Vesk Sample Editor", 500, 7);
    EXPECT_EQ(CSettings::Get()->GetEditorVersion(), "v5.00_b7");
    CSettings::Destroy();
    EXPECT_EQ(CSettings::Get(), nullptr);
}
