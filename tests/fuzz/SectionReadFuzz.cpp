// Reads every section of a sample-file payload from outside bytes, as the decoder does, and decodes
// each stroke's blocks within its section. The first byte picks generation, variant and revision.
#include "tests/lib/codec/SamplePayload.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace CodecTest;
using namespace Dufa::VeskSmp;

namespace {

SCodec CodecOf(uint8_t selector) {
    const EFormat format = EFormat(1 + (selector & 3));
    return SCodec(format, (selector & 4) ? kSubFormatB : kSubFormatA, format <= 2 ? kMetric24 : kMetric32,
                  (selector & 8) ? 12 : 3);
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const CAttributes attributes = SampleAttributes();
    for (uint8_t selector : {0, 1, 6, 14, 3, 11}) {
        std::vector<uint8_t> seed = {selector};
        const auto payload = WritePayload(CodecOf(selector), attributes);
        seed.insert(seed.end(), payload.begin(), payload.end());
        add(seed.data(), seed.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    Util::DOdiStreamRef stream(data + 1, static_cast<uint32_t>(size - 1));
    CAttributes attributes;
    ReadPayload(CodecOf(data[0]), stream, attributes, "Keys_Soft_Bright v3");
    return 0;
}
