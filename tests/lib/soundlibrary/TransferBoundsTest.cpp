// The time bounds of a transfer, counted in bytes and in seconds of a clock the test moves.
#include "lib/soundlibrary/TransferBounds.h"
#include "tests/lib/soundlibrary/DrivenClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace SoundLibraryTest {
namespace {

using namespace Quarn::SoundLibrary;
using std::chrono::milliseconds;

struct SCheck {
    int64_t atMilliseconds;
    int64_t bytes;
    const char* refusal;
};

const char* const kStalled = "the server sent less than 1000 bytes a second for 2 seconds";

TEST(TransferBounds, AStallIsFewerBytesThanTheRateOverItsSecondsAndEveryTransferEndsWithinItsBound) {
    struct SCase {
        const char* what;
        std::vector<SCheck> checks;
    };
    // 2 s at 1000 bytes a second; the bound is 1 s to connect, 2 s of stall and 3 s for the
    // body at its slowest rate.
    const SCase cases[] = {
        {"nothing arrives", {{1999, 0, ""}, {2000, 0, kStalled}}},
        {"a trickle below the rate", {{1000, 1500, ""}, {2000, 1999, kStalled}}},
        {"the rate kept, then lost in the next window",
         {{2000, 2000, ""}, {3999, 2100, ""}, {4000, 3999, kStalled}}},
        {"the rate kept until the bound",
         {{2000, 2000, ""},
          {4000, 4000, ""},
          {5999, 5000, ""},
          {6000, 6000, "the download took longer than 6 seconds"}}},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        Timings() = STimings();
        Timings().connectSeconds = 1;
        Timings().stallSeconds = 2;
        Timings().stallBytesPerSecond = 1000;
        Timings().slowestBytesPerSecond = 1000;
        CDrivenClock clock;
        clock.Install();
        CTransferBounds bounds(3000);
        int64_t at = 0;
        for (const SCheck& check : test.checks) {
            clock.Advance(milliseconds(check.atMilliseconds - at));
            at = check.atMilliseconds;
            EXPECT_EQ(bounds.Check(check.bytes), check.refusal) << at << " ms, " << check.bytes << " bytes";
        }
        Timings() = STimings();
    }
}

} // namespace
} // namespace SoundLibraryTest
