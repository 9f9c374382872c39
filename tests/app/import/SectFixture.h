#pragma once

// Builders of "sect" chunks and of WAV files that carry them, for the tests
// and the fuzz seeds.
#include "tests/lib/foundation/riff/AudioFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SectFixture {

struct SRecord {
    int32_t start = 0;
    int32_t loopStart = 0;
    int32_t crossfadeStart = 0;
    int32_t loopEnd = 0;
    int32_t end = 0;
    int32_t level = 0;
    bool loop = false;
};

struct SHeader {
    int32_t fullScale = 1 << 20;
    int32_t decayA = 0;
    int32_t decayB = 0;
    // The declared record count; -1 declares the records given.
    int count = -1;
    // The chunk's data size; 0 gives the full 11300 bytes.
    size_t size = 0;
};

inline std::string Data(const SHeader& header, const std::vector<SRecord>& records) {
    using AudioFixtures::LE;
    std::string data(2, '\0');
    data += LE(static_cast<uint32_t>(header.fullScale), 4) + std::string(142, '\0');
    data += LE(static_cast<uint32_t>(header.decayA), 4) + LE(static_cast<uint32_t>(header.decayB), 4);
    data += std::string(142, '\0');
    data += LE(static_cast<uint16_t>(header.count < 0 ? records.size() : header.count), 2);
    for (const SRecord& r : records) {
        for (int32_t v : {r.start, r.loopStart, r.crossfadeStart, r.loopEnd, r.end})
            data += LE(static_cast<uint32_t>(v), 4);
        data += std::string(12, '\0') + LE(static_cast<uint32_t>(r.level), 4) + std::string(4, '\0');
        data += std::string(1, r.loop ? '\1' : '\0') + std::string(3, '\0');
    }
    data.resize(header.size ? header.size : 11300, '\0');
    return data;
}

// A mono 16-bit WAV file of silent frames followed by the sect chunks given as their data.
inline std::string Wave(uint32_t rate, int frames, const std::vector<std::string>& sects,
                        unsigned channels = 1) {
    using namespace AudioFixtures;
    std::vector<Bytes> chunks = {
        Chunk("fmt ", FmtRecord(1, channels, rate, 16)),
        Chunk("data", std::string(static_cast<size_t>(frames) * 2 * channels, '\0'))};
    for (const std::string& sect : sects)
        chunks.push_back(Chunk("sect", sect));
    return Riff("WAVE", chunks);
}

} // namespace SectFixture
