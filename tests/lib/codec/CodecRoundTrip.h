#pragma once

// Encoding a synthetic instrument into a payload in memory and decoding it back, stroke by stroke, with
// the encoder and decoder driven directly.

#include "PlanSupport.h"
#include "SyntheticStrokes.h"

#include "lib/codec/vz1/Decode.h"
#include "lib/codec/vz1/Encode.h"

#include <map>
#include <memory>
#include <vector>

namespace CodecTest {

// The encode attributes of the application's encode job.
inline Quarn::Codec::SEncodeAttributes JobEncodeAttributes() {
    Quarn::Codec::SEncodeAttributes encode;
    encode.m_reqTgtBitDepth = 14;
    encode.m_normalize = Quarn::Codec::kNormalizeEncode_Peak;
    return encode;
}

struct SSynthInstrument {
    explicit SSynthInstrument(std::vector<SSynthStroke> synths)
        : m_synths(std::move(synths)), m_attributes(MakeInstrument(m_synths)) {
        for (const SSynthStroke& synth : m_synths)
            m_bridges.push_back(MakeBridge(synth));
    }

    std::vector<SSynthStroke> m_synths;
    Quarn::Codec::CAttributes m_attributes;
    std::vector<std::unique_ptr<CFloatBridge>> m_bridges;
};

inline std::vector<uint8_t>
EncodePayload(const Quarn::Codec::SCodec& codec, const SSynthInstrument& instrument,
              CRecordingProgress& progress,
              const Quarn::Codec::SEncodeAttributes& encode = JobEncodeAttributes()) {
    Quarn::Codec::VZ1::CEncode encoder(codec, encode, progress);
    encoder.EncodeBegin(instrument.m_attributes);
    for (size_t i = 0; i < instrument.m_synths.size(); ++i)
        encoder.EncodeStroke(MakeStrokeAttributes(instrument.m_synths[i]), *instrument.m_bridges[i]);
    Quarn::Codec::DOdiStreamMemory out;
    encoder.EncodeEnd(&out);
    return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.GetSize());
}

struct SDecodedStroke {
    Quarn::Codec::SStrokeAttributes m_attributes;
    std::unique_ptr<Quarn::Codec::CSmpStreamMemory> m_stream =
        std::make_unique<Quarn::Codec::CSmpStreamMemory>();
};

struct SDecoded {
    Quarn::Codec::CAttributes m_attributes;
    std::map<int32_t, SDecodedStroke> m_strokes;
};

// Decodes every stroke of the map, each through its own view of the payload as the decode workers do.
inline SDecoded DecodePayload(const std::vector<uint8_t>& bytes) {
    using namespace Quarn::Codec;
    SDecoded decoded;
    DOdiStreamMemory payload(bytes);
    VZ1::CDecode decoder(SDecodeAttributes{});
    decoder.DecodeBegin(payload, &decoded.m_attributes);
    for (const SMapAttributes::SStrokeParams& entry : decoded.m_attributes.GetMap().GetStrokeList()) {
        Util::DOdiStreamRef view(payload);
        SDecodedStroke& stroke = decoded.m_strokes[entry.GetId()];
        decoder.DecodeStroke(static_cast<unsigned>(entry.GetId()), view, &stroke.m_attributes,
                             stroke.m_stream.get());
    }
    decoder.DecodeEnd(payload, &decoded.m_attributes);
    return decoded;
}

inline std::vector<int32_t> Samples(const Quarn::Codec::CSmpStream& stream) {
    std::vector<int32_t> samples(stream.GetLength());
    stream.ReadAt(samples.data(), stream.GetLength(), 0);
    return samples;
}

// The target bit depth at which the encoder read exactly the samples the decoder gave back, or 0.
inline int32_t CodedBitDepth(const Quarn::Codec::CSmpStream& source, const Quarn::Codec::CSmpStream& decoded,
                             Quarn::Codec::ENormalizeEncode mode = Quarn::Codec::kNormalizeEncode_Peak) {
    const std::vector<int32_t> samples = Samples(decoded);
    for (int32_t depth = 14; depth >= 12; --depth)
        if (ExpectedSamples(source, depth, mode, decoded.GetLength()) == samples)
            return depth;
    return 0;
}

} // namespace CodecTest
