#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

#include <array>
#include <cstdint>

namespace Project {

class CProjectFile;

template <> struct SParamTable<EParamStroke> {
    static constexpr const char* kName = "stroke";
    static constexpr uint32_t kCount = 42;
    static const SAttribute s_attr[kCount];
};

// The kind of a take, stored in "m_strokeType"; the zone keeps one band of
// relative strengths per kind.
enum class EStrokeType : int32_t {
    kType0 = 0,
    kType1 = 1,
    kType2 = 2,
};
inline constexpr int32_t kStrokeTypeCount = 3;

// The marker parameters whose rules are applied again when a batch of edits
// closes, in the order that decides which marker gives way.
inline constexpr std::array<EParamStroke, 8> s_kParamsResolve = {
    EParamStroke::m_begin,           EParamStroke::m_end,
    EParamStroke::m_start,           EParamStroke::m_startSecondary,
    EParamStroke::m_loopStart,       EParamStroke::m_stop,
    EParamStroke::m_loopLengthShort, EParamStroke::m_loopLengthLong,
};

// One take: a region of a media file with its markers, loops, fades, level,
// tuning, strength and velocity range. Markers are frame positions in the
// media file and are kept in order by the marker rules: start within
// [begin, loop start], second start at least 92 frames after the start, loop
// start and stop within [second start, end], loops ending no later than end.
class CStroke : public TplParamObject<CStroke, EParamStroke> {
public:
    CStroke() = default;
    explicit CStroke(int32_t id) : m_id(id) {}
    // Copies identifier, values and batch state; the copy starts unchanged with time 0.
    CStroke(const CStroke& other);
    CStroke& operator=(const CStroke&) = delete;

    int32_t GetId() const { return m_id; }
    // Marks the stroke changed, then stores the identifier.
    void SetId(int32_t id);

    const SValue& GetDefault(EParamStroke p) const { return GetAttributes(p).m_default; }

    // Outside a batch the marker rules apply at once; inside one, values are
    // stored as given and the rules are applied when the batch closes.
    CParamMap::ESet Set(EParamStroke p, const SValue& value);
    // Stores under the marker rules, with the bounds as they are now.
    CParamMap::ESet SetLimited(EParamStroke p, const SValue& value);
    // Stores without any rule.
    CParamMap::ESet SetDirect(EParamStroke p, const SValue& value);

    // A batch of edits: Pre opens one, Post closes one; closing the outermost
    // after a marker changed applies the rules to every marker in turn.
    void Pre() { ++m_editDepth; }
    void Post();
    void Resolve();
    int32_t GetEditDepth() const { return m_editDepth; }

    // The three blocks of a take in the project file.
    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);
    EFileResult WriteTo_Map(CProjectFile& file) const;
    EFileResult ReadFrom_Map(CProjectFile& file);
    EFileResult WriteTo_Instrument(CProjectFile& file) const;
    EFileResult ReadFrom_Instrument(CProjectFile& file);

    // Take order within a zone: by media file, then by start.
    static bool S_IsTakeLessThan(const CStroke* a, const CStroke* b);
    static bool S_StrengthGreater(const CStroke* a, const CStroke* b);
    static bool S_GateTimeGreater(const CStroke* a, const CStroke* b);

private:
    CParamMap::ESet Store(EParamStroke p, const SValue& value);
    // The value the marker rules let through for p.
    SValue Limit(EParamStroke p, const SValue& value) const;
    double Number(EParamStroke p) const { return Get(p).GetNumber(); }

    int32_t m_id = -1;
    int32_t m_editDepth = 0;
    bool m_resolvePending = false;
};

// The strength of a take of this linear level (1.0 is full scale): thousandths
// of a decibel, truncated. Silence, anything below -120 dB and levels that are
// not finite count as -120 dB, the lowest strength.
int32_t StrengthOfLevel(double level);

} // namespace Project
