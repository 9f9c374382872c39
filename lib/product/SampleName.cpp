#include "lib/product/SampleName.h"

namespace Quarn::Product {

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}

bool IsDecimal(const wxString& text) {
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// Whether the name has enough underscores to carry an extra text.
bool HasExtra(size_t underscores, ENameFmt format) {
    return format == kNameFmtV3 ? underscores >= 1 : underscores >= 2;
}

} // namespace

wxString S_StripVersionTag(const wxString& name) {
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND || dot == 0)
        return name;
    const size_t at = static_cast<size_t>(dot);
    const size_t following = name.length() - at - 1;
    if (following == 0 || !IsDigit(name[at - 1]) || !IsDigit(name[at + 1]))
        return name;
    if (following >= 2 && !IsDigit(name[at + 2]))
        return name;
    return name.Left(at - 1);
}

wxString S_FormatSampleName(const wxString& name, ENameFmt format) {
    wxString result = name;
    const size_t underscores = name.Freq('_');
    if (underscores > 0) {
        if (HasExtra(underscores, format))
            result = name.BeforeLast('_');
    } else if (format == kNameFmtV3 && name.Contains(".") && name.Contains(" ")) {
        const wxString tail = name.AfterLast(' ');
        if (tail.Freq('.') == 1 && IsDecimal(tail.BeforeFirst('.')) && IsDecimal(tail.AfterFirst('.')))
            result = name.BeforeLast(' ');
    }
    if (result.length() > 1 && result.EndsWith("_"))
        result.RemoveLast();
    result.Replace("_", " ", false);
    return result;
}

wxString S_FormatSampleExtra(const wxString& name, ENameFmt format) {
    if (!HasExtra(name.Freq('_'), format))
        return wxString();
    wxString extra = name.AfterLast('_');
    if (format == kNameFmtV1) {
        int letter = extra.Find('v', true);
        if (letter == wxNOT_FOUND)
            letter = extra.Find('V', true);
        const size_t at = static_cast<size_t>(letter);
        if (letter != wxNOT_FOUND && at + 1 < extra.length() && IsDigit(extra[at + 1]))
            extra = extra.Left(at);
    }
    return S_StripVersionTag(extra);
}

} // namespace Quarn::Product
