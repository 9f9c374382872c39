// Each example the docs give of choosing tests chooses some in this build: the arguments of
// `scripts/test`, which go to ctest, and a test program's own filter.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A code span without its backticks, and the file name of its page, which the failure messages
// cite.
struct SExample {
    std::string page;
    std::string text;
};

// The code spans of every page of the docs that name a way to choose tests.
std::vector<SExample> Examples(const std::regex& pattern) {
    // README.md and the .md files directly in docs; the iterator does not go down into subfolders.
    std::vector<fs::path> pages{fs::path(VESK_SOURCE_DIR) / "README.md"};
    for (const auto& entry : fs::directory_iterator(fs::path(VESK_SOURCE_DIR) / "docs"))
        if (entry.path().extension() == ".md")
            pages.push_back(entry.path());
    std::vector<SExample> examples;
    for (const fs::path& page : pages) {
        std::ifstream in(page);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A span may not cross a line end. The expression needs a name of its own because the
        // iterator keeps a pointer to it, and to the text as well.
        const std::regex span("`([^`\n]+)`");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), span); it != std::sregex_iterator();
             ++it)
            if (std::regex_search(it->str(1), pattern))
                examples.push_back({page.filename().string(), it->str(1)});
    }
    return examples;
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
    // The exit status is dropped and a pipe that can't be opened gives an empty string, so callers
    // notice a failed command by what its output lacks.
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

TEST(TestSelectionExamplesTest, EveryScriptTestExampleChoosesTestsOfThisBuild) {
    const std::vector<SExample> examples = Examples(std::regex("^scripts/test "));
    // Without this, docs that give no example would pass with nothing checked.
    ASSERT_FALSE(examples.empty());
    for (const SExample& example : examples) {
        const std::string arguments = example.text.substr(std::string("scripts/test ").size());
        // The arguments go to the shell unquoted, so quotes within an example work as they do for
        // a reader who types it. With -N ctest lists the tests without running them, and error
        // output is merged in so that a failure shows it.
        const std::string listing =
            Output("cd '" VESK_BUILD_DIR "' && '" VESK_CTEST "' -N " + arguments + " 2>&1");
        std::smatch total;
        ASSERT_TRUE(std::regex_search(listing, total, std::regex("Total Tests: (\\d+)"))) << listing;
        EXPECT_GT(std::stoi(total[1]), 0) << example.page << ": `" << example.text << "` chooses no test";
    }
}

TEST(TestSelectionExamplesTest, EveryFilterExampleChoosesTestsOfItsProgram) {
    // Group 1 is the program's path below the build tree, group 2 an optional quote that \2
    // requires again at the end, group 3 the filter. For build/debug/tests/foo
    // --gtest_filter='A.*' they are tests/foo, the quote and A.*.
    const std::regex example("^build/[^/ ]+/(\\S+) --gtest_filter=('?)([^' ]+)\\2$");
    const std::vector<SExample> examples = Examples(std::regex("--gtest_filter="));
    ASSERT_FALSE(examples.empty());
    for (const SExample& found : examples) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(found.text, parts, example))
            << found.page << ": `" << found.text
            << "` is not of the form build/<tree>/<program> --gtest_filter=<filter>";
        // The tree named in the example is ignored; the program is looked up in the tree of this
        // build.
        const fs::path program = fs::path(VESK_BUILD_DIR) / parts[1].str();
        ASSERT_TRUE(fs::exists(program)) << program << ", which " << found.page << " names, is not built";
        std::istringstream listing(
            Output("'" + program.string() + "' --gtest_list_tests '--gtest_filter=" + parts[3].str() + "'"));
        int tests = 0;
        // The listing puts suite names at the start of a line and indents their tests by two
        // spaces, so a suite with two tests adds 2, not 3.
        for (std::string line; std::getline(listing, line);)
            tests += line.rfind("  ", 0) == 0 ? 1 : 0;
        EXPECT_GT(tests, 0) << found.page << ": `" << found.text << "` chooses no test";
    }
}

} // namespace
