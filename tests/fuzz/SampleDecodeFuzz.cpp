// Decodes a whole sample-file payload from outside bytes with the decoder the jobs use: the sections
// before the strokes, every stroke of the map, the sections after them. Damage must end in the
// decoder's failure, never in a crash or a decode without end.
#include "tests/lib/codec/CodecRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Dufa::VeskSmp;

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const std::vector<SSynthStroke> strokes = {
        {.m_id = 1, .m_frames = 150}, {.m_id = 2, .m_channels = 2, .m_frames = 120, .m_loopBegin = 80}};
    for (const SCodec& codec :
         {SCodec(kFormat4, kSubFormatA, kMetric32, 5), SCodec(kFormat3, kSubFormatA, kMetric24, 11),
          SCodec(kFormat1, kSubFormatA, kMetric24, 0)}) {
        SSynthInstrument instrument(strokes);
        CRecordingProgress progress;
        const std::vector<uint8_t> payload = EncodePayload(codec, instrument, progress);
        add(payload.data(), payload.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Util::DOdiStreamRef payload(data, static_cast<uint32_t>(size));
    CAttributes attributes;
    VZ1::CDecode decoder(SDecodeAttributes{});
    try {
        decoder.DecodeBegin(payload, &attributes);
        for (const SMapAttributes::SStrokeParams& entry : attributes.GetMap().GetStrokeList()) {
            Util::DOdiStreamRef view(data, static_cast<uint32_t>(size));
            SStrokeAttributes stroke;
            CSmpStreamMemory out;
            try {
                decoder.DecodeStroke(static_cast<unsigned>(entry.GetId()), view, &stroke, &out);
            } catch (CSmpDecode::EException) {
            }
        }
        decoder.DecodeEnd(payload, &attributes);
    } catch (CSmpDecode::EException) {
    }
    return 0;
}
