#pragma once

#include "lib/codec/Codec.h"
#include "lib/codec/CodecProgress.h"
#include "lib/codec/SmpCodec.h"

#include <memory>

namespace Quarn::Codec {

// The encoder of a codec: the block-coding encoder for the four format generations, else one that
// writes nothing. Never null.
std::unique_ptr<CSmpEncode> CreateEncoder(const SCodec& codec, const SEncodeAttributes& encode,
                                          CProgress& progress);
// The decoder of a codec, in the same way.
std::unique_ptr<CSmpDecode> CreateDecoder(const SCodec& codec, const SDecodeAttributes& decode);
// The codec of the sample file in the stream, or the all-zero codec when it holds none.
SCodec ProbeCodec(const DOdiStream& stream);

} // namespace Quarn::Codec
