#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace Quarn::LoopRule {

// Names offsets in one module as addr2line does ("function at file:line", one line each). One
// addr2line serves the program's life, fed the offsets on its input: it reads the module's line
// tables once, where a run per question read them each time (a fifth of a second in a sanitized
// test program, which may ask hundreds of times). It is started with an argument vector, so the
// module's path never passes a shell. Used from the main thread only.
class CFrameNamer {
public:
    explicit CFrameNamer(std::string module) : m_module(std::move(module)) {}
    ~CFrameNamer();
    CFrameNamer(const CFrameNamer&) = delete;
    CFrameNamer& operator=(const CFrameNamer&) = delete;

    // addr2line's lines for the offsets; empty when it could not run. One that has ended (a
    // waiter for any child may have taken it) is started again once.
    std::string Name(const std::vector<std::string>& offsets);

private:
    bool Start();
    void Stop();
    std::string Ask(const std::vector<std::string>& offsets);

    const std::string m_module;
    int m_socket = -1;
    pid_t m_child = -1;
};

} // namespace Quarn::LoopRule
