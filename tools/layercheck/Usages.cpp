/*
 * Finds words that rules forbid: CheckUsages walks the tree, blanks the comments and literals of a
 * file once some rule covers it, and runs the joined regex of each covering rule over the result.
 * Blanking keeps the length and the line breaks of the text, so a match's position still gives its
 * line in the file. The compiled rules point into the caller's rule list, which has to stay in
 * place for the whole walk.
 */
#include "tools/layercheck/Usages.h"

#include "tools/layercheck/SourceTree.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace LayerCheck {

namespace fs = std::filesystem;

namespace {

// The cast keeps isalnum defined for bytes above 127 where char is signed.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where a raw string literal's body starts at a quote: the delimiter R"delim( ... )delim".
bool IsRawStringQuote(std::string_view source, size_t quote) {
    if (quote == 0 || source[quote - 1] != 'R')
        return false;
    // The R stands alone or after an encoding prefix (u8R, uR, UR, LR), not inside a name.
    size_t start = quote - 1;
    while (start > 0 && IsWordChar(source[start - 1]))
        --start;
    const std::string_view prefix = source.substr(start, quote - start);
    return prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
}

// A quote inside a number is a digit separator (1'000), not a character literal.
bool IsDigitSeparator(std::string_view source, size_t quote) {
    // Walks back to the start of the token, over earlier separators too: from the second quote of
    // 1'000'000 it reaches the 1, a digit, so this is a separator. In u'a' it reaches the u, so
    // the quote opens a literal.
    size_t start = quote;
    while (start > 0 && (IsWordChar(source[start - 1]) || source[start - 1] == '\''))
        --start;
    return start < quote && std::isdigit(static_cast<unsigned char>(source[start])) != 0;
}

// Scans m_source, which stays as it was, and writes spaces into m_text at the same positions.
class CBlanker {
public:
    explicit CBlanker(std::string_view source) : m_source(source), m_text(source) {}

    std::string Run() {
        size_t at = 0;
        // The helpers return the position to go on from, which may lie past the end of an unclosed
        // literal; the loop's test and the bound in Blank allow for that.
        while (at < m_source.size()) {
            const char c = m_source[at];
            const char next = at + 1 < m_source.size() ? m_source[at + 1] : '\0';
            if (c == '/' && next == '/')
                at = BlankUntil(at, "\n", false);
            else if (c == '/' && next == '*')
                at = BlankUntil(at, "*/", true);
            else if (c == '"' && IsRawStringQuote(m_source, at))
                at = BlankRawString(at);
            else if (c == '"')
                at = BlankQuoted(at, '"');
            else if (c == '\'' && !IsDigitSeparator(m_source, at))
                at = BlankQuoted(at, '\'');
            else
                ++at;
        }
        return m_text;
    }

private:
    void Blank(size_t from, size_t to) {
        for (size_t i = from; i < to && i < m_text.size(); ++i)
            if (m_text[i] != '\n')
                m_text[i] = ' ';
    }

    // Blanks from `from` to the end mark (the mark itself too when inclusive); the position after.
    size_t BlankUntil(size_t from, std::string_view mark, bool inclusive) {
        const size_t found = m_source.find(mark, from + 2);
        const size_t end =
            found == std::string_view::npos ? m_source.size() : found + (inclusive ? mark.size() : 0);
        Blank(from, end);
        return end;
    }

    // Blanks the contents of a literal, keeping its quotes; an unclosed one ends at the line.
    size_t BlankQuoted(size_t quote, char closing) {
        size_t at = quote + 1;
        // A backslash takes the next character with it, so \" does not close the string and a
        // backslash at the end of a line carries the literal on.
        while (at < m_source.size() && m_source[at] != closing && m_source[at] != '\n')
            at += m_source[at] == '\\' ? 2 : 1;
        Blank(quote + 1, at);
        return at + 1;
    }

    size_t BlankRawString(size_t quote) {
        const size_t open = m_source.find('(', quote);
        if (open == std::string_view::npos)
            return quote + 1;
        // For R"x(a)x" the closing mark is )x" and end is the index of its quote, so the delimiter
        // and the parentheses are blanked and both quotes stay. An unclosed raw string is blanked
        // to the end of the file.
        std::string closing = ")";
        closing.append(m_source.substr(quote + 1, open - quote - 1)).append("\"");
        const size_t found = m_source.find(closing, open);
        const size_t end = found == std::string_view::npos ? m_source.size() : found + closing.size() - 1;
        Blank(quote + 1, end);
        return end + 1;
    }

    std::string_view m_source;
    std::string m_text;
};

bool InAny(const fs::path& file, const std::vector<std::string>& places) {
    for (const std::string& place : places)
        if (IsInside(file, fs::path(place)))
            return true;
    return false;
}

struct SCompiledRule {
    const SUsageRule* m_rule;
    std::regex m_any; // all the rule's patterns as one alternation
};

std::vector<SCompiledRule> Compile(const std::vector<SUsageRule>& rules) {
    std::vector<SCompiledRule> compiled;
    for (const SUsageRule& rule : rules) {
        // A rule without patterns finds nothing; its empty regex would match at every position.
        if (rule.m_patterns.empty())
            continue;
        // The patterns a and b become (?:a)|(?:b), so one pass over a file serves the whole rule.
        std::string any;
        for (const std::string& pattern : rule.m_patterns)
            any += (any.empty() ? "(?:" : "|(?:") + pattern + ")";
        compiled.push_back({&rule, std::regex(any, std::regex::ECMAScript | std::regex::optimize)});
    }
    return compiled;
}

void CheckFile(const fs::path& relative, const std::string& code, const SCompiledRule& rule,
               std::vector<SUsage>& usages) {
    unsigned line = 1;
    auto counted = code.begin();
    for (auto match = std::sregex_iterator(code.begin(), code.end(), rule.m_any);
         match != std::sregex_iterator(); ++match) {
        const auto at = code.begin() + match->position();
        line += static_cast<unsigned>(std::count(counted, at, '\n'));
        counted = at;
        usages.push_back({relative, line, match->str(), rule.m_rule->m_name, rule.m_rule->m_why});
    }
}

} // namespace

std::string BlankCommentsAndLiterals(std::string_view source) {
    return CBlanker(source).Run();
}

std::vector<SUsage> CheckUsages(const fs::path& root, const std::vector<SUsageRule>& rules) {
    const fs::path top = fs::weakly_canonical(root);
    const std::vector<SCompiledRule> compiled = Compile(rules);
    std::vector<SUsage> usages;
    WalkTree(top, [&](const fs::path& file) {
        if (!IsSource(file))
            return;
        const fs::path relative = file.lexically_relative(top);
        std::string code;
        for (const SCompiledRule& rule : compiled) {
            const SUsageRule& spec = *rule.m_rule;
            // An empty scope covers the whole tree, and a place in m_allowed is left out even when
            // it lies in the scope.
            if ((!spec.m_scope.empty() && !InAny(relative, spec.m_scope)) || InAny(relative, spec.m_allowed))
                continue;
            // Files no rule covers are not read, and the blanked text is kept for the rules that
            // follow.
            if (code.empty())
                code = BlankCommentsAndLiterals(ReadText(file));
            CheckFile(relative, code, rule, usages);
        }
    });
    return usages;
}

// Gives, for example, "app/a.cpp:12: wxFile breaks the reader rule: " and then the reason.
std::string Describe(const SUsage& usage) {
    return usage.m_file.string() + ":" + std::to_string(usage.m_line) + ": " + usage.m_word + " breaks the " +
           usage.m_rule + " rule: " + usage.m_why;
}

} // namespace LayerCheck
