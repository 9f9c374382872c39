// A child process for tests that kill a save while it writes:
//   vesk_save_until_killed plain|sample <target> <chunks> [free]
// It reports every step of the save as one line on its standard output. Unless "free" is given, it then
// waits for one byte on its standard input, so the test decides exactly between which steps the kill
// lands; with "free" it runs on and the kill lands wherever the save has got to.

#include "tests/support/StepwiseSave.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const auto kind = std::strcmp(argv[1], "sample") == 0 ? TestSupport::ESaveKind::kSample
                                                          : TestSupport::ESaveKind::kPlain;
    const bool free = argc > 4 && std::strcmp(argv[4], "free") == 0;
    const bool saved = TestSupport::SaveStepwise(kind, argv[2], std::atoi(argv[3]), [&](const char* step) {
        const std::string line = std::string(step) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::_Exit(3);
        char go;
        if (!free && read(STDIN_FILENO, &go, 1) < 0)
            std::_Exit(3);
    });
    return saved ? 0 : 1;
}
