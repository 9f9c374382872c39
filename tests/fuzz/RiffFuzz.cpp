// The chunk layer on arbitrary bytes: a full parse in both byte orders and a
// depth-first walk that reads every chunk. Each step of a walk moves at least
// one header on, so a walk longer than the input is an endless loop.
#include "lib/foundation/riff/Parser.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

using namespace AudioFixtures;
using namespace Quarn::RIFF;

namespace {

class CCountingParser : public CParser {
public:
    using CParser::CParser;
    void OnForm(uint32_t, uint32_t, uint32_t) override { ++reports; }
    void OnChunk(uint32_t, uint32_t) override { ++reports; }
    size_t reports = 0;
};

std::unique_ptr<IByteStore> Input(const uint8_t* data, size_t size) {
    return std::make_unique<CMemoryStore>(data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (EEndian endian : {Endian_kLittle, Endian_kBig}) {
        CCountingParser parser(endian, Input(data, size));
        parser.Parse();
        if (parser.reports > size)
            __builtin_trap();
    }
    TplFile<CForm> file(Input(data, size));
    size_t steps = 0;
    uint8_t head[16];
    for (auto it = file.GetRoot()->Begin(), end = file.GetRoot()->End(); it != end;
         it.Advance(CForm::Iterator::Mode_kDescend)) {
        if (++steps > size)
            __builtin_trap();
        it->SeekBeg();
        it->Read(head, sizeof head, AlignMode_kWord);
    }
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    AudioFixtures::Bytes nested = Chunk("leaf", "x");
    for (int level = 0; level < 40; ++level)
        nested = Riff("INFO", {nested}, "LIST");
    AddSeeds(add, {
                      Wave(1, 2, 44100, 16, "abcdefgh"),
                      Riff("WAVE", {Chunk("odd ", "12345"),
                                    Riff("INFO", {Chunk("ISFT", "abc"), Chunk("ICMT", "")}, "LIST"),
                                    ChunkWithLength("huge", 0x80000000u, "", false), Chunk("data", "xy")}),
                      Aiff(2, 2, 16, 44100, "abcdefgh"),
                      Riff("WAVE", {nested}),
                  });
}
