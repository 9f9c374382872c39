// Decodes the coded blocks of one stroke from outside bytes. The first byte picks the metric and the
// channel count; the rest is coded data read until the stop header, damage or the end.
#include "lib/codec/vz1/BlockCoding.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;

namespace {

// Indexed by the low two bits of the selector byte, so it needs four entries for every input to
// find one.
const SMetric* const kMetrics[] = {&kSharc, &kSharc_v4, &kFreescale, &kVoid};

// Builds a well-formed stroke: the selector, three blocks of 64 residuals between -3 and 3 with
// the first and last flagged, and a stop header. Metric and channel count are derived from the
// selector exactly as the fuzz target does, or the seed would be read back differently.
std::vector<uint8_t> Seed(uint8_t selector, uint32_t width, uint32_t order) {
    const SMetric& metric = *kMetrics[selector & 3];
    const uint32_t channels = (selector & 4) ? 2 : 1;
    DOdiStreamMemory coded;
    std::vector<int32_t> residuals(64);
    for (size_t i = 0; i < residuals.size(); ++i)
        residuals[i] = static_cast<int32_t>(i % 7) - 3;
    for (int block = 0; block < 3; ++block) {
        CBlockHdr(block == 0, block == 2, width, order, 64).Write(metric, coded);
        WriteResiduals(metric, coded, width, residuals.data(), 64, channels);
    }
    CBlockHdr::S_Stop(metric, channels).Write(metric, coded);
    std::vector<uint8_t> bytes = {selector};
    bytes.insert(bytes.end(), coded.GetBuffer(), coded.GetBuffer() + coded.GetSize());
    return bytes;
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (uint8_t selector : {0, 1, 2, 5, 6}) {
        // Selector 6, for example, gives metric 2, two channels, width 9 and order 1.
        const auto seed = Seed(selector, 3 + selector, selector % 5);
        add(seed.data(), seed.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const SMetric& metric = *kMetrics[data[0] & 3];
    const uint32_t channels = (data[0] & 4) ? 2 : 1;
    Util::DOdiStreamRef stream(data + 1, static_cast<uint32_t>(size - 1));
    CBlockDecoder decoder(metric, channels);
    while (stream.Tell() < stream.GetSize()) {
        CBlockHdr hdr;
        hdr.Read(metric, stream);
        // The stop header is tested first, so it never reaches the decoder; a false answer from
        // the decoder ends the stroke too.
        if (hdr.IsStop() || !decoder.DecodeSamples(hdr, stream, stream.GetSize()))
            break;
    }
    return 0;
}
