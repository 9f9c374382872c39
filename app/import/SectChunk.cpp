/*
 * Decodes stroke records from "sect" chunks without trusting the sizes and counts they state.
 * ReadAll walks the children of the root form and copies a limited part of each matching chunk
 * into one buffer; Parse then decodes the header and keeps the records that pass IsUsable. Bad
 * input raises no error here.
 */
#include "app/import/SectChunk.h"

#include "lib/foundation/riff/Chunk.h"

#include <algorithm>

namespace SectChunk {

namespace {

constexpr uint32_t kIdSect = Quarn::RIFF::MakeId("sect");

int32_t Int32At(const uint8_t* p) {
    // Built from single bytes, so neither alignment nor the host's byte order matters; the
    // unsigned shifts keep the top byte clear of signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int16_t Int16At(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// Start, loop and end lie in order within the audio; the crossfade starts inside a loop that has a length.
bool IsUsable(const SRecord& r, int32_t frameCount) {
    if (r.start < 0 || r.end < r.start || r.end > frameCount)
        return false;
    // Loop positions of a record without a loop go unchecked, as the importer does not use them.
    if (!r.loop)
        return true;
    if (r.loopStart < r.start || r.loopEnd < r.loopStart || r.loopEnd > r.end)
        return false;
    return r.loopEnd == r.loopStart || (r.crossfadeStart >= r.loopStart && r.crossfadeStart <= r.loopEnd);
}

} // namespace

SChunk Parse(const uint8_t* data, size_t size, int32_t frameCount) {
    SChunk chunk;
    size = std::min<size_t>(size, kBlockSize);
    // Too short to hold the record count, so nothing is reported as dropped.
    if (size < static_cast<size_t>(kHeaderSize))
        return chunk;
    chunk.fullScale = Int32At(data + 2);
    chunk.decayA = Int32At(data + 148);
    chunk.decayB = Int32At(data + 152);
    const int declared = std::max<int>(0, Int16At(data + 298));
    // With 432 bytes, (432 - 300) / 44 leaves room for 3 records; if 5 are declared, 3 are read
    // and 2 count as dropped.
    const int held = static_cast<int>((size - kHeaderSize) / kRecordSize);
    const int count = std::min({declared, held, kMaxRecords});
    chunk.dropped = declared - count;
    // Levels are fractions of the full scale: without one no record has a level.
    if (chunk.fullScale <= 0) {
        chunk.dropped = declared;
        return chunk;
    }
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = data + kHeaderSize + static_cast<size_t>(i) * kRecordSize;
        SRecord record;
        record.start = Int32At(p);
        record.loopStart = Int32At(p + 4);
        record.crossfadeStart = Int32At(p + 8);
        record.loopEnd = Int32At(p + 12);
        record.end = Int32At(p + 16);
        record.level = Int32At(p + 32);
        record.loop = p[40] != 0;
        if (IsUsable(record, frameCount))
            chunk.records.push_back(record);
        else
            ++chunk.dropped;
    }
    return chunk;
}

std::vector<SChunk> ReadAll(Quarn::RIFF::CForm& root, int32_t frameCount) {
    std::vector<SChunk> chunks;
    std::vector<uint8_t> block(kBlockSize);
    for (auto it = root.Begin(), end = root.End(); it != end; ++it) {
        if (it->GetChunkId() != kIdSect)
            continue;
        const int want = static_cast<int>(std::clamp<int64_t>(it->GetSize(), 0, kBlockSize));
        it->SeekBeg();
        const int got = want > 0 ? it->Read_(block.data(), want) : 0;
        // Passes the bytes actually read, as the buffer may still hold data of the chunk before; a
        // negative result counts as none.
        chunks.push_back(Parse(block.data(), static_cast<size_t>(std::max(0, got)), frameCount));
    }
    return chunks;
}

} // namespace SectChunk
