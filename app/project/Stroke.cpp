/*
 * Keeps the values of one take in a parameter map and its markers in order. Outside a batch, Set
 * sends a value through Limit and on to Store; between Pre and Post it is stored as given, and the
 * outermost Post runs Resolve to fit the markers to each other again. The order of the attribute
 * table decides which block of the project file a parameter belongs to. The file methods handle
 * the rows of their block first and then the part that CModifiable adds.
 */
#include "app/project/Stroke.h"

#include "app/project/ClampNumber.h"
#include "app/project/ProjectFile.h"

#include <algorithm>
#include <cmath>

namespace Project {

namespace {

// The second start lies at least this many frames after the start.
constexpr double kMinSecondaryDistance = 92.0;

// Rows 1 to 31 form the common block, rows 32 to 41 the map block; row 42 is held in memory only.
constexpr uint32_t kCommonEnd = 31;
// Used as half-open index ranges, [0, 31) and [31, 41), so m_strokeWarnInfo at index 41 is in
// neither. Inserting or moving a table row changes which block its neighbours fall into.
constexpr uint32_t kMapEnd = 41;

} // namespace

// clang-format off
const SAttribute SParamTable<EParamStroke>::s_attr[SParamTable<EParamStroke>::kCount] = {
    SAttribute::S_Row<int32_t>(19, "m_fileID", kIntMin, kIntMax, 0, 10, 54),
    SAttribute::S_Row<int32_t>(17, "m_strokeType", 0, 2, 0, 10, 54),
    SAttribute::S_Row<int32_t>(18, "m_strength", kIntMin, kIntMax, 0, 22, 54),
    SAttribute::S_Row<double>(29, "m_pitch", -kDblMax, kDblMax, -1.0, 22, 49),
    SAttribute::S_Row<int32_t>(30, "m_shortLoopUsesPitch", 0, 2, 1, 10, 54),
    SAttribute::S_Row<double>(20, "m_begin", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Row<double>(21, "m_end", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Row<double>(22, "m_start", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Row<double>(23, "m_startSecondary", -kDblMax, kDblMax, 0.0, 19, 54),
    SAttribute::S_Row<double>(24, "m_stop", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Bool(25, "m_loopEnabled", false, 10, 54),
    SAttribute::S_Bool(26, "m_shortLoopEnabled", false, 13, 54),
    SAttribute::S_Row<double>(4, "m_loopLengthShort", 0.0, kDblMax, 0.0, 13, 54),
    SAttribute::S_Row<int32_t>(6, "m_loopXFadeShort", 0, kIntMax, 10, 13, 54),
    SAttribute::S_Row<double>(28, "m_loopLengthAdjustShort", -200.0, 200.0, 0.0, 13, 49),
    SAttribute::S_Row<int32_t>(5, "m_loopCyclesShort", kIntMin, kIntMax, 1, 13, 49),
    SAttribute::S_Row<double>(2, "m_loopStart", 0.0, kDblMax, 0.0, 10, 54),
    SAttribute::S_Row<double>(3, "m_loopLengthLong", 0.0, kDblMax, 4100.0, 13, 54),
    SAttribute::S_Bool(8, "m_loopDecayEnabled", false, 10, 54),
    SAttribute::S_Row<double>(7, "m_loopDecay", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Row<int32_t>(16, "m_loopDetune", kIntMin, kIntMax, 0, 10, 54),
    SAttribute::S_Row<double>(0, "m_loopXFadeLengthLong", 0.0, kDblMax, 0.0, 17, 54),
    SAttribute::S_Row<int32_t>(27, "m_loopCycle", kIntMin, kIntMax, 0, 10, 49),
    SAttribute::S_Row<int32_t>(1, "m_loopXFModeLong", 0, 2, 0, 16, 54),
    SAttribute::S_Row<double>(9, "m_release", -kDblMax, kDblMax, 0.0, 10, 54),
    SAttribute::S_Bool(10, "m_fadeInEnable", false, 35, 54),
    SAttribute::S_Row<double>(11, "m_fadeInLength", 0.0, 96000.0, 9600.0, 18, 54),
    SAttribute::S_Row<double>(12, "m_fadeOutLength", 0.0, 96000.0, 9600.0, 18, 54),
    SAttribute::S_Row<int32_t>(13, "m_fadeOutRef", 0, 1, 0, 49, 54),
    SAttribute::S_Row<int32_t>(14, "m_fadeOutMode", 0, 1, 0, 49, 54),
    SAttribute::S_Bool(15, "m_fadeOutEnable", false, 50, 54),
    SAttribute::S_Bool(31, "m_isEnabled", false, 10, 54),
    SAttribute::S_Row<double>(32, "m_gain", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<int32_t>(33, "m_detune", kIntMin, kIntMax, 0, 10, 54),
    SAttribute::S_Row<uint16_t>(34, "m_relStrength", 0, 65535, 0, 10, 54),
    SAttribute::S_Bool(35, "m_relStrengthEdited", false, 10, 54),
    SAttribute::S_Row<uint16_t>(36, "m_relStrengthTop", 0, 65535, 0, 10, 54),
    SAttribute::S_Bool(37, "m_relStrengthTopEdited", false, 10, 54),
    SAttribute::S_Row<uint32_t>(38, "m_velocityMin", 0, 127, 0, 49, 54),
    SAttribute::S_Row<uint32_t>(39, "m_velocityMax", 0, 127, 127, 49, 54),
    SAttribute::S_Row<double>(40, "m_attackLen", 0.0, kDblMax, 0.0, 49, 54),
    SAttribute::S_Row<int32_t>(41, "m_strokeWarnInfo", 0, 2, 0, 54, 54),
};
// clang-format on

CStroke::CStroke(const CStroke& other)
    : TplParamObject(), m_id(other.m_id), m_editDepth(other.m_editDepth),
      m_resolvePending(other.m_resolvePending) {
    // The base is default-constructed, so the values have to be brought over here. A copy made
    // inside a batch has the same depth and needs its own Post calls.
    m_params = other.m_params;
}

// Unlike Store, this marks the stroke changed even when the identifier stays the same.
void CStroke::SetId(int32_t id) {
    Modify_SetChanged(true);
    m_id = id;
}

// The setters all end here; a value the map refuses or already holds does not mark the stroke
// changed.
CParamMap::ESet CStroke::Store(EParamStroke p, const SValue& value) {
    const CParamMap::ESet result = m_params.Set(static_cast<int32_t>(p), value);
    if (result == CParamMap::kChanged)
        Modify_SetChanged(true);
    return result;
}

CParamMap::ESet CStroke::Set(EParamStroke p, const SValue& value) {
    if (m_editDepth <= 0)
        return SetLimited(p, value);
    // The flag stays up until the outermost Post. It is raised before the store and whatever its
    // result, so setting a marker to its present value also leads to a Resolve.
    if (!m_resolvePending)
        m_resolvePending =
            std::find(s_kParamsResolve.begin(), s_kParamsResolve.end(), p) != s_kParamsResolve.end();
    return Store(p, value);
}

CParamMap::ESet CStroke::SetLimited(EParamStroke p, const SValue& value) {
    return Store(p, Limit(p, value));
}

CParamMap::ESet CStroke::SetDirect(EParamStroke p, const SValue& value) {
    return Store(p, value);
}

// The bounds come from the values stored now, so the result depends on the order in which markers
// are set. m_begin and m_end pass unchanged, as the frame the others must fit.
SValue CStroke::Limit(EParamStroke p, const SValue& value) const {
    // A value of the wrong kind is passed on for the map to refuse.
    if (value.GetType() != SValue::eDouble)
        return value;
    const double v = value.GetNumber();
    using P = EParamStroke;
    switch (p) {
    case P::m_start:
        return SValue(ClampNumber(v, Number(P::m_begin), Number(P::m_loopStart)));
    case P::m_startSecondary:
        // With the start at 1000 and the loop start at 5000, a value of 1050 becomes 1092.
        return SValue(ClampNumber(v, Number(P::m_start) + kMinSecondaryDistance, Number(P::m_loopStart)));
    case P::m_loopStart:
    case P::m_stop:
        // Both share one window and are not held against each other, so the stop may lie before
        // the loop start.
        return SValue(ClampNumber(v, Number(P::m_startSecondary), Number(P::m_end)));
    case P::m_loopLengthLong:
    case P::m_loopLengthShort: {
        const double loopStart = Number(P::m_loopStart);
        const double end = Number(P::m_end);
        // With loop start 3000 and end 5000, a length of 2500 is cut to 2000, while 1500 stays.
        return SValue(loopStart + v > end ? end - loopStart : v);
    }
    default:
        return value;
    }
}

void CStroke::Post() {
    // The depth before the decrement is 1 just for the outermost call. Every Post needs its Pre:
    // the count can drop below zero, and the next Pre would then not open a batch.
    const int32_t depth = m_editDepth--;
    if (depth == 1 && m_resolvePending) {
        m_resolvePending = false;
        Resolve();
    }
}

// Each step uses bounds that earlier steps may have moved, so the order matters. If begin was
// raised to 1000 with start 500, second start 800 and loop start 3000, start becomes 1000 and then
// second start 1092.
void CStroke::Resolve() {
    for (EParamStroke p : s_kParamsResolve) {
        const SValue current(Get(p));
        SetLimited(p, current);
    }
}

EFileResult CStroke::WriteTo(CProjectFile& file) const {
    for (uint32_t row = 0; row < kCommonEnd; ++row) {
        const SAttribute& attr = m_params.GetRow(row);
        // Rows of older files only are read, never written.
        if (attr.m_lastVersion < kVersionCurrent)
            continue;
        const EFileResult result = file.WriteRow(m_params, attr.m_id);
        // The first failure ends the block, and the CModifiable part is not written.
        if (result != EFileResult::kSuccess)
            return result;
    }
    return CModifiable::WriteTo(file);
}

// The file fills the map directly, so the values read pass neither Store nor the marker rules.
EFileResult CStroke::ReadFrom(CProjectFile& file) {
    const EFileResult result = file.ReadRows(m_params, 0, kCommonEnd);
    return result == EFileResult::kSuccess ? CModifiable::ReadFrom(file) : result;
}

EFileResult CStroke::WriteTo_Map(CProjectFile& file) const {
    const EFileResult result = file.WriteRows(m_params, kCommonEnd, kMapEnd);
    return result == EFileResult::kSuccess ? CModifiable::WriteTo(file) : result;
}

EFileResult CStroke::ReadFrom_Map(CProjectFile& file) {
    const EFileResult result = file.ReadRows(m_params, kCommonEnd, kMapEnd);
    return result == EFileResult::kSuccess ? CModifiable::ReadFrom(file) : result;
}

// This block has no parameter rows, only the CModifiable part.
EFileResult CStroke::WriteTo_Instrument(CProjectFile& file) const {
    return CModifiable::WriteTo(file);
}

EFileResult CStroke::ReadFrom_Instrument(CProjectFile& file) {
    return CModifiable::ReadFrom(file);
}

bool CStroke::S_IsTakeLessThan(const CStroke* a, const CStroke* b) {
    const double fileA = a->Number(EParamStroke::m_fileID);
    const double fileB = b->Number(EParamStroke::m_fileID);
    // Comparing as doubles is exact here, since a double holds any 32-bit integer.
    if (fileA != fileB)
        return fileB > fileA;
    return b->Number(EParamStroke::m_start) > a->Number(EParamStroke::m_start);
}

// As a sort order this puts the strongest take first; equal strengths give false both ways, as a
// strict ordering needs.
bool CStroke::S_StrengthGreater(const CStroke* a, const CStroke* b) {
    return a->Number(EParamStroke::m_strength) > b->Number(EParamStroke::m_strength);
}

// The length compared is the whole region from begin to end, not start to stop.
bool CStroke::S_GateTimeGreater(const CStroke* a, const CStroke* b) {
    return a->Number(EParamStroke::m_end) - a->Number(EParamStroke::m_begin) >
           b->Number(EParamStroke::m_end) - b->Number(EParamStroke::m_begin);
}

int32_t StrengthOfLevel(double level) {
    constexpr double kLowestLevel = 1e-6;
    // NaN fails the comparison, but infinity passes it and needs the second test, or the cast
    // below would be undefined.
    const double linear = level >= kLowestLevel && std::isfinite(level) ? level : kLowestLevel;
    // The cast truncates toward zero: level 0.5 gives about -6020.6 and is stored as -6020.
    return static_cast<int32_t>(20000.0 * std::log10(linear));
}

} // namespace Project
