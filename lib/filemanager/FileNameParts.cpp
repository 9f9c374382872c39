/*
 * Parses sound names from right to left, because the size word and base name can be found only
 * once the version behind them is cut off. splitFileName moves an end position leftwards through
 * these steps, with getVersionFromName doing the first. The other public functions work on the
 * resulting parts, where -1 as major or minor means no version. No state is kept between calls.
 */
#include "lib/filemanager/FileNameParts.h"

#include <climits>

namespace Quarn {

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}

// The digits from first to last as a number that fits a signed 32-bit value.
bool ReadNumber(const wxString& text, int first, int last, int32_t& value) {
    long number = 0;
    // ToLong fails beyond the range of long, which is wider than 32 bits on some platforms, hence
    // the second test. 2147483648 is refused, and the name then counts as having no version.
    if (!text.Mid(first, last - first + 1).ToLong(&number, 10) || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

int SkipSpacesBack(const wxString& text, int pos) {
    while (pos >= 0 && text[pos] == ' ')
        --pos;
    return pos;
}

bool IsSizeWord(const wxString& word) {
    return word == "sml" || word == "med" || word == "lrg" || word == "xl" || word == "xxl";
}

} // namespace

bool getVersionFromName(const wxString& text, int end, int& nameEnd, FileParts& parts) {
    // Cleared before any test, so a failed call leaves no old version in parts; nameEnd stays as
    // it was.
    parts.version.clear();
    parts.major = -1;
    parts.minor = -1;
    if (end < 0 || end >= static_cast<int>(text.length()))
        return false;
    int pos = end;
    while (pos >= 0 && IsDigit(text[pos]))
        --pos;
    if (pos < 0 || pos == end || text[pos] != '.')
        return false;
    const int dot = pos;
    int32_t minor = 0;
    if (dot == 0 || !ReadNumber(text, dot + 1, end, minor))
        return false;
    pos = dot - 1;
    while (pos >= 0 && IsDigit(text[pos]))
        --pos;
    // Refuses text that starts with the major digits, such as "5.3" alone, and a dot without
    // digits before it, as in "Keys .3".
    if (pos < 0 || pos == dot - 1)
        return false;
    int32_t major = 0;
    if (!ReadNumber(text, pos + 1, dot - 1, major))
        return false;
    // In "Keys 5.3" end is 7, dot is 6 and pos is 4, so three characters from 5 give "5.3", and
    // nameEnd becomes 4, the space.
    parts.version = text.Mid(pos + 1, end - pos);
    parts.major = major;
    parts.minor = minor;
    nameEnd = pos;
    return true;
}

FileParts splitFileName(const wxString& text, bool withExtension) {
    FileParts parts;
    const int last = static_cast<int>(text.length()) - 1;
    int stemEnd = last;
    int nameEnd = last;
    if (withExtension && !text.empty()) {
        const int dot = text.Find('.', true);
        if (dot != wxNOT_FOUND) {
            parts.extension = text.Mid(dot + 1);
            stemEnd = dot - 1;
        } else {
            stemEnd = -1;
        }
    }
    int versionEnd = 0;
    if (getVersionFromName(text, stemEnd, versionEnd, parts))
        nameEnd = versionEnd;

    if (nameEnd >= 0) {
        const int wordEnd = SkipSpacesBack(text, nameEnd);
        if (wordEnd < 0) {
            nameEnd = -1;
        } else {
            int space = wordEnd;
            while (space >= 0 && text[space] != ' ')
                --space;
            // A size word needs a space in front of it, so a text that is just "lrg" stays a base
            // name.
            if (space >= 0) {
                const wxString word = text.Mid(space + 1, wordEnd - space).Lower();
                if (IsSizeWord(word)) {
                    parts.size = word;
                    nameEnd = space - 1;
                }
            }
        }
    }
    if (nameEnd >= 0) {
        const int end = SkipSpacesBack(text, nameEnd);
        if (end >= 0) {
            int start = end;
            // Anything up to the last slash is dropped: "A/Soft Keys" gives "Soft Keys".
            while (start >= 0 && text[start] != '/')
                --start;
            parts.name = text.Mid(start + 1, end - start);
        }
    }
    return parts;
}

wxString substituteMinorVersion(const wxString& text, int minor) {
    const wxString stem = getMinorVersionStem(text, splitFileName(text, false));
    return stem.empty() ? text : stem + wxString::Format("%d", minor);
}

wxString getMinorVersionStem(const wxString& text, const FileParts& parts) {
    if (parts.major == -1 || parts.minor == -1)
        return wxString();
    // Cuts at the last dot, so the text must carry no extension; substituteMinorVersion therefore
    // splits without one.
    return text.BeforeLast('.') + ".";
}

int32_t FormatVersion(const FileParts& parts) {
    if (parts.major == -1 || parts.minor == -1)
        return -1;
    // Computed in 64 bits, so a large major can't overflow before the range test. 5.3 gives 5003.
    const int64_t version = int64_t{parts.major} * 1000 + parts.minor;
    return version > INT32_MAX ? -1 : static_cast<int32_t>(version);
}

} // namespace Quarn
