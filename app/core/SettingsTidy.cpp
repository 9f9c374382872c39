#include "app/core/SettingsTidy.h"

#include "app/core/SettingsLines.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quarn::Settings {

namespace {

// Backslash escapes taken out, a backslash at the end dropped.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && ++i >= text.size())
            break;
        out += text[i];
    }
    return out;
}

// An entry line ("name = value") whose name is empty once trimmed and unescaped.
bool IsNamelessEntry(std::string_view line) {
    line = WithoutLeadingBlanks(WithoutLineEnd(line));
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[')
        return false;
    size_t end = 0;
    while (end < line.size() && line[end] != '=' && line[end] != '\0')
        end += line[end] == '\\' && end + 1 < line.size() ? 2 : 1;
    size_t after = end;
    while (after < line.size() && IsBlank(line[after]))
        ++after;
    if (after >= line.size() || line[after] != '=')
        return false; // no entry at all: the store skips it
    std::string_view name = line.substr(0, end);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    return Unescaped(name).empty();
}

// The group a heading line opens, as a path in lower case ("" for the root), since
// the store compares group names regardless of case; none for a line that is no
// heading. The store reads a file as UTF-8 when it is valid UTF-8, else as Latin-1.
std::optional<std::string> HeadingGroup(std::string_view line, bool utf8) {
    const std::optional<std::vector<std::string>> steps = HeadingSteps(line);
    if (!steps)
        return std::nullopt;
    std::string path;
    for (const std::string& step : *steps)
        path += "/" + step;
    const wxString decoded = utf8 ? wxString::FromUTF8(path.data(), path.size())
                                  : wxString(path.data(), wxConvISO8859_1, path.size());
    return std::string(decoded.Lower().utf8_str());
}

// The length of the strictly valid UTF-8 sequence at pos: no overlong form, no surrogate,
// nothing above U+10FFFF; 0 where there is none.
size_t StrictSequenceLength(std::string_view text, size_t pos) {
    const auto at = [&](size_t i) {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    const auto within = [&](size_t i, unsigned low, unsigned high) { return at(i) >= low && at(i) <= high; };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF)
        return within(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && within(2, 0x80, 0xBF) ? 3
                                                                                                          : 0;
    if (lead >= 0xF0 && lead <= 0xF4)
        return within(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && within(2, 0x80, 0xBF) &&
                       within(3, 0x80, 0xBF)
                   ? 4
                   : 0;
    return 0;
}

// Whether the store reads the text as UTF-8: it does when the toolkit's decoder takes it,
// else it reads Latin-1. That decoder also takes overlong forms, surrogates and code points
// above U+10FFFF, and the store could write the last two back only by tripping an
// assertion; each such sequence becomes U+FFFD here, so the text then is strict UTF-8.
bool MakeStrictUtf8(std::string& text, bool& replaced) {
    if (!text.empty() && wxString::FromUTF8(text.data(), text.size()).empty())
        return false;
    std::string strict;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = StrictSequenceLength(text, pos);
        if (length) {
            strict.append(text, pos, length);
        } else {
            const auto lead = static_cast<unsigned char>(text[pos]);
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            strict += "\xEF\xBF\xBD";
            replaced = true;
        }
        pos += length;
    }
    text = std::move(strict);
    return true;
}

} // namespace

std::string TidySettingsText(const std::string& text) {
    struct SGroup {
        std::string heading;
        std::string body;
    };
    std::string lead;
    std::vector<SGroup> groups;
    std::map<std::string, size_t> indexOf;
    std::string* current = &lead;
    bool damaged = false;
    std::string source = text;
    const bool utf8 = MakeStrictUtf8(source, damaged);
    for (size_t start = 0; start < source.size();) {
        const std::string_view line = NextLine(source, start);
        if (IsNamelessEntry(line)) {
            damaged = true;
            current->append("#");
            current->append(line);
            continue;
        }
        const std::optional<std::string> group = HeadingGroup(line, utf8);
        // The root has no heading line of its own in the store: its headings may repeat.
        if (!group || group->empty()) {
            current->append(line);
            continue;
        }
        const auto [found, added] = indexOf.emplace(*group, groups.size());
        if (added) {
            groups.push_back({std::string(line), {}});
        } else {
            damaged = true;
        }
        current = &groups[found->second].body;
    }
    if (!damaged)
        return text;
    // Only the file's last line can lack its line end; moved inside, it gets one.
    std::string merged = lead;
    const auto append = [&merged](const std::string& part) {
        if (!part.empty() && !merged.empty() && merged.back() != '\n' && merged.back() != '\r')
            merged += '\n';
        merged += part;
    };
    for (const SGroup& group : groups) {
        append(group.heading);
        append(group.body);
    }
    return merged;
}

} // namespace Quarn::Settings
