#include "app/core/FrameNamer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Quarn::LoopRule::CFrameNamer;

[[gnu::noinline]] int NamedFunction(int value) {
    return value * 3 + 1;
}

std::string Program() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// The function's offset in the test program, as the loop rule gives a frame's. A build without
// line tables names the function only, so only its name is looked for.
std::string OffsetOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info))
        return {};
    char offset[32];
    std::snprintf(offset, sizeof offset, "0x%zx",
                  size_t(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase)));
    return offset;
}

size_t Lines(const std::string& text) {
    size_t lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// The program's children, from the kernel's list of its main thread.
std::vector<pid_t> Children() {
    std::ifstream list("/proc/self/task/" + std::to_string(getpid()) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;)
        children.push_back(child);
    return children;
}

// One addr2line answers every question of the program's life, each offset with its one line in the
// order asked, and a long question as well as a short one; one that has ended (a waiter for any
// child took it) is started again, and nothing is asked of none.
TEST(FrameNamer, OneAddr2lineAnswersEveryQuestionInOrderAndIsStartedAgainWhenGone) {
    EXPECT_EQ(NamedFunction(2), 7);
    const std::string function = OffsetOf(reinterpret_cast<const void*>(&NamedFunction));
    ASSERT_FALSE(function.empty());
    CFrameNamer namer(Program());
    EXPECT_EQ(namer.Name({}), "");
    EXPECT_TRUE(Children().empty());

    const std::string one = namer.Name({function});
    EXPECT_EQ(Lines(one), 1u) << one;
    EXPECT_NE(one.find("NamedFunction"), std::string::npos) << one;
    const std::vector<pid_t> server = Children();
    ASSERT_EQ(server.size(), 1u);

    std::vector<std::string> many(400, "0x1");
    many.push_back(function);
    const std::string answer = namer.Name(many);
    EXPECT_EQ(Lines(answer), many.size());
    EXPECT_EQ(answer.substr(answer.rfind('\n', answer.size() - 2) + 1), one);
    EXPECT_EQ(Children(), server) << "the same addr2line answered";

    kill(server.front(), SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(-1, &status, 0), server.front());
    EXPECT_EQ(namer.Name({function}), one);
    EXPECT_EQ(Children().size(), 1u);
}

// A module addr2line cannot read gives no names, and the question does not wait.
TEST(FrameNamer, AModuleThatCannotBeReadIsNamedByNothing) {
    CFrameNamer namer("/nonexistent/module");
    EXPECT_EQ(namer.Name({"0x10", "0x20"}), "");
}

} // namespace
