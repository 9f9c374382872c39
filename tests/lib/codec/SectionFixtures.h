#pragma once

#include "lib/codec/Codec.h"
#include "lib/codec/OdiStream.h"
#include "lib/codec/vz1/Metric.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Small helpers for building and inspecting sample-file payloads in tests.
namespace CodecTest {

using Quarn::Codec::DOdiStreamMemory;
using Quarn::Codec::SCodec;

// The codec the editor writes in each generation: the 24-bit metric for 1 and 2, the 32-bit one for 3 and 4.
inline SCodec Generation(int format, Dufa::VeskSmp::ESubFormat sub = Dufa::VeskSmp::kSubFormatB,
                         int32_t revision = 12) {
    using namespace Dufa::VeskSmp;
    return SCodec(EFormat(format), sub, format <= 2 ? kMetric24 : kMetric32, revision);
}

inline std::vector<uint8_t> Bytes(const DOdiStreamMemory& stream) {
    return std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

inline std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

inline uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

} // namespace CodecTest
