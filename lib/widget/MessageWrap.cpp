#include "lib/widget/MessageWrap.h"

#include <wx/arrstr.h>

namespace Quarn::Widget {

namespace {

// The length of the longest head of word that fits the width; at least one character, so that
// every line takes something.
size_t FittingLength(const wxString& word, int width, const FTextWidth& widthOf) {
    size_t fits = 1;
    size_t tooLong = word.length();
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        (widthOf(word.Left(middle)) <= width ? fits : tooLong) = middle;
    }
    return fits;
}

// Breaks a word wider than a line into whole lines, and answers what is left of it.
wxString BreakWord(wxString word, int width, const FTextWidth& widthOf, wxString& lines) {
    while (word.length() > 1 && widthOf(word) > width) {
        size_t head = FittingLength(word, width, widthOf);
        const size_t separator = word.Left(head).find_last_of("/\\");
        if (separator != wxString::npos && separator > 0) {
            head = separator + 1;
        }
        lines += word.Left(head) + "\n";
        word.erase(0, head);
    }
    return word;
}

wxString WrapParagraph(const wxString& paragraph, int width, const FTextWidth& widthOf) {
    wxString lines;
    wxString line;
    bool first = true;
    for (const wxString& word : wxSplit(paragraph, ' ', 0)) {
        const wxString longer = first ? word : line + " " + word;
        first = false;
        if (widthOf(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) {
            lines += line + "\n";
        }
        line = BreakWord(word, width, widthOf, lines);
    }
    return lines + line;
}

} // namespace

wxString WrapMessage(const wxString& message, int width, const FTextWidth& widthOf) {
    wxString wrapped;
    bool first = true;
    for (const wxString& paragraph : wxSplit(message, '\n', 0)) {
        wrapped += (first ? "" : "\n") + WrapParagraph(paragraph, width, widthOf);
        first = false;
    }
    return wrapped;
}

} // namespace Quarn::Widget
