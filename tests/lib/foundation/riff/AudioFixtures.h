#pragma once

// Builders of small RIFF/WAV and IFF/AIFF files, byte by byte, for the tests
// and the fuzz seeds. Lengths are computed unless a test wants to lie.

#include "lib/foundation/riff/ByteStore.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AudioFixtures {

using Bytes = std::string;

inline void PutLE(Bytes& out, uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutBE(Bytes& out, uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The little-endian 32-bit value at the offset.
inline uint32_t LE32At(const Bytes& bytes, size_t at) {
    return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

inline Bytes LE(uint64_t v, int n) {
    Bytes out;
    PutLE(out, v, n);
    return out;
}

inline Bytes BE(uint64_t v, int n) {
    Bytes out;
    PutBE(out, v, n);
    return out;
}

// A chunk with an explicit length field; a pad byte follows odd data when asked.
inline Bytes ChunkWithLength(const char* id, uint32_t length, const Bytes& data, bool bigEndian,
                             bool pad = true) {
    Bytes out(id, 4);
    if (bigEndian)
        PutBE(out, length, 4);
    else
        PutLE(out, length, 4);
    out += data;
    if (pad && (data.size() & 1))
        out += '\0';
    return out;
}

inline Bytes Chunk(const char* id, const Bytes& data, bool bigEndian = false, bool pad = true) {
    return ChunkWithLength(id, static_cast<uint32_t>(data.size()), data, bigEndian, pad);
}

inline Bytes Join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out += part;
    return out;
}

inline Bytes Riff(const char* formType, const std::vector<Bytes>& chunks, const char* id = "RIFF") {
    return Chunk(id, Bytes(formType, 4) + Join(chunks));
}

inline Bytes Form(const char* formType, const std::vector<Bytes>& chunks) {
    return Chunk("FORM", Bytes(formType, 4) + Join(chunks), true);
}

inline Bytes FmtRecord(unsigned code, unsigned channels, uint32_t rate, unsigned bits, int blockAlign = -1) {
    const unsigned align = blockAlign < 0 ? channels * (bits / 8) : static_cast<unsigned>(blockAlign);
    return LE(code, 2) + LE(channels, 2) + LE(rate, 4) + LE(uint64_t(rate) * align, 4) + LE(align, 2) +
           LE(bits, 2);
}

inline Bytes Wave(unsigned code, unsigned channels, uint32_t rate, unsigned bits, const Bytes& samples) {
    return Riff("WAVE", {Chunk("fmt ", FmtRecord(code, channels, rate, bits)), Chunk("data", samples)});
}

// An integer rate as an 80-bit extended-precision value.
inline Bytes Rate80(uint32_t rate) {
    if (rate == 0)
        return Bytes(10, '\0');
    const int exponent = static_cast<int>(std::floor(std::log2(double(rate))));
    return BE(uint64_t(16383 + exponent), 2) + BE(uint64_t(rate) << (63 - exponent), 8);
}

inline Bytes CommRecord(int channels, uint32_t frames, int bits, const Bytes& rate80) {
    return BE(static_cast<uint16_t>(channels), 2) + BE(frames, 4) + BE(static_cast<uint16_t>(bits), 2) +
           rate80;
}

inline Bytes Ssnd(const Bytes& samples, uint32_t offset = 0) {
    return Chunk("SSND", BE(offset, 4) + BE(0, 4) + Bytes(offset, '\x55') + samples, true);
}

inline Bytes Aiff(int channels, uint32_t frames, int bits, uint32_t rate, const Bytes& samples) {
    return Form("AIFF",
                {Chunk("COMM", CommRecord(channels, frames, bits, Rate80(rate)), true), Ssnd(samples)});
}

// 96 bytes that differ from each other, as sample data of any format.
inline Bytes Ramp() {
    Bytes out;
    for (int i = 0; i < 96; ++i)
        out += static_cast<char>(i * 37);
    return out;
}

// Hands each fixture to a fuzz target's seed callback.
inline void AddSeeds(void (*add)(const uint8_t*, size_t), const std::vector<Bytes>& seeds) {
    for (const Bytes& seed : seeds)
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}

// The bytes as a file in memory.
inline std::unique_ptr<Quarn::RIFF::IByteStore> Store(const Bytes& bytes) {
    return std::make_unique<Quarn::RIFF::CMemoryStore>(bytes.data(), bytes.size());
}

} // namespace AudioFixtures
