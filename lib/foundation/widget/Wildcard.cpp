#include "lib/foundation/widget/Wildcard.h"

namespace Quarn::Widget {

namespace {

// Each letter as a bracket of its two cases; a pattern that already has brackets stays.
wxString AnyCasePattern(const wxString& pattern) {
    if (pattern.find('[') != wxString::npos)
        return pattern;
    wxString spelled;
    for (const wxUniChar c : pattern) {
        const wxString one(c);
        const wxString lower = one.Lower();
        const wxString upper = one.Upper();
        spelled += lower == upper ? one : "[" + lower + upper + "]";
    }
    return spelled;
}

} // namespace

wxString ChooserFilter(const wxString& filter, bool save) {
    if (save)
        return filter;
    // Descriptions and pattern lists alternate: "Audio (*.wav)|*.wav|All|*".
    wxArrayString parts = wxSplit(filter, '|', '\0');
    for (size_t i = 1; i < parts.size(); i += 2) {
        wxArrayString patterns = wxSplit(parts[i], ';', '\0');
        for (wxString& pattern : patterns)
            pattern = AnyCasePattern(pattern);
        parts[i] = wxJoin(patterns, ';', '\0');
    }
    return wxJoin(parts, '|', '\0');
}

} // namespace Quarn::Widget
