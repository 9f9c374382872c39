#pragma once

#include <string>
#include <vector>

namespace MainRoad {

// The status texts the editor traces on its error output (WXTRACE=status), read from the
// file it goes to: each trace line names its mask, then the text. The end signals it hears
// are traced beside them (WXTRACE=end).
class CStatusTrace {
public:
    explicit CStatusTrace(std::string path) : m_path(std::move(path)) {}

    // Every text traced under the mask so far, oldest first.
    std::vector<std::string> Traced(const std::string& mask) const;
    // Every status text so far, oldest first.
    std::vector<std::string> Texts() const { return Traced("status"); }
    std::string Last() const;
    // Every status text so far, joined for a failure message.
    std::string History() const;
    bool Holds(const std::string& text) const;

private:
    std::string m_path;
};

} // namespace MainRoad
