#include "tests/app/mainroad/StatusTrace.h"

#include <algorithm>
#include <fstream>

namespace MainRoad {

namespace {

// How the toolkit marks a traced line, and the mask it may name after the mark.
const std::string kMark = "Trace: ";
const std::string kMask = "(status) ";

} // namespace

std::vector<std::string> CStatusTrace::Texts() const {
    std::vector<std::string> texts;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t mark = line.find(kMark);
        if (mark == std::string::npos)
            continue;
        std::string text = line.substr(mark + kMark.size());
        if (text.rfind(kMask, 0) == 0)
            text.erase(0, kMask.size());
        texts.push_back(text);
    }
    return texts;
}

std::string CStatusTrace::Last() const {
    const std::vector<std::string> texts = Texts();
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
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace MainRoad
