/*
 * Decides how a name fits a display by cutting it to the strict limit first and, if that loses
 * characters, once more with a looser one. FormatName picks the display: the LCD path counts
 * characters and fills two lines, the OLED path sums pixel widths on a single line. Both report
 * through EResult, whose numeric order lets the worse of two lines win by a plain maximum.
 * ValidateName feeds a parsed name into the OLED path.
 */
#include "app/namemonitor/NameMonitor.h"

#include "app/namemonitor/DisplayFont.h"
#include "app/namemonitor/VSMPName.h"

#include <algorithm>

namespace NameMonitor {

namespace {

constexpr int32_t kLcdWidth = 16;
constexpr uint32_t kOledWidth = 104; // pixels

// A name that had to be cut is cut once more with more room: fitting then is "compressed".
EResult AfterRetry(EResult retried) {
    // Only success is renamed; a name that is still cut, or an error, passes through unchanged.
    return retried == kResultOk ? kResultCompressed : retried;
}

EResult FormatLCD(const SName& name, SDisplay& first, SDisplay& second) {
    first.m_result = LCDTruncateName_(name.m_main, kLcdWidth, &first.m_text);

    const wxString category =
        wxString::FromUTF8(Dufa::VeskSmp::GetCategoryNameShort(name.m_category, name.m_subCategory, false));
    // With a category text of 7 characters room is 9: a sub name of 8 fits with a blank before the
    // category, one of 9 fits without it and is compressed, and one of 10 is cut to 9. A category
    // text of 16 or more makes the first limit negative, which gives kResultError and no second
    // try.
    const auto room = kLcdWidth - static_cast<int32_t>(category.length());
    wxString sub;
    EResult result = LCDTruncateName_(name.m_sub, room - 1, &sub);
    if (result == kResultTruncated)
        result = AfterRetry(LCDTruncateName_(name.m_sub, room, &sub));
    // The category stands right-aligned; the line is always as wide as the display.
    const auto width = static_cast<size_t>(std::max(room, 0));
    wxString line = sub;
    if (line.length() < width)
        line.append(width - line.length(), ' ');
    line += category;
    second.m_result = result;
    // Taking the right end keeps the line at 16 characters even if the category text alone is
    // longer.
    second.m_text = line.Right(kLcdWidth);
    return std::max(first.m_result, second.m_result);
}

EResult FormatOLED(const SName& name, SDisplay& first, SDisplay* second) {
    const wxString text = name.m_sub.empty() ? name.m_main : name.m_main + " " + name.m_sub;
    EResult result = OLEDTruncateName_(text, kOledWidth, Display::Font::Font_vesk8, &first.m_text);
    // The second try overwrites the text of the first. In capital A's, 17 take 102 pixels and fit,
    // 18 to 20 fit only condensed (20 take 100), and 21 are cut to 20.
    if (result == kResultTruncated)
        result = AfterRetry(OLEDTruncateName_(text, kOledWidth, Display::Font::Font_vesk8cp, &first.m_text));
    first.m_result = result;
    if (second) {
        second->m_result = kResultOk;
        second->m_text.clear();
    }
    return first.m_result;
}

} // namespace

EResult FormatName(EProduct product, const SName& name, SDisplay* first, SDisplay* second) {
    if (!first)
        return kResultError;
    switch (product) {
    case kProductLCD:
    case kProductLCD2:
        return second ? FormatLCD(name, *first, *second) : kResultError;
    case kProductOLED:
        return FormatOLED(name, *first, second);
    default:
        return kResultError;
    }
}

EResult ValidateName(const CVSMPName& name, Dufa::VeskSmp::EMainCat category, uint8_t subCategory) {
    // Past this test the sub name is empty, so the OLED path measures the main name alone; aux
    // name and category do not affect the result.
    if (!name.GetSubName().empty())
        return kResultError;
    const SName checked{name.GetMainName(), name.GetSubName(), name.GetAuxName(), 0, category, subCategory};
    SDisplay display;
    return FormatName(kProductOLED, checked, &display, nullptr);
}

EResult OLEDTruncateName_(const wxString& text, uint32_t limit, const Display::Font::SSpec& font,
                          wxString* out) {
    // Each step subtracts a width that was added here, so the unsigned sum cannot wrap. Characters
    // outside the font have width 0 and are dropped from the end without bringing the sum down.
    uint32_t width = Display::Font::GetTextWidth(text, font);
    size_t length = text.length();
    // Widths only shrink as characters are dropped from the end, so the sum is taken once.
    for (auto it = text.end(); width > limit && length > 0; --length)
        width -= Display::Font::GetCharWidth(*--it, font);
    *out = text.Left(length);
    return length < text.length() ? kResultTruncated : kResultOk;
}

EResult LCDTruncateName_(const wxString& text, int32_t limit, wxString* out) {
    // Must precede the cast to size_t, where a negative limit would become huge and keep the whole
    // text.
    if (limit < 0)
        return kResultError;
    *out = text.Left(static_cast<size_t>(limit));
    return out->length() < text.length() ? kResultTruncated : kResultOk;
}

SColour GetTextColor(EResult result) {
    switch (result) {
    case kResultOk:
        return {255, 255, 255};
    case kResultCompressed:
        return {255, 140, 0};
    default:
        return {255, 0, 0};
    }
}

wxString GetResultString(EResult result) {
    switch (result) {
    case kResultOk:
        return "";
    case kResultCompressed:
        return "Compressed";
    case kResultTruncated:
        return "Truncated";
    default:
        return "Error";
    }
}

} // namespace NameMonitor
