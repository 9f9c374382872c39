#include "tests/support/LoopRuleApp.h"

#include <gtest/gtest.h>

namespace TestSupport {

namespace {

bool IsTheTestsOwnLoop(const std::string& breach) {
    const size_t first = breach.find("\n    ");
    return (breach.rfind("loop rule: a yield ", 0) == 0 ||
            breach.rfind("loop rule: the drag and drop ", 0) == 0) &&
           first != std::string::npos && breach.find("/tests/", first) < breach.find('\n', first + 1);
}

} // namespace

void FailTheRunningTest(const std::string& breach) {
    if (!IsTheTestsOwnLoop(breach))
        ADD_FAILURE() << breach;
}

} // namespace TestSupport
