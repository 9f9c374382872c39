#include "app/core/SettingsLines.h"

namespace Quarn::Settings {

std::string_view NextLine(std::string_view text, size_t& start) {
    const size_t from = start;
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
        end = text.size();
    } else {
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
    for (; i < line.size() && line[i] != end; ++i)
        if (line[i] == '\\' && ++i == line.size())
            return false;
    if (i == line.size())
        return false;
    if (!heading)
        return true;
    for (++i; i < line.size() && line[i] != ';' && line[i] != '#'; ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return false;
    return true;
}

std::optional<std::vector<std::string>> HeadingSteps(std::string_view line) {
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
        std::string step = name.substr(from, to - from);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(std::move(step));
        }
        from = to + 1;
    }
    return steps;
}

} // namespace Quarn::Settings
