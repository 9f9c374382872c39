#include "app/core/SettingsTidy.h"

#include "lib/foundation/filesystem/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quarn::Settings {

namespace {

// One line with its line end, which may be "\n", "\r\n" or "\r" as the store accepts.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        } else {
            end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view WithoutLeadingBlanks(std::string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    return line;
}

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
    line = WithoutLeadingBlanks(WithoutLineEnd(line));
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    size_t i = 0;
    std::string name;
    for (;;) {
        if (++i >= line.size())
            return std::nullopt;
        if (line[i] == ']')
            break;
        if (line[i] == '\\' && ++i >= line.size())
            return std::nullopt;
        if (line[i] == '\0')
            return std::nullopt;
        name += line[i];
    }
    std::vector<std::string> steps;
    size_t from = 0;
    while (from <= name.size()) {
        size_t to = name.find('/', from);
        if (to == std::string::npos)
            to = name.size();
        const std::string step = name.substr(from, to - from);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        from = to + 1;
    }
    std::string path;
    for (const std::string& step : steps)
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
    for (const std::string_view line : SplitLines(source)) {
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

bool TidySettingsFile(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    const std::string tidy = TidySettingsText(text);
    if (tidy == text)
        return true;
    FileSystem::CAtomicFile out(path);
    return out.Open(true) == FileSystem::CAtomicFile::kOk &&
           out.Write(tidy.data(), tidy.size()) == FileSystem::CAtomicFile::kOk &&
           out.Commit() == FileSystem::CAtomicFile::kOk;
}

} // namespace Quarn::Settings
