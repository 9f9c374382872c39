/*
 * Chooses six sound parameters from the project's category and writes them into its embedded
 * preset. Constructing the object does the whole job: the members take the preset's defaults, the
 * category's row replaces them, and the values that differ from the preset are stored. The order
 * matters, because the last step writes whatever the members hold by then. Where a category has no
 * row, the defaults are therefore what gets written.
 */
#include "app/singlepage/CategoryPresetSet.h"

#include "app/project/Project.h"
#include "lib/codec/Category.h"

#include <utility>

namespace {

using Project::EParamPreset;

// The values in the order of the preset fields: filter type, key tracking, filter dynamics,
// amplitude dynamics, decay (5 sustains) and release.
struct SPresetRow {
    // Rows are filled by position, so reordering these fields would silently shift every number in
    // the table. The piano row {0, 2, 3, 3, 5, 35} means key tracking 2, both dynamics 3 and
    // release 35.
    int32_t fltSlope;
    int32_t fltKBT;
    int32_t velTimbre;
    int32_t velAmpl;
    int32_t decay;
    int32_t release;
};

constexpr SPresetRow kPlain = {0, 1, 1, 1, 5, 30};

// The row of a category; false for Strings with a sub-category that has none.
bool CategoryRow(int32_t category, int32_t subCategory, SPresetRow& row) {
    using namespace Dufa::VeskSmp;
    // Computed for every category but used only by brass and woodwind, where sub-category 1
    // shortens the release from 30 to 23.
    const bool solo = subCategory == 1;
    switch (category) {
    case kCatBass:
        row = {0, 1, 2, 2, 5, 23};
        return true;
    case kCatDrums:
    case kCatFX:
        row = kPlain;
        return true;
    case kCatFreeReeds:
        row = {0, 0, 0, 2, 5, 23};
        return true;
    case kCatGuitar:
        row = {0, 1, 2, 2, 5, 30};
        return true;
    case kCatOrgan:
        row = {0, 2, 0, 1, 5, 30};
        return true;
    case kCatPercussion:
        row = {0, 2, 1, 3, 5, 40};
        return true;
    case kCatPiano:
        row = {0, 2, 3, 3, 5, 35};
        return true;
    case kCatStrings:
        switch (subCategory) {
        case 1:
            row = {0, 2, 1, 2, 5, 23};
            return true;
        case 2:
            row = {0, 2, 0, 2, 5, 35};
            return true;
        case 3:
            row = {0, 0, 0, 1, 5, 30};
            return true;
        // Sub-category 4, for example, leaves the row unfilled and keeps the preset's defaults,
        // not kPlain.
        default:
            return false;
        }
    case kCatSynth:
        row = {1, 1, 2, 1, 5, 30};
        return true;
    case kCatVoice:
        row = {0, 3, 0, 2, 5, 35};
        return true;
    case kCatBrass:
        row = {0, 2, 3, 1, 5, solo ? 23 : 30};
        return true;
    case kCatOrchestral:
        row = {0, 2, 1, 2, 5, 35};
        return true;
    case kCatWoodWind:
        row = {0, 2, 0, 2, 5, solo ? 23 : 30};
        return true;
    default: // Misc, User, Mellotron, Rhythmic, Undefined and anything else
        row = kPlain;
        return true;
    }
}

} // namespace

CCategoryPresetSet::CCategoryPresetSet(Project::CProject& project) : m_project(project) {
    // The access lasts until the constructor ends, so reading the category and writing the values
    // happen within it.
    Project::CScopedAccess access(m_project);
    PresetParamGetDefault();
    PresetParamUpdateCat();
    PresetParamSet();
}

// Starts from the defaults, not the current values: without a row, a value changed earlier goes
// back to its default.
void CCategoryPresetSet::PresetParamGetDefault() {
    const Project::CEmbeddedPreset& preset = m_project.Preset_Get();
    m_fltSlope = preset.GetDefault(EParamPreset::m_fltSlope).ToInt();
    m_fltKBT = preset.GetDefault(EParamPreset::m_fltKBT).ToInt();
    m_velTimbre = preset.GetDefault(EParamPreset::m_velTimbre).ToInt();
    m_velAmpl = preset.GetDefault(EParamPreset::m_velAmpl).ToInt();
    m_decay = preset.GetDefault(EParamPreset::m_decay).ToInt();
    m_release = preset.GetDefault(EParamPreset::m_release).ToInt();
}

void CCategoryPresetSet::PresetParamUpdateCat() {
    // The zeros never reach the members, because a missing row returns before the copy.
    SPresetRow row{};
    if (!CategoryRow(m_project.Category_GetCategory(), m_project.Category_GetSubCategory(), row))
        return;
    m_fltSlope = row.fltSlope;
    m_fltKBT = row.fltKBT;
    m_velTimbre = row.velTimbre;
    m_velAmpl = row.velAmpl;
    m_decay = row.decay;
    m_release = row.release;
}

void CCategoryPresetSet::PresetParamSet() {
    const Project::CEmbeddedPreset& preset = m_project.Preset_Get();
    // The list takes its element type from this first entry, so whichever entry stands first must
    // spell out std::pair.
    for (const auto& [p, value] : {std::pair{EParamPreset::m_fltSlope, m_fltSlope},
                                   {EParamPreset::m_fltKBT, m_fltKBT},
                                   {EParamPreset::m_velTimbre, m_velTimbre},
                                   {EParamPreset::m_velAmpl, m_velAmpl},
                                   {EParamPreset::m_decay, m_decay},
                                   {EParamPreset::m_release, m_release}}) {
        // A value set again is still delivered as a change: every save, which applies the presets
        // again, would be an undo step of its own and end the redo history.
        const Project::SValue wanted(preset.GetDefault(p).GetType(), value);
        // The wanted value is built with the type of the parameter's default, so the comparison is
        // made in that type and not on a bare integer.
        if (!(preset.Get(p) == wanted))
            m_project.Preset_Set(p, wanted);
    }
}

// Any nonzero number counts as on. The constructor does not ask this: the dynamics values of the
// row are written either way.
bool CCategoryPresetSet::IsDynamicsEnabled() const {
    return m_project.Get(Project::EParamGlobal::m_categoryDynamicsEnable).ToInt() != 0;
}
