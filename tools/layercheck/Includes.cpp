/*
 * The source is read line by line, and each line that holds a complete include directive yields
 * one entry. Conditionals are not evaluated, so includes under an inactive #if are listed too.
 */
#include "tools/layercheck/Includes.h"

namespace LayerCheck {

namespace {

// Skips spaces and tabs from pos; answers the first other position.
size_t SkipBlanks(std::string_view line, size_t pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return pos;
}

bool ParseDirective(std::string_view line, SInclude& include) {
    size_t pos = SkipBlanks(line, 0);
    if (pos >= line.size() || line[pos] != '#')
        return false;
    pos = SkipBlanks(line, pos + 1);
    // SkipBlanks never goes beyond the end of the line, so substr cannot throw here; after a lone
    // "#" it gives an empty view.
    if (line.substr(pos, 7) != "include")
        return false;
    pos = SkipBlanks(line, pos + 7);
    if (pos >= line.size() || (line[pos] != '"' && line[pos] != '<'))
        return false;
    include.m_angled = line[pos] == '<';
    const size_t end = line.find(include.m_angled ? '>' : '"', pos + 1);
    // An unclosed or empty name is no include.
    if (end == std::string_view::npos || end == pos + 1)
        return false;
    include.m_name = line.substr(pos + 1, end - pos - 1);
    return true;
}

} // namespace

std::vector<SInclude> ScanIncludes(std::string_view source) {
    std::vector<SInclude> includes;
    unsigned number = 0;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        SInclude include;
        // Counted for every line, with or without a directive, so the number matches the file.
        include.m_line = ++number;
        if (ParseDirective(source.substr(start, end - start), include))
            includes.push_back(std::move(include));
        start = end + 1;
    }
    return includes;
}

} // namespace LayerCheck
