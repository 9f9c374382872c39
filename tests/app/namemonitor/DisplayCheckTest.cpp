/*
 * Runs voice names and categories through the display formatter and checks the text and the result
 * it reports for each display. Tables of cases go through FormatName, first for the two LCD
 * products with their two 16-character lines, then for the OLED, where pixel widths in two fonts
 * decide. The smaller tests pin down what those tables build on: character widths, the truncation
 * helpers, and the refusal of unusable arguments. The last ones cover ValidateName, which starts
 * from a parsed project name, and the word and colour that go with each result.
 */
#include "app/namemonitor/DisplayFont.h"
#include "app/namemonitor/NameMonitor.h"
#include "app/namemonitor/VSMPName.h"

#include <gtest/gtest.h>

using namespace NameMonitor;
using namespace Dufa::VeskSmp;

namespace {

// Fills just the fields the formatter tests vary, so a test that cares about the main name alone
// can leave out the rest and gets no sub-name and the undefined category.
SName Named(const wxString& main, const wxString& sub = "", EMainCat category = kCatUndefined,
            uint8_t subCategory = 0) {
    SName name;
    name.m_main = main;
    name.m_sub = sub;
    name.m_category = category;
    name.m_subCategory = subCategory;
    return name;
}

TEST(DisplayCheck, LcdShowsTheMainNameAndTheSubNameBeforeTheCategory) {
    const struct {
        const char* main;
        const char* sub;
        EMainCat category;
        uint8_t subCategory;
        const char* line1;
        const char* line2;
        EResult result1;
        EResult result2;
    } cases[] = {
        {"Cello", "Soft", kCatUndefined, 0, "Cello", "Soft       Undef", kResultOk, kResultOk},
        // "EnsemStrings" leaves three characters and a blank; four fit only without the blank.
        {"Cello", "Sof", kCatStrings, 2, "Cello", "Sof EnsemStrings", kResultOk, kResultOk},
        {"Cello", "Soft", kCatStrings, 2, "Cello", "SoftEnsemStrings", kResultOk, kResultCompressed},
        {"Cello", "Softer", kCatStrings, 2, "Cello", "SoftEnsemStrings", kResultOk, kResultTruncated},
        {"ABCDEFGHIJKLMNOPQ", "", kCatSynth, 7, "ABCDEFGHIJKLMNOP", "         LeadSyn", kResultTruncated,
         kResultOk},
        {"", "", kCatPercussion, 1, "", "       TunedPerc", kResultOk, kResultOk},
        // A sub-category beyond the list shows "Error" before the main category.
        {"Cello", "Soft", kCatFreeReeds, 9, "Cello", "ErrorAccord/Harm", kResultOk, kResultError},
    };
    for (const auto& c : cases) {
        // Both LCD products must give identical lines and results, so one table serves for the
        // two.
        for (const EProduct product : {kProductLCD, kProductLCD2}) {
            SCOPED_TRACE(std::string(c.main) + "/" + c.sub);
            SDisplay first;
            SDisplay second;
            const EResult result =
                FormatName(product, Named(c.main, c.sub, c.category, c.subCategory), &first, &second);
            EXPECT_EQ(first.m_text, c.line1);
            EXPECT_EQ(second.m_text, c.line2);
            EXPECT_EQ(second.m_text.length(), 16u);
            EXPECT_EQ(first.m_result, c.result1);
            EXPECT_EQ(second.m_result, c.result2);
            // The returned result is the worse of the two lines. This relies on EResult rising
            // from Ok over Compressed and Truncated to Error: a 17-letter main name with an empty
            // sub-name gives Truncated and Ok, so Truncated is returned.
            EXPECT_EQ(result, std::max(c.result1, c.result2));
        }
    }
}

TEST(DisplayCheck, OledMeasuresTheNameInBothFonts) {
    const struct {
        wxString main;
        wxString sub;
        const char* shown;
        EResult result;
    } cases[] = {
        {wxString('W', 16), "", "", kResultCompressed}, // 128 px, 96 condensed
        {wxString('W', 17), "", "", kResultCompressed}, // 136 px, 102 condensed
        {wxString('W', 18), "", "", kResultTruncated},  // 144 px, 108 condensed
        {"", "", "", kResultOk},
        {"Violin", "C4", "Violin C4", kResultOk},
        // 13 digits are 78 px, a blank and four more 106 px: 91 in the condensed font.
        {"0123456789012", "3456", "0123456789012 3456", kResultCompressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main + "/" + c.sub);
        SDisplay first;
        SDisplay second;
        // Leftover text in the second display shows that the OLED path empties it, since the whole
        // name goes to the first display.
        second.m_text = "before";
        const EResult result = FormatName(kProductOLED, Named(c.main, c.sub), &first, &second);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(first.m_result, c.result);
        // The blank belongs to the sub-name: without one, the main name must stand alone with no
        // trailing blank.
        const wxString whole = c.sub.empty() ? c.main : c.main + " " + c.sub;
        // The only truncated row has 18 W. In the condensed font 17 of them take 17 x 6 = 102 px
        // and are kept, while 18 would take 108 px. Another truncated row would need its own
        // expected text here.
        EXPECT_EQ(first.m_text, c.result == kResultTruncated ? wxString('W', 17) : whole);
        EXPECT_EQ(second.m_result, kResultOk);
        EXPECT_TRUE(second.m_text.empty());
        // Without a second display the result is the same.
        SDisplay only;
        EXPECT_EQ(FormatName(kProductOLED, Named(c.main, c.sub), &only, nullptr), c.result);
    }
}

TEST(DisplayCheck, FontsGiveTheDisplaysWidths) {
    using namespace Display::Font;
    const struct {
        const char* text;
        uint32_t normal;
        uint32_t condensed;
    } cases[] = {
        {"W", 8, 6}, {"m", 8, 6}, {"I", 4, 4}, {"i", 2, 2},
        {"l", 2, 2}, {" ", 4, 3}, {"0", 6, 5}, {"\x7F", 6, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetTextWidth(c.text, Font_vesk8), c.normal);
        EXPECT_EQ(GetTextWidth(c.text, Font_vesk8cp), c.condensed);
    }
    // Characters outside the font count nothing.
    EXPECT_EQ(GetTextWidth(wxString::FromUTF8("\xC3\x9C\t"), Font_vesk8), 0u);
}

TEST(DisplayCheck, TruncationHelpers) {
    wxString out = "untouched";
    // A negative limit is an error and must leave the output alone, whereas a limit of 0 further
    // down is valid and gives an empty text marked Truncated.
    EXPECT_EQ(LCDTruncateName_("Cello", -1, &out), kResultError);
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(LCDTruncateName_("Cello", 5, &out), kResultOk);
    EXPECT_EQ(out, "Cello");
    EXPECT_EQ(LCDTruncateName_("Cello", 0, &out), kResultTruncated);
    EXPECT_EQ(out, "");
    // At 8 px each, two W fill the 16 px exactly, so a text as wide as the limit still fits and
    // the third W is cut.
    EXPECT_EQ(OLEDTruncateName_("WWW", 16, Display::Font::Font_vesk8, &out), kResultTruncated);
    EXPECT_EQ(out, "WW");
    EXPECT_EQ(OLEDTruncateName_("WWW", 0, Display::Font::Font_vesk8, &out), kResultTruncated);
    EXPECT_EQ(out, "");
}

TEST(DisplayCheck, OtherProductsAndMissingDisplaysAreNotChecked) {
    SDisplay first;
    first.m_text = "kept";
    SDisplay second;
    second.m_text = "kept too";
    // Three refusals: a product value outside the supported ones, an LCD without its second
    // display, and an OLED without its first. Each must return before it writes to the display
    // that was passed.
    EXPECT_EQ(FormatName(static_cast<EProduct>(3), Named("Cello"), &first, &second), kResultError);
    EXPECT_EQ(FormatName(kProductLCD, Named("Cello"), &first, nullptr), kResultError);
    EXPECT_EQ(FormatName(kProductOLED, Named("Cello"), nullptr, &second), kResultError);
    EXPECT_EQ(first.m_text, "kept");
    EXPECT_EQ(second.m_text, "kept too");
    EXPECT_EQ(first.m_result, kResultError); // a new display is "not checked"
}

TEST(DisplayCheck, ValidateNameChecksParsedNamesWithoutSubName) {
    EXPECT_EQ(ValidateName(CVSMPName("Cello_Bright 3.2"), kCatStrings, 1), kResultOk);
    // Seventeen W would be Truncated on a 16-character LCD line but are Compressed when measured
    // for the OLED, so the expected result here is the OLED one.
    EXPECT_EQ(ValidateName(CVSMPName(wxString('W', 17) + "_Bright 3.2"), kCatStrings, 1), kResultCompressed);
    // This name parses with the sub-name "Soft", and the check refuses it although the text itself
    // is short.
    EXPECT_EQ(ValidateName(CVSMPName("Cello_Soft_Bright v2"), kCatStrings, 1), kResultError);
}

TEST(DisplayCheck, ResultWordsAndColours) {
    const struct {
        // Held as a plain integer so that rows can carry values outside the enum: 7 and -1 must
        // both read as "Error". Truncated and Error share one colour, so only the word tells them
        // apart.
        int32_t result;
        const char* word;
        SColour colour;
    } cases[] = {
        {0, "", {255, 255, 255}},  {1, "Compressed", {255, 140, 0}}, {2, "Truncated", {255, 0, 0}},
        {3, "Error", {255, 0, 0}}, {7, "Error", {255, 0, 0}},        {-1, "Error", {255, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(GetResultString(static_cast<EResult>(c.result)), c.word);
        EXPECT_EQ(GetTextColor(static_cast<EResult>(c.result)), c.colour);
    }
}

} // namespace
