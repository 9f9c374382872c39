/*
 * Picks the coder for a codec by its format range and leaves recognising a stream to VZ1::CDecode,
 * so callers work through the base classes alone.
 */
#include "lib/codec/CodecFactory.h"

#include "lib/codec/vz1/Decode.h"
#include "lib/codec/vz1/Encode.h"

namespace Quarn::Codec {

namespace {

// The range test relies on the enumerators from kFormat1 to kFormat4 lying in ascending order.
bool HasBlockCoding(const SCodec& codec) {
    return codec.m_format >= Dufa::VeskSmp::kFormat1 && codec.m_format <= Dufa::VeskSmp::kFormat4;
}

} // namespace

std::unique_ptr<CSmpEncode> CreateEncoder(const SCodec& codec, const SEncodeAttributes& encode,
                                          CProgress& progress) {
    if (HasBlockCoding(codec))
        return std::make_unique<VZ1::CEncode>(codec, encode, progress);
    return std::make_unique<Void::CEncode>();
}

std::unique_ptr<CSmpDecode> CreateDecoder(const SCodec& codec, const SDecodeAttributes& decode) {
    if (HasBlockCoding(codec))
        return std::make_unique<VZ1::CDecode>(decode);
    return std::make_unique<Void::CDecode>();
}

SCodec ProbeCodec(const DOdiStream& stream) {
    // Starts as kFormatNone, which is what the caller gets if the probe leaves the codec
    // untouched.
    SCodec codec;
    VZ1::CDecode::ProbeFormat(stream, codec);
    return codec;
}

} // namespace Quarn::Codec
