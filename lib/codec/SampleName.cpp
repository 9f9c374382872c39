#include "lib/codec/SampleName.h"

#include <wx/filename.h>

namespace Quarn::Codec::Util {

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}
uint32_t DigitValue(wxUniChar c) {
    return static_cast<uint32_t>(c.GetValue() - '0');
}

wxString TrimEnd(wxString text) {
    return text.Trim(true);
}

// Reads the version suffix at the end of last (at least 3 characters; e3 may stand for a missing
// character) and cuts it off. Suffixes " d.d" and "d.dd" (the latter cut by four characters even
// when its digits are not digits).
void SplitDotSuffix(wxString& last, uint32_t& format, uint32_t& revision, wxUniChar e3) {
    const size_t n = last.length();
    const wxUniChar e1 = last[n - 1];
    const wxUniChar e2 = last[n - 2];
    if (e2 == '.') {
        if (IsDigit(e3))
            format = DigitValue(e3);
        if (IsDigit(e1)) {
            revision = DigitValue(e1) * 10;
            last = TrimEnd(last.Left(n >= 3 ? n - 3 : 0));
        }
    } else if (n >= 4 && e3 == '.') {
        if (IsDigit(last[n - 4]))
            format = DigitValue(last[n - 4]);
        if (IsDigit(e2) && IsDigit(e1))
            revision = 10 * DigitValue(e2) + DigitValue(e1);
        last = TrimEnd(last.Left(n - 4));
    }
}

} // namespace

bool SmpName_Split(const wxString& name, wxString& main, wxString& middle, wxString& last, uint32_t& format,
                   uint32_t& revision) {
    wxString s = name;
    const wxFileName file(name);
    const wxString ext = file.GetExt();
    if (ext.IsSameAs("vsmp", false) || ext.IsSameAs("vsmp3", false) || ext.IsSameAs("vsmp4", false))
        s = file.GetName();

    // A first-generation name without middle part (Keys_v2) gets a single space as its middle part.
    const size_t n = s.length();
    if (n >= 3 && s[n - 3] == '_' && s[n - 2] == 'v' && IsDigit(s[n - 1]) && s.Freq('_') == 1) {
        const int at = s.Find('_');
        s = s.Left(static_cast<size_t>(at)) + "_ _" + s.Mid(static_cast<size_t>(at) + 1);
    }

    switch (s.Freq('_')) {
    case 1:
        return S_SplitSmpName_v3(s, main, last, format, revision);
    case 2:
        return S_SplitSmpName_v1_2(s, main, middle, last, format, revision);
    default:
        main = name;
        return true;
    }
}

bool S_SplitSmpName_v1_2(const wxString& name, wxString& main, wxString& middle, wxString& last,
                         uint32_t& format, uint32_t& revision) {
    main = name.BeforeFirst('_');
    if (name.Find('_') == wxNOT_FOUND)
        return false;
    const wxString rest = name.AfterFirst('_');
    middle = rest.BeforeFirst('_');
    if (rest.Find('_') == wxNOT_FOUND)
        return true;
    last = TrimEnd(rest.AfterFirst('_'));
    const size_t n = last.length();
    if (n < 2)
        return true;
    const wxUniChar e2 = last[n - 2];
    if (e2 == 'v' || e2 == 'V') {
        format = 1;
        if (IsDigit(last[n - 1])) {
            revision = DigitValue(last[n - 1]) * 10;
            last = TrimEnd(last.Left(n - 2));
        }
        return true;
    }
    SplitDotSuffix(last, format, revision, n >= 3 ? last[n - 3] : wxUniChar(' '));
    return true;
}

bool S_SplitSmpName_v3(const wxString& name, wxString& main, wxString& last, uint32_t& format,
                       uint32_t& revision) {
    if (name.Find('_') == wxNOT_FOUND)
        return false;
    main = name.BeforeFirst('_');
    last = name.AfterFirst('_');
    const size_t n = last.length();
    if (n < 3)
        return true;
    SplitDotSuffix(last, format, revision, last[n - 3]);
    return true;
}

} // namespace Quarn::Codec::Util
