/*
 * Splits settings text into lines and reads each by the store's rules, without changing or copying
 * the text itself. IsStoreLine judges whether a line is acceptable, while ReadHeading and
 * ReadEntry take it apart and give offsets counted from the start of the line passed in. The views
 * returned point into the caller's text, which must outlive them.
 */
#include "app/core/SettingsLines.h"

namespace Quarn::Settings {

std::string_view NextLine(std::string_view text, size_t& start) {
    const size_t from = start;
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
        end = text.size();
    } else {
        // "\r\n" counts as one line end: for "a\r\nb" from 0 the line is "a\r\n" and start becomes
        // 3. Every line found moves start by at least one, so a loop up to the text's size ends.
        end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    }
    start = end;
    return text.substr(from, end - from);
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

bool IsStoreLine(std::string_view line) {
    line = WithoutLeadingBlanks(WithoutLineEnd(line));
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return true;
    const bool heading = line.front() == '[';
    size_t i = heading ? 1 : 0;
    const char end = heading ? ']' : '=';
    // A backslash takes the next character with it, so the first "]" in "[a\]b]" does not close
    // the heading. A backslash with nothing after it refuses the line.
    for (; i < line.size() && line[i] != end; ++i)
        if (line[i] == '\\' && ++i == line.size())
            return false;
    if (i == line.size())
        return false;
    // An entry's value is not looked at: whatever follows "=" passes.
    if (!heading)
        return true;
    // Narrower than IsBlank: a vertical tab or form feed after "]" refuses the line.
    for (++i; i < line.size() && line[i] != ';' && line[i] != '#'; ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return false;
    return true;
}

std::optional<SHeading> ReadHeading(std::string_view line) {
    const std::string_view text = WithoutLeadingBlanks(WithoutLineEnd(line));
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    size_t i = 0;
    std::string name;
    for (;;) {
        if (++i >= text.size())
            return std::nullopt;
        if (text[i] == ']')
            break;
        // The escapes go before the name is split, so "[a\/b]" opens the same two steps as
        // "[a/b]".
        if (text[i] == '\\' && ++i >= text.size())
            return std::nullopt;
        if (text[i] == '\0')
            return std::nullopt;
        name += text[i];
    }
    SHeading heading;
    // For "  [a]" the two leading blanks count too, and end is 5.
    heading.end = static_cast<size_t>(text.data() - line.data()) + i + 1;
    size_t from = 0;
    // "a//./b/../c" gives the steps a and c. An empty name makes one empty step, which is dropped,
    // and so means the root.
    while (from <= name.size()) {
        size_t to = name.find('/', from);
        if (to == std::string::npos)
            to = name.size();
        std::string step = name.substr(from, to - from);
        if (step == "..") {
            if (heading.steps.empty())
                heading.aboveRoot = true;
            else
                heading.steps.pop_back();
        } else if (!step.empty() && step != ".") {
            heading.steps.push_back(std::move(step));
        }
        from = to + 1;
    }
    return heading;
}

std::optional<SEntry> ReadEntry(std::string_view line) {
    const std::string_view text = WithoutLeadingBlanks(WithoutLineEnd(line));
    if (text.empty() || text.front() == ';' || text.front() == '#' || text.front() == '[')
        return std::nullopt;
    size_t end = 0;
    // Steps over escaped characters, so "a\=b=1" is split at the second "=" and names "a=b". A NUL
    // stops the search and the line is no entry.
    while (end < text.size() && text[end] != '=' && text[end] != '\0')
        end += text[end] == '\\' && end + 1 < text.size() ? 2 : 1;
    if (end >= text.size() || text[end] != '=')
        return std::nullopt;
    std::string_view name = text.substr(0, end);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    SEntry entry;
    // The store trims the name before it takes the escapes out.
    for (size_t i = 0; i < name.size(); ++i) {
        // Trimming may have taken the blank that a last backslash escaped; the lone backslash is
        // dropped.
        if (name[i] == '\\' && ++i >= name.size())
            break;
        entry.name += name[i];
    }
    size_t value = end + 1;
    while (value < text.size() && IsBlank(text[value]))
        ++value;
    // The line end was cut off beforehand, so for "a=\n" this is 2, the place of the line end, and
    // never past it.
    entry.valueAt = static_cast<size_t>(text.data() - line.data()) + value;
    return entry;
}

} // namespace Quarn::Settings
