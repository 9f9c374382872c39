#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"
#include "app/project/PtrIterator.h"
#include "app/project/Stroke.h"
#include "app/project/ZoneParams.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Project {

class CProject;
class CProjectFile;

// One key zone: a root key and key range with its playback, imaging and
// equaliser settings, and the takes played in it. The zone owns its strokes;
// their order is the take order of the last Stroke_Sort and the order of the
// stroke blocks in the project file.
class CZone : public TplParamObject<CZone, EParamZone> {
    using StrokeList = std::vector<std::unique_ptr<CStroke>>;

public:
    using StrokeIterator = TplPtrIterator<StrokeList::iterator, CStroke>;
    using StrokeConstIterator = TplPtrIterator<StrokeList::const_iterator, const CStroke>;
    using StrokeConstReverseIterator = TplPtrIterator<StrokeList::const_reverse_iterator, const CStroke>;

    // Zone identifiers of a project are above this value, so never equal to a key.
    static constexpr int32_t S_GetMinId() { return 128; }

    CZone() = default;
    // The root key is stored through the table (0 to 128); a key that differs
    // from the default marks the zone changed.
    explicit CZone(int32_t rootKey);
    // Copies change state, identifier and values; the stroke copies start unchanged.
    CZone(const CZone& other);
    CZone& operator=(const CZone&) = delete;
    ~CZone() override;

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }

    // The zone's own flag and time together with those of its strokes.
    int64_t Modify_GetTime() const override;
    bool Modify_HasChanged() const override;
    void Modify_SetChanged(bool changed) override;

    void Trace() const {}

    int32_t Stroke_Cnt() const { return static_cast<int32_t>(m_strokes.size()); }
    StrokeIterator Stroke_Begin() { return StrokeIterator(m_strokes.begin()); }
    StrokeIterator Stroke_End() { return StrokeIterator(m_strokes.end()); }
    StrokeConstIterator Stroke_CBegin() const { return StrokeConstIterator(m_strokes.cbegin()); }
    StrokeConstIterator Stroke_CEnd() const { return StrokeConstIterator(m_strokes.cend()); }
    StrokeConstReverseIterator Stroke_CRBegin() const {
        return StrokeConstReverseIterator(m_strokes.crbegin());
    }
    StrokeConstReverseIterator Stroke_CREnd() const { return StrokeConstReverseIterator(m_strokes.crend()); }
    const CStroke* Stroke_GetFromId(int32_t id) const;
    CStroke* Stroke_GetFromId(int32_t id);

    // Appends a copy marked changed and marks the zone changed. The limit of
    // strokes per zone is the project's to keep.
    CStroke* Stroke_Add(const CStroke& stroke);
    bool Stroke_Remove(int32_t id);
    void Stroke_RemoveAll();
    int32_t Stroke_EnabledCnt() const;
    // The lowest and highest strength of the takes; without takes 16777215 and -16777215.
    void Stroke_GetMinMaxStrength(int32_t& lowest, int32_t& highest) const;
    // Puts the takes in take order and gives each its relative strength and band top.
    void Stroke_Sort();

    // 1 for the lowest strength, 32767 for the highest; 0 below and 32768 above the range.
    static uint16_t S_GetRelativeStrength(int32_t lowest, int32_t highest, int32_t strength);
    // The project's zone order: highest root key first.
    static bool S_ZoneHigher(const CZone* a, const CZone* b);

    // The zone's content in the common, map and instrument zone blocks.
    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);
    EFileResult WriteTo_Map(const CProject& project, CProjectFile& file) const;
    EFileResult ReadFrom_Map(CProject& project, CProjectFile& file);
    EFileResult WriteTo_Instrument(const CProject& project, CProjectFile& file) const;
    EFileResult ReadFrom_Instrument(CProject& project, CProjectFile& file);

private:
    // count stroke blocks: the block line, "m_globalID" handed to read, and "}".
    template <typename TRead>
    EFileResult ReadStrokeBlocks(CProjectFile& file, uint32_t count, const char* blockLine, TRead read);
    // The count line, the zone's time and the blocks, each naming a stroke of the project.
    template <typename TRead>
    EFileResult ReadProjectStrokeBlocks(CProject& project, CProjectFile& file, const char* blockLine,
                                        TRead read);
    EFileResult ReadCountAndTime(CProjectFile& file, uint32_t& count);
    template <typename TWrite>
    EFileResult WriteStrokeBlocks(CProjectFile& file, const char* blockLine, TWrite write) const;
    int32_t m_id = -1;
    StrokeList m_strokes;
    // The revisions of the takes' values, in order, when Stroke_Sort last found
    // nothing to change: sorting them again would change nothing either.
    std::vector<uint64_t> m_sortedRevisions;
};

} // namespace Project
