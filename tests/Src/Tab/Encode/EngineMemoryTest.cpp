// A generation and its transfer give back the memory they took once they have ended.
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GuiEnvironment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VESK_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VESK_SANITIZED_HEAP 1
#endif
#endif

#ifdef VESK_SANITIZED_HEAP
// The sanitizers' runtimes answer it; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace EngineTest;

// What the process holds: its resident memory; under a sanitizer, whose allocator keeps what is
// freed for itself, what is allocated.
int64_t Held() {
#ifdef VESK_SANITIZED_HEAP
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#endif
}

constexpr int64_t kMiB = 1 << 20;

class EngineMemoryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Twelve keys of a 10 s take each: their audio, rendered and coded, is what the
        // generation takes.
        std::vector<int> roots;
        for (int root = 48; root < 72; root += 2)
            roots.push_back(root);
        BuildProject(roots, 10 * 44100);
        name = Name();
    }
    // Generates and transfers the project; answers once the engine is idle, its workers have ended
    // and the events queued by then have run.
    void GenerateAndTransfer() {
        const int threads = TestSupport::CountThreads();
        ASSERT_TRUE(engine->EncodeAndDownloadAsync(Codec(), *name, true, &receiver));
        ASSERT_TRUE(WaitForIdle());
        ASSERT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateDownloadComplete);
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return TestSupport::CountThreads() <= threads; }));
        Settle();
    }

    std::unique_ptr<Codec::CEncodeName> name;
};

TEST_F(EngineMemoryTest, AGenerationAndItsTransferGiveBackTheMemoryTheyTook) {
    Connect(Instrument(100000));
    // The first generation pays once for what stays: the codec's tables, the toolkit's caches, and an
    // allocator arena for each worker, whose free top the allocator keeps.
    ASSERT_NO_FATAL_FAILURE(GenerateAndTransfer());
    const int64_t before = Held();
    int64_t peak = before;
    states.onState = [&](const CEventAppState&) { peak = std::max(peak, Held()); };
    ASSERT_NO_FATAL_FAILURE(GenerateAndTransfer());
    states.onState = nullptr;
    const int64_t after = Held();
    const int64_t took = peak - before;
    ASSERT_GT(took, 4 * kMiB) << "too little to measure";
    // The simulated bus keeps a log of every write: the file's bytes once more.
    const auto logged =
        static_cast<int64_t>(std::filesystem::file_size(name->GetInstrumentName().utf8_string()));
    EXPECT_LE(after - before, took / 4 + logged) << "before " << before / kMiB << " MiB, at the peak "
                                                 << peak / kMiB << " MiB, after " << after / kMiB << " MiB";
    EXPECT_LE(after - before, before / 10 + logged);
}

} // namespace
