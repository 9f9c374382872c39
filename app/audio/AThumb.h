#pragma once

#include "app/audio/AData.h"
#include "app/audio/AFile.h"
#include "app/audio/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace VAudio {

class CAStroke;

// Lowest and highest values per channel; 2.0 and -2.0 mean nothing is known.
struct SThumbMinMax {
    float lowest[2] = {2.0f, 2.0f};
    float highest[2] = {-2.0f, -2.0f};
};

// A table of lowest and highest values per stretch of at least 100 frames
// (at most the requested number of entries) that answers wide min/max
// requests; narrow ones read the audio.
class CAThumbBase {
public:
    static constexpr int32_t kReqSize = 131072;
    static constexpr int32_t kMinEntryFrames = 100;

    CAThumbBase(int32_t reqSize, const char* name) : m_reqSize(reqSize), m_name(name) {}
    virtual ~CAThumbBase() = default;

    virtual int32_t GetLength() const = 0;
    virtual int32_t GetChannelCount() const = 0;
    // Reads the values directly from the audio.
    virtual int ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const = 0;
    virtual int32_t GetOffset() const { return 0; }

    void SetReqSize(int32_t size) { m_reqSize = size; }
    // Every request is answered from the table.
    void SetThumbnailForced() { m_forced = true; }
    bool IsCreated() const { return m_created; }
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    float GetFramesPerEntry() const { return m_framesPerEntry; }
    const char* GetName() const { return m_name; }

    void Create();
    void GetMinMax(const SFrmRange& range, float* lowest, float* highest) const;
    // The entries covering frames [first, first + length) folded together.
    SThumbMinMax GetMinMaxThumb(int32_t first, int32_t length) const;
    // Widens lowest and highest by the entries whose frames lie wholly within the range,
    // all channels together; the frames those entries cover, empty when there are none.
    SFrmRange WidenByEntriesWithin(const SFrmRange& range, float& lowest, float& highest) const;
    int32_t GetMinMaxIdx(int32_t frame) const;
    // The range's length in entries.
    float GetResolution(const SFrmRange& range) const;

protected:
    // Whether GetMinMax answers the range from the table.
    bool IsAnsweredByTable(const SFrmRange& range) const;
    // The frames entry i covers; neighbouring entries may share a frame.
    SFrmRange GetEntryRange(int32_t i) const;
    // Fills the entries from first on with the lowest and highest values of their
    // frames (frames past the end count as 0); false when the audio could not be read.
    virtual bool ReadEntries(int32_t first);
    SThumbMinMax& EntryValues(int32_t i);

private:
    struct SEntry {
        bool filled = false;
        SThumbMinMax values;
    };

    int32_t m_reqSize;
    const char* m_name;
    float m_framesPerEntry = 0.0f;
    std::vector<SEntry> m_entries;
    bool m_created = false;
    bool m_forced = false;
};

// A whole media file with a thumbnail table; the thumbnail cache calls Create.
// The table is built while the file is read through once in blocks; the file's
// frames are loaded into the media cache only when a request narrower than the
// table needs them.
class CAThumbFile : public CAFile, public CAThumbBase {
public:
    explicit CAThumbFile(const Project::CMediaFile& media);

    using CAFile::GetFileName;

    int32_t GetLength() const override { return CAFile::GetLength(); }
    int32_t GetChannelCount() const override { return CAFile::GetChannelCount(); }
    int ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const override {
        return CAFile::ReadMinMax(range, lowest, highest);
    }
    int GetMinMax_(const SFrmRange& range, float* lowest, float* highest) override;
    // Create in rounds of a few milliseconds' reading, asking turn() after each: the caller's
    // window has its turn there. False, with the table empty, once turn() answered false.
    bool CreateInTurns(std::function<bool()> turn);

protected:
    bool IsAudio(const SFrmRange& range) const override;
    bool ReadEntries(int32_t first) override;

private:
    // Fills entries [first, end) in parts read side by side; false when the file could not be read.
    bool ReadSideBySide(int32_t first, int32_t end, int32_t parts);
    // Fills entries [first, end) reading their frames once; false when the file
    // could not be read.
    bool ReadPart(int32_t first, int32_t end);

    std::function<bool()> m_turn;
    bool m_stopped = false;
};

// The shared rendering of a stroke with a thumbnail table that covers from
// 8,192 frames before the offset to the active length; every min/max request
// is answered from the table.
class CAThumbStroke : public CAData, public CAThumbBase {
public:
    CAThumbStroke(const Project::CProject& project, const Project::CStroke& stroke, const SRenderState& state,
                  double mediaPosition);

    uint32_t GetId() const;
    const SRenderState& GetState() const;
    int32_t GetOffset() const override { return m_offset; }

    int32_t GetLength() const override;
    int32_t GetChannelCount() const override;
    int ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const override;

    void InitBufferRead(int32_t format, int32_t position) override;
    void EndBufferRead() override;
    int GetSample(int32_t format, int32_t position, float* out) override;
    int GetNextBuffer(int32_t count, float* out) override;
    // Positions outside [0, active length) report 0 and 0.
    int GetNextMinMax(double frames, float* lowest, float* highest) override;
    int32_t GetBegin() const override;
    double GetSampleRate() const override;
    int32_t GetRootKeyCycle() const override;
    float GetMaxMagnitude() override;
    float GetMaxMagnitudeInRange(const SFrmRange& range) override;
    int32_t Media2VirtualPos(double position) const override;
    double Virtual2MediaPos(int32_t frame) const override;

private:
    std::shared_ptr<CAStroke> m_rendering;
    int32_t m_offset = 0;
    mutable int32_t m_readPos = 0;
    double m_fraction = 0.0;
};

} // namespace VAudio
