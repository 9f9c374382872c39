/*
 * Carries two settings blocks, "samplib_attrs" and "fenwy_style", between memory and the project
 * file, one line per value. The first takes its lines from the parameter table, the second from a
 * fixed list that pairs each key with a struct member and serves both writing and reading. In
 * both, the first failing line ends the work and its result goes back to the caller.
 */
#include "app/project/EmbeddedPreset.h"

#include "app/project/FileBlock.h"

namespace Project {

namespace {

// The upper bound of the signed rows, given in the type that unsigned rows need.
constexpr uint32_t kUIntMax = static_cast<uint32_t>(kIntMax);

// Rows read only from files of these versions on, though their windows begin earlier.
constexpr int32_t kAtkVelocityAmountFrom = 26;
// A version 26 file thus supplies m_atkVelocityAmount but not this value; with version 25 both
// take their defaults.
constexpr int32_t kSlowAttackModeFrom = 27;

} // namespace

// clang-format off
const SAttribute SParamTable<EParamPreset>::s_attr[SParamTable<EParamPreset>::kCount] = {
    SAttribute::S_Row<int32_t>(0, "m_decay", 0, kIntMax, 5, 10, 54),
    SAttribute::S_Row<int32_t>(1, "m_release", 0, 127, 30, 10, 54),
    SAttribute::S_Row<uint32_t>(2, "m_monoMode", 0, kUIntMax, 0, 10, 54),
    SAttribute::S_Row<uint32_t>(3, "m_dynamics", 0, 1, 0, 10, 54),
    SAttribute::S_Row<int32_t>(4, "m_velAmpl", 0, kIntMax, 0, 10, 54),
    SAttribute::S_Row<int32_t>(5, "m_velTimbre", 0, kIntMax, 0, 10, 54),
    SAttribute::S_Row<int32_t>(6, "m_octaveShift", -2, 2, 0, 10, 54),
    SAttribute::S_Row<int32_t>(7, "m_atkVelocityAmount", 0, kIntMax, 0, 10, 54),
    SAttribute::S_Row<uint32_t>(8, "m_vf3SlowAttackMode", 0, kUIntMax, 0, 10, 54),
    SAttribute::S_Row<int32_t>(9, "m_fltSlope", 0, kIntMax, 0, 33, 54),
    SAttribute::S_Row<int32_t>(10, "m_phaseVar", 0, kIntMax, 0, 33, 54),
    SAttribute::S_Row<int32_t>(11, "m_rndStart", 0, kIntMax, 0, 33, 54),
    SAttribute::S_Row<int32_t>(12, "m_fltKBT", 0, kIntMax, 2, 36, 54),
    SAttribute::S_Row<int32_t>(13, "m_voiceMode", 0, 2, 0, 50, 54),
};
// clang-format on

EFileResult CEmbeddedPreset::WriteTo(CProjectFile& file) const {
    return WriteBlock(file, "samplib_attrs {", [&] {
        for (uint32_t row = 0; row < m_params.GetRowCount(); ++row) {
            const SAttribute& attr = m_params.GetRow(row);
            // A row introduced after the current version has no place in a file of that version.
            if (attr.m_firstVersion > kVersionCurrent)
                continue;
            const EFileResult result = file.WriteRow(m_params, attr.m_id);
            if (result != EFileResult::kSuccess)
                return result;
        }
        return EFileResult::kSuccess;
    });
}

EFileResult CEmbeddedPreset::ReadFrom(CProjectFile& file) {
    EFileResult result = file.Read("samplib_attrs {");
    const int32_t version = file.GetFileFormatVersion();
    // Ids run from 0 to 13 in table order. The loop condition carries the result, so after a
    // failed block line no row is read.
    for (int32_t id = 0; id < static_cast<int32_t>(Table::kCount) && result == EFileResult::kSuccess; ++id) {
        const auto p = static_cast<EParamPreset>(id);
        // The table window of both rows begins at 10, so it would not hold them back in an older
        // file. The default is set explicitly, or a value held before reading would survive.
        if ((p == EParamPreset::m_atkVelocityAmount && version < kAtkVelocityAmountFrom) ||
            (p == EParamPreset::m_vf3SlowAttackMode && version < kSlowAttackModeFrom))
            SetDefault(p);
        else
            result = file.ReadRow(m_params, id);
    }
    return result == EFileResult::kSuccess ? file.Read("}") : result;
}

// Keys are bound to members by pointer, not by position: ampvelamt comes after the flt lines here
// but before them in SStyle. The member reserved has no line.
const std::array<CEmbeddedStyle::SLine, 16> CEmbeddedStyle::s_lines = {{
    {"attack1", &SStyle::attack1},
    {"attack2", &SStyle::attack2},
    {"decay1", &SStyle::decay1},
    {"decay2", &SStyle::decay2},
    {"sustain", &SStyle::sustain},
    {"release1", &SStyle::release1},
    {"release2", &SStyle::release2},
    {"release3", &SStyle::release3},
    {"release4", &SStyle::release4},
    {"fltcutoff", &SStyle::fltcutoff},
    {"fltvelamt", &SStyle::fltvelamt},
    {"fltkbt", &SStyle::fltkbt},
    {"fltslope", &SStyle::fltslope},
    {"ampvelamt", &SStyle::ampvelamt},
    {"monomode", &SStyle::monomode},
    {"monomodearg", &SStyle::monomodearg},
}};

void CEmbeddedStyle::Set(const SStyle& style) {
    // Marked even when the new style equals the one held; nothing is compared.
    Modify_SetChanged(true);
    m_style = style;
}

EFileResult CEmbeddedStyle::WriteTo(CProjectFile& file) const {
    return WriteBlock(file, "fenwy_style {", [&] {
        for (const SLine& line : s_lines) {
            const EFileResult result = file.Write(line.key, m_style.*line.field);
            if (result != EFileResult::kSuccess)
                return result;
        }
        return EFileResult::kSuccess;
    });
}

EFileResult CEmbeddedStyle::ReadFrom(CProjectFile& file) {
    EFileResult result = file.Read("fenwy_style {");
    if (result != EFileResult::kSuccess)
        return result;
    // Done only once the block line has matched, so a failed block line leaves the style as it
    // was.
    m_style.reserved = 0;
    for (const SLine& line : s_lines) {
        result = file.Read(line.key, m_style.*line.field);
        if (result != EFileResult::kSuccess)
            return result;
    }
    return file.Read("}");
}

} // namespace Project
