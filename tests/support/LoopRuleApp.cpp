#include "tests/support/LoopRuleApp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TestSupport {

namespace {

// A test program run by hand names a breach's callers as ctest's runs do: only a named caller
// tells the test's own loops from the program's, as every frame's module is the test program.
[[maybe_unused]] const bool s_callersNamed = [] {
    setenv("VESK_LOOP_RULE", "abort", 0);
    return true;
}();

// The first caller's source file, as addr2line names it ("function at file:line"); empty when the
// callers are raw addresses or unknown.
std::string FirstCallersSource(const std::string& breach) {
    const size_t first = breach.find("\n    ");
    if (first == std::string::npos)
        return {};
    const std::string line = breach.substr(first + 1, breach.find('\n', first + 1) - first - 1);
    const size_t at = line.rfind(" at ");
    return at == std::string::npos ? std::string() : line.substr(at + 4);
}

bool IsTheTestsOwnLoop(const std::string& breach) {
    return (breach.rfind("loop rule: a yield ", 0) == 0 ||
            breach.rfind("loop rule: the drag and drop ", 0) == 0) &&
           FirstCallersSource(breach).find("/tests/") != std::string::npos;
}

} // namespace

void FailTheRunningTest(const std::string& breach) {
    if (!IsTheTestsOwnLoop(breach))
        ADD_FAILURE() << breach;
}

} // namespace TestSupport
