#pragma once

#include "app/project/ParamIds.h"

#include <cstdint>
#include <vector>

namespace Project {

class CProject;
class CZone;
struct SValue;

// How a recomputed zone border meets its neighbour.
enum class ENoteExtend : int32_t {
    kShare = 0, // at least half-way between the two roots
    kFill = 1,  // a border already set goes right next to the neighbour's border
};

// Whether dragging a border drags a glued neighbour's facing border along.
// Every value other than kJoined acts as kSplit.
enum class EBorder : int32_t {
    kJoined = 0,
    kSplit = 1,
};

// Keeps the key ranges of a project's zones consistent: ranges never overlap,
// stay on the keyboard and reach at most 24 keys above their root; when a
// zone is added, moved, resized, enabled, disabled or transposed its
// neighbours give way or close the gap. Root, top and bottom keys of a zone
// are changed only through the mapper. Disabled zones are invisible to it;
// the holding zone (root 126) is left alone by Validate and stored unlimited.
class CZoneMapper {
public:
    enum EDir : int32_t { kBtm = 0, kTop = 1 };

    explicit CZoneMapper(CProject& project);
    CZoneMapper(const CZoneMapper&) = delete;
    CZoneMapper& operator=(const CZoneMapper&) = delete;

    static bool IsMapParam(EParamZone p);

    // The enabled zones with the nearest roots below and above the key, null where none.
    void FindNeighbourConst(int32_t key, const CZone** lower, const CZone** upper) const;
    void FindNeighbour(int32_t key, CZone** lower, CZone** upper);

    // The one way to set a root, top or bottom key.
    void Set_Map_Param(CZone& zone, EParamZone p, const SValue& value);
    // Drags the top or bottom border, with kJoined together with a glued neighbour.
    void Set_Border_Param(CZone& zone, EParamZone p, const SValue& value, EBorder border);

    // Recomputes the zone's range against its neighbours; the zone need not be
    // in the project's list yet. Nothing for the holding zone.
    void Expand(CZone& zone, ENoteExtend mode);
    // The zone at the key, or every enabled zone for -1. With limit, a zone
    // with a neighbour on one side only gives its facing border to that neighbour.
    void Expand(int32_t key, bool limit);
    // Lets the neighbours of the zone at the key (just disabled) take over its keys.
    void ExpandNeighbours(int32_t key);

    void SetNoteExtend(CZone* lower, CZone& zone, CZone* upper, ENoteExtend mode);
    void SetNoteExtendBtm(CZone& zone, CZone* lower, ENoteExtend mode);
    void SetNoteExtendTop(CZone& zone, CZone* upper, ENoteExtend mode);
    int32_t GetBtmNote_(const CZone* lower, const CZone& zone, ENoteExtend mode) const;
    int32_t GetTopNote_(const CZone& zone, const CZone* upper, ENoteExtend mode) const;
    void GetNoteExtend(const CZone* lower, const CZone& zone, const CZone* upper, ENoteExtend mode,
                       int32_t& btm, int32_t& top) const;

    // Makes two zones meet, unless an enabled zone lies between their roots.
    void GlueZones(CZone* lower, CZone* upper);
    void JoinTop(CZone& zone);
    void JoinBtm(CZone& zone);
    // Opens a gap: the zone's border and the neighbour's facing border go back to their roots.
    void DetachTop(CZone& zone);
    void DetachBtm(CZone& zone);
    bool IsZoneGlued(int32_t root, EDir dir) const;
    // Whether the key lies in a closed region of the keyboard.
    bool IsKeyGlued(int32_t key) const;

    // Moves the zone with its range; the project hears (kMove) of it and its strokes.
    void Move(CZone& zone, int32_t newRoot, ENoteExtend a, ENoteExtend b);
    // Moves the root within the range, or the whole zone when the root leaves it.
    void MoveRoot(CZone& zone, int32_t newRoot, ENoteExtend a, ENoteExtend b);
    // Moves every zone (start -1), or those at or above start (positive offset)
    // or below start (negative offset), by the offset.
    void Transpose(int32_t offset, int32_t start);
    bool IsTransposeOk(int32_t offset) const;

    // Enforces the ranges: root <= top <= min(root + 24, 108),
    // min(17, root) <= bottom <= root, and no overlap between enabled zones.
    void Validate();

    // A composite operation: Validate waits until the outermost one ends.
    void Pre() { ++m_depth; }
    void Post();

    static void S_TraceZone(const CZone&) {}

private:
    void Move_(CZone& zone, int32_t offset, ENoteExtend a, ENoteExtend b);
    void RequestMove(const CZone& zone);
    // Moves the lower zone's top and the upper zone's bottom by the same offset.
    void OffsetSharedBorder(CZone& lower, CZone& upper, int32_t offset);
    void SetKey(CZone& zone, EParamZone p, int32_t key);
    // Both passes of Validate over the enabled zones in ascending root order.
    void ValidatePass(const std::vector<CZone*>& zones);

    CProject& m_project;
    bool m_busy = false;
    int32_t m_depth = 0;
};

// The key clamped to the range the zone's bottom (top) may take beside the neighbour.
int32_t S_LimitBtmKey(const CZone& zone, const CZone* lower, int32_t key);
int32_t S_LimitTopKey(const CZone& zone, const CZone* upper, int32_t key);

} // namespace Project
