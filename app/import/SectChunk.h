#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarn::RIFF {
class CForm;
}

// The stroke records a WAV file may carry in a "sect" chunk: a 300-byte
// header and up to 250 records of 44 bytes, little-endian. The chunk is
// outside input: only the bytes the chunk holds are read, the record count is
// limited to the records those bytes hold, and records whose positions are out
// of order or beyond the audio are dropped.
namespace SectChunk {

inline constexpr uint32_t kBlockSize = 11300;
inline constexpr int kHeaderSize = 300;
inline constexpr int kRecordSize = 44;
inline constexpr int kMaxRecords = 250;

struct SRecord {
    int32_t start = 0;
    int32_t loopStart = 0;
    int32_t crossfadeStart = 0;
    int32_t loopEnd = 0;
    int32_t end = 0;
    int32_t level = 0;
    bool loop = false;
};

struct SChunk {
    int32_t fullScale = 0;
    int32_t decayA = 0;
    int32_t decayB = 0;
    // The usable records in chunk order.
    std::vector<SRecord> records;
    // Records the chunk declares that were not usable.
    int dropped = 0;
};

// The records of one chunk's data of the size given, for audio of the frame count.
SChunk Parse(const uint8_t* data, size_t size, int32_t frameCount);
// Every "sect" chunk directly inside the file's root form, in file order.
std::vector<SChunk> ReadAll(Quarn::RIFF::CForm& root, int32_t frameCount);

} // namespace SectChunk
