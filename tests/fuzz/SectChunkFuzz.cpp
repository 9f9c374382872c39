// The "sect" chunks of a WAV file on arbitrary bytes: every chunk of the file
// walked and its records bounded, and the same bytes read as one chunk's data.
#include "app/import/SectChunk.h"
#include "lib/foundation/riff/Parser.h"
#include "tests/app/import/SectFixture.h"

#include <wx/init.h>
#include <wx/log.h>

namespace {

// A record may be empty, with start equal to end, and may end exactly at the frame count: with
// 50000 frames an end of 50000 passes and 50001 aborts.
void CheckRecords(const SectChunk::SChunk& chunk, int32_t frames) {
    if (chunk.records.size() > static_cast<size_t>(SectChunk::kMaxRecords))
        std::abort();
    for (const SectChunk::SRecord& r : chunk.records)
        if (r.start < 0 || r.end < r.start || r.end > frames)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the toolkit starts on the first input and stays up for all later ones.
    static wxInitializer toolkit;
    wxLogNull quiet;
    constexpr int32_t kFrames = 50000;
    Quarn::RIFF::TplFile<Quarn::RIFF::CForm> file(std::make_unique<Quarn::RIFF::CMemoryStore>(data, size));
    if (Quarn::RIFF::CForm* root = file.GetRoot())
        for (const SectChunk::SChunk& chunk : SectChunk::ReadAll(*root, kFrames))
            CheckRecords(chunk, kFrames);
    // The raw bytes also go straight to the parser, so an input with no RIFF structure around it
    // still reaches the record checks.
    CheckRecords(SectChunk::Parse(data, size, kFrames), kFrames);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    using namespace SectFixture;
    const SRecord loop{100, 200, 250, 300, 400, 1 << 19, true};
    const SRecord plain{10, 0, 0, 0, 49999, 1 << 20, false};
    SHeader many;
    many.count = 300;
    SHeader shortChunk;
    shortChunk.count = 4;
    shortChunk.size = 300 + 44 * 2;
    // In the second wave one header counts 300 records where three are given, and the other counts
    // 4 where two are given. The last seed is chunk data with no WAV file around it, meant for the
    // direct parse.
    AudioFixtures::AddSeeds(
        add, {
                 Wave(44100, 16, {Data(SHeader(), {loop, plain})}),
                 Wave(48000, 8, {Data(many, std::vector<SRecord>(3, loop)), Data(shortChunk, {plain, loop})}),
                 Data(SHeader(), {loop}),
             });
}
