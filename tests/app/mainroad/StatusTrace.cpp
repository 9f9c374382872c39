/*
 * Reads trace lines back from a log file and filters them by mask. Each query reads the file
 * afresh, so it sees what has been written by then.
 */
#include "tests/app/mainroad/StatusTrace.h"

#include <algorithm>
#include <fstream>

namespace MainRoad {

namespace {

// How the toolkit marks a traced line; the mask follows in brackets.
const std::string kMark = "Trace: ";

} // namespace

std::vector<std::string> CStatusTrace::Traced(const std::string& mask) const {
    const std::string named = "(" + mask + ") ";
    std::vector<std::string> texts;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t mark = line.find(kMark);
        // The closing bracket is part of the comparison, so the mask must match whole. For
        // "status", a line holding "Trace: (status) Saving..." yields "Saving...".
        if (mark != std::string::npos && line.compare(mark + kMark.size(), named.size(), named) == 0)
            texts.push_back(line.substr(mark + kMark.size() + named.size()));
    }
    return texts;
}

std::string CStatusTrace::Last() const {
    const std::vector<std::string> texts = Texts();
    // An empty answer also stands for no status yet.
    return texts.empty() ? std::string() : texts.back();
}

std::string CStatusTrace::History() const {
    std::string history;
    for (const std::string& text : Texts())
        history += (history.empty() ? "" : " | ") + text;
    return history;
}

bool CStatusTrace::Holds(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    // Compares whole texts: "Saving" does not match "Saving...".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace MainRoad
