#include "tests/Src/Main/MainFrameHost.h"

namespace MainFrameTest {

// A Korvo 2, whose sample library takes the editor's sample files. It pauses after each block of
// a file it receives, so that a transfer lasts while a test acts.
std::vector<std::string> PeerOptions() {
    return {"--product-id", "33", "--os-version", "180", "--build", "800", "--transfer-delay-ms", "2000"};
}

} // namespace MainFrameTest
