#include "app/core/SettingsTidy.h"

#include "app/core/SettingsLines.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quarn::Settings {

namespace {

// The store's mark of an entry that a later line of the same name cannot change.
constexpr char kImmutable = '!';

// The text as the store compares group and entry names, regardless of case. The store reads
// a file as UTF-8 when it is valid UTF-8, else as Latin-1.
std::string Folded(const std::string& bytes, bool utf8) {
    const wxString decoded = utf8 ? wxString::FromUTF8(bytes.data(), bytes.size())
                                  : wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return std::string(decoded.Lower().utf8_str());
}

// The path of the group a heading opens, "" for the root.
std::string GroupPath(const SHeading& heading) {
    std::string path;
    for (const std::string& step : heading.steps)
        path += "/" + step;
    return path;
}

// The heading line opening the same group without the ".." steps above the root, which the
// store ignores.
std::string HeadingWithinRoot(const std::string& line, const SHeading& heading) {
    std::string path;
    for (const std::string& step : heading.steps) {
        if (!path.empty())
            path += '/';
        for (const char c : step) {
            if (c == '\\' || c == ']')
                path += '\\';
            path += c;
        }
    }
    // Appended piece by piece: GCC 12 at -O3 misreads the bounds of the copies a chain of + makes.
    std::string mended(1, '[');
    mended += path.empty() ? std::string(1, '/') : path;
    mended += ']';
    mended.append(line, heading.end, std::string::npos);
    return mended;
}

// The value as the store reads it, without what it drops with a warning: a backslash at the
// end, and a quote inside a value in quotes that is not escaped.
std::string MendedValue(std::string_view value) {
    const bool quoted = !value.empty() && value.front() == '"';
    std::string mended;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            if (i + 1 == value.size())
                break;
            mended += value[i++];
        } else if (value[i] == '"' && quoted && i != 0 && i + 1 != value.size()) {
            continue;
        }
        mended += value[i];
    }
    return mended;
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

// The lines of a settings file gathered into their groups as the store reads them, the
// damage it would complain of mended.
class CGroupedLines {
public:
    explicit CGroupedLines(bool utf8) : m_utf8(utf8), m_groups(1) {}

    void Add(std::string line) {
        if (const std::optional<SHeading> heading = ReadHeading(line)) {
            AddHeading(std::move(line), *heading);
            return;
        }
        if (const std::optional<SEntry> entry = ReadEntry(line))
            MendEntry(line, *entry);
        m_groups[m_current].push_back(std::move(line));
    }

    // Whether a line was mended or moved.
    bool Mended() const { return m_mended; }

    // Only the file's last line can lack its line end; moved inside, it gets one.
    std::string Text() const {
        std::string text;
        for (const std::vector<std::string>& lines : m_groups) {
            for (const std::string& line : lines) {
                if (!text.empty() && text.back() != '\n' && text.back() != '\r')
                    text += '\n';
                text += line;
            }
        }
        return text;
    }

private:
    struct SHeld {
        size_t line;
        bool immutable;
    };

    // A group's later headings are dropped, its lines joining those under its first. The root
    // has no heading line of its own in the store: its headings may repeat.
    void AddHeading(std::string line, const SHeading& heading) {
        if (heading.aboveRoot) {
            line = HeadingWithinRoot(line, heading);
            m_mended = true;
        }
        const auto [found, added] = m_groupOf.emplace(Folded(GroupPath(heading), m_utf8), m_groups.size());
        m_current = found->second;
        if (added) {
            m_groups.emplace_back();
        } else if (m_current != 0) {
            m_mended = true;
            return;
        }
        m_groups[m_current].push_back(std::move(line));
    }

    // An entry without a name becomes a comment, and so does each line of an entry named twice
    // in a group but the one the store reads: the later, or the first of an immutable entry,
    // whose name the store keeps without its mark. The value loses what the store drops.
    void MendEntry(std::string& line, const SEntry& entry) {
        if (entry.name.empty()) {
            CommentOut(line);
            return;
        }
        const size_t valueEnd = WithoutLineEnd(line).size();
        const std::string value =
            MendedValue(std::string_view(line).substr(entry.valueAt, valueEnd - entry.valueAt));
        if (value.size() != valueEnd - entry.valueAt) {
            line.replace(entry.valueAt, valueEnd - entry.valueAt, value);
            m_mended = true;
        }
        std::vector<std::string>& lines = m_groups[m_current];
        const auto held = m_entries.find({m_current, Folded(entry.name, m_utf8)});
        if (held == m_entries.end()) {
            const bool immutable = entry.name.front() == kImmutable;
            m_entries.emplace(std::pair(m_current, Folded(entry.name.substr(immutable ? 1 : 0), m_utf8)),
                              SHeld{lines.size(), immutable});
        } else if (held->second.immutable) {
            CommentOut(line);
        } else {
            CommentOut(lines[held->second.line]);
            held->second.line = lines.size();
        }
    }

    void CommentOut(std::string& line) {
        std::string commented(1, '#');
        commented += line;
        line = std::move(commented);
        m_mended = true;
    }

    const bool m_utf8;
    bool m_mended = false;
    // The lines of each group, the root's first.
    std::vector<std::vector<std::string>> m_groups;
    std::map<std::string, size_t> m_groupOf{{"", 0}};
    size_t m_current = 0;
    // The line each entry's value is read from, by group and name.
    std::map<std::pair<size_t, std::string>, SHeld> m_entries;
};

} // namespace

std::string TidySettingsText(const std::string& text) {
    std::string source = text;
    bool replaced = false;
    const bool utf8 = MakeStrictUtf8(source, replaced);
    CGroupedLines lines(utf8);
    for (size_t start = 0; start < source.size();)
        lines.Add(std::string(NextLine(source, start)));
    return replaced || lines.Mended() ? lines.Text() : text;
}

} // namespace Quarn::Settings
