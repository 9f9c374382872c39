/*
 * Translates a project into the codec's attributes and a list of stroke jobs. Populate fills the
 * common data, map, preset and category first and the stroke list last, since the list is sized
 * from the map's stroke count. Building a job takes only the stroke's properties; its audio is
 * read later, when the job's Render runs, and freed by its Release. The format decides which parts
 * are written, and a stop request is looked at between strokes.
 */
#include "app/encode/Project2Struct.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/encode/EncodeInput.h"
#include "app/encode/EncodeName.h"
#include "app/encode/PresetConverter.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"

#include <algorithm>
#include <cmath>

namespace Codec {

namespace {

using Project::EParamGlobal;
using Project::EParamNote;
using Project::EParamStroke;
using Project::EParamZone;

// Gains are linear factors; the codec takes levels in dB.
double Level(double gain) {
    // Gain 1 gives 0 dB, 0.5 about -6.02 dB and 0 minus infinity.
    return 20.0 * std::log10(gain);
}

int32_t Int(const Project::CStroke& stroke, EParamStroke p) {
    return stroke.Get(p).ToInt();
}
int32_t Int(const Project::CZone& zone, EParamZone p) {
    return zone.Get(p).ToInt();
}

// The third-generation preset of the converter's values; the record keeps the values it was made with
// where the project has nothing to say.
void FillPreset7(const CPresetConverter& preset, bool format4, Dufa::VeskSmp::SPreset7& record) {
    auto& field = record.m_value;
    // Negative values wrap into the unsigned field. Field 4 spreads velocity amounts 0 to 3 over
    // 0, 43, 85 and 127, rounding up. Field 16 turns the negative filter amounts positive: -35
    // gives 4445 / 60, cut to 74.
    const auto set = [&](size_t index, int64_t value) { field[index] = static_cast<uint32_t>(value); };
    set(0, 0);
    set(1, preset.GetAmpDcy());
    set(2, preset.GetDecay() == 5 ? 127 : 0); // "Sustain"
    set(3, preset.GetRelease());
    set(4, (int64_t{preset.GetVelAmpl()} * 127 + 2) / 3);
    // For the fourth format, fields 5 to 9 keep what the record was made with; the other formats
    // get zeros.
    if (!format4)
        for (size_t i = 5; i <= 9; ++i)
            set(i, 0);
    set(10, 0);
    set(11, int64_t{preset.GetFltSlope()} + 1);
    set(12, preset.GetFltFreq());
    set(13, 0);
    set(14, preset.GetFltKBT());
    set(15, 0);
    set(16, -127 * preset.GetFltVelAmt() / 60);
    set(17, 0);
    set(18, 0);
    set(19, 64);
    set(20, 0);
    set(21, 0);
    set(22, preset.GetPhaseVar());
    set(23, preset.GetRndStart());
}

// Truncated toward zero into the unsigned 32-bit range; NaN gives 0.
uint32_t Unsigned(double value) {
    // Converting a double outside the target's range is undefined in C++, so the value is clamped
    // before the cast. NaN would pass through the clamp and is caught first.
    return std::isnan(value) ? 0 : static_cast<uint32_t>(std::clamp(value, 0.0, 4294967295.0));
}

// Types 1 and 2 pass; any other stored number becomes type 0, so the enumeration never gets an
// unexpected value.
Dufa::VeskSmp::EStrokeType StrokeType(int32_t type) {
    return static_cast<Dufa::VeskSmp::EStrokeType>(type == 2 || type == 1 ? type : 0);
}

// A stroke job whose audio the worker that codes it renders, and frees once it is coded.
class CRenderedStroke : public Quarn::Codec::Util::CStrokeIO {
public:
    // The base is initialised first, while the pointer still holds the input. The release after
    // that gives up the pointer's claim, so m_input only refers to the input and never frees it.
    CRenderedStroke(std::unique_ptr<Quarn::Codec::SStrokeAttributes> attributes,
                    std::unique_ptr<CEncodeInput> input)
        : CStrokeIO(attributes.release(), input.get(), true), m_input(*input.release()) {}

    void Render() override { m_input.Render(); }
    void Release() override { m_input.Release(); }

private:
    CEncodeInput& m_input;
};

} // namespace

CProject2Struct::CProject2Struct(const Quarn::Codec::SCodec& codec, const Project::CProject& project,
                                 Quarn::Codec::Util::IProgress& progress)
    : m_codec(codec), m_project(project), m_progress(progress),
      m_attributes(std::make_shared<Quarn::Codec::CAttributes>()),
      m_strokes(std::make_shared<Quarn::Codec::Util::CStrokeList>()) {}

CProject2Struct::EResult CProject2Struct::Populate(const CEncodeName& name) {
    PopulateInstr(name);
    PopulateMap();
    PopulatePreset();
    PopulateCategory();
    // The map has to be filled by now, as its count sizes the list and scales the progress. Only
    // this step can report a stop; the attributes are complete by then.
    return PopulateStrokeList(m_attributes->GetMap().GetStrokeCnt());
}

void CProject2Struct::PopulateInstr(const CEncodeName& name) {
    Quarn::Codec::SCommonAttributes& common = m_attributes->AddCommon();
    // Without settings the editor version is simply not set.
    if (const CSettings* settings = CSettings::S_Get())
        common.SetEditorVersion(settings->GetVersion(), settings->GetBuild());
    // A first-generation file carries no name here.
    if (HasFormat(Dufa::VeskSmp::kFormat1))
        return;
    common.SetName(name.VSMP_GetMainName(), name.VSMP_GetSubName(), name.VSMP_GetAuxName(), false);
    common.SetRevision(name.VSMP_GetRevision());
}

void CProject2Struct::PopulateMap() {
    Quarn::Codec::SMapAttributes& map = m_attributes->AddMap();
    map.SetGlobalDetune(m_project.GetDetune());
    map.SetGlobalLevel(Level(m_project.GetGain()));
    for (auto it = m_project.Note_Begin(); it != m_project.Note_End(); ++it) {
        // Notes outside the map's keys are skipped; a negative key would otherwise turn into a
        // huge index in the casts below.
        const int32_t key = (*it)->GetNoteNumber();
        if (key < 0 || key >= static_cast<int32_t>(Quarn::Codec::SMapAttributes::kNoteCnt))
            continue;
        map.SetNoteDetune(static_cast<uint32_t>(key), (*it)->Get(EParamNote::m_detune).ToInt());
        // The level comes from the project's final gain for the key, while the detune is the
        // note's own parameter.
        map.SetNoteLevel(static_cast<uint32_t>(key), Level(m_project.Note_GetFinalGain(key)));
    }
    for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
        const Project::CZone& zone = **it;
        if (Int(zone, EParamZone::m_isEnabled) == 0)
            continue;
        Quarn::Codec::SMapAttributes::SZoneParams params(
            static_cast<uint32_t>(Int(zone, EParamZone::m_rootKey)));
        params.SetNoteExtend_Hi(Int(zone, EParamZone::m_topNote));
        params.SetNoteExtend_Lo(Int(zone, EParamZone::m_btmNote));
        if (!HasFormat(Dufa::VeskSmp::kFormat1)) {
            // Modes 1 and 2 pass and any other number becomes 0. For the first format the mode is
            // not set at all.
            const int32_t mode = Int(zone, EParamZone::m_zoneMode);
            params.SetZoneMode(static_cast<Dufa::VeskSmp::EZoneMode>(mode == 1 || mode == 2 ? mode : 0));
        }
        params.SetZonePlayback(
            static_cast<Dufa::VeskSmp::EZonePlayback>(Int(zone, EParamZone::m_zonePlayback) == 1 ? 1 : 0));
        params.SetZoneIsOneShot(Int(zone, EParamZone::m_isOneShot) != 0);
        // AddStroke is told no zone, so the zone must be added before its strokes.
        map.AddZone(params);
        for (auto take = zone.Stroke_CBegin(); take != zone.Stroke_CEnd(); ++take) {
            const Project::CStroke& stroke = **take;
            if (!m_project.Stroke_IsEnabled(stroke.GetId()))
                continue;
            Quarn::Codec::SMapAttributes::SStrokeParams entry(stroke.GetId());
            entry.SetLevel(Level(stroke.Get(EParamStroke::m_gain).GetNumber()));
            entry.SetDetune(Int(stroke, EParamStroke::m_detune));
            entry.SetStrength(Int(stroke, EParamStroke::m_relStrength));
            entry.SetVelocityMin(static_cast<uint32_t>(Int(stroke, EParamStroke::m_velocityMin)));
            entry.SetVelocityMax(static_cast<uint32_t>(Int(stroke, EParamStroke::m_velocityMax)));
            map.AddStroke(entry);
        }
    }
}

void CProject2Struct::PopulatePreset() {
    // A third-format file below revision 11 gets no preset record at all.
    if (HasFormat(Dufa::VeskSmp::kFormat3) && m_codec.m_revision < 11)
        return;
    const bool dynamics = m_project.Get(EParamGlobal::m_categoryDynamicsEnable).ToInt() != 0;
    const bool early = HasFormat(Dufa::VeskSmp::kFormat1) || HasFormat(Dufa::VeskSmp::kFormat2);
    // The defaults replace the project's values only when dynamics are off and the format is later
    // than the second. The first two formats take the current values even with dynamics off.
    const CPresetConverter converter(m_project.Preset_Get(), !early && !dynamics);
    Dufa::VeskSmp::SPreset& preset = m_attributes->AddPreset();
    // The two other records are converted from this one, so it must be filled first.
    FillPreset7(converter, HasFormat(Dufa::VeskSmp::kFormat4), preset.m_p7);
    Dufa::VeskSmp::Convert(preset.m_p7, preset.m_p5);
    // Set after the conversion, which writes this record and could otherwise replace the flag.
    preset.m_p5.m_value[3] = dynamics ? 1 : 0;
    Dufa::VeskSmp::Convert(preset.m_p7, preset.m_p9);
}

void CProject2Struct::PopulateCategory() {
    Quarn::Codec::SCategoryAttributes& category = m_attributes->AddCategory();
    category.m_mainCat = static_cast<Dufa::VeskSmp::EMainCat>(m_project.Category_GetCategory());
    // Subcategory, timbre and envelope are narrowed to one byte each, so only values from 0 to 255
    // arrive unchanged.
    category.m_subCat = static_cast<uint8_t>(m_project.Category_GetSubCategory());
    category.m_timbre = static_cast<uint8_t>(m_project.Category_GetTimbre());
    category.m_envelope = static_cast<uint8_t>(m_project.Category_GetEnvelope());
    category.m_motion = static_cast<uint32_t>(m_project.Category_GetMotion());
    category.m_production = m_project.Category_GetProduction().ToStdString();
    category.m_origin = m_project.Category_GetOrigin().ToStdString();
}

CProject2Struct::EResult CProject2Struct::PopulateStrokeList(uint32_t expected) {
    // Jobs of an earlier call are dropped, so the list never holds a stroke from two runs.
    m_strokes->clear();
    m_strokes->reserve(expected);
    for (auto zone = m_project.Zone_CBegin(); zone != m_project.Zone_CEnd(); ++zone) {
        const int32_t rootKey = Int(**zone, EParamZone::m_rootKey);
        for (auto take = zone->Stroke_CBegin(); take != zone->Stroke_CEnd(); ++take) {
            // Looked at before each stroke. On a stop the jobs made so far stay in the list, so
            // after kStopped it must be taken as incomplete.
            if (m_quit)
                return kStopped;
            const Project::CStroke& stroke = **take;
            if (!m_project.Stroke_IsEnabled(stroke.GetId()))
                continue;
            // The input takes rate, channels and loop points from the rendering right away, so
            // this loop belongs on the main thread.
            auto input =
                std::make_unique<CEncodeInput>(CreateStrokeProxy(stroke), Dufa::VeskSmp::kEmphasisNone);
            auto attributes = std::make_unique<Quarn::Codec::SStrokeAttributes>();
            attributes->SetID(stroke.GetId());
            attributes->SetType(StrokeType(Int(stroke, EParamStroke::m_strokeType)));
            attributes->SetRootKey(rootKey);
            // Detune and level come from the same parameters as in the stroke's map entry; a
            // change to either conversion has to be made in both places.
            attributes->SetDetune(Int(stroke, EParamStroke::m_detune));
            attributes->SetLevel(Level(stroke.Get(EParamStroke::m_gain).GetNumber()));
            attributes->EnableLoop(Int(stroke, EParamStroke::m_loopEnabled) != 0);
            attributes->SetLoopDecay(stroke.Get(EParamStroke::m_loopDecay).GetNumber());
            attributes->EnableLoopDecay(Int(stroke, EParamStroke::m_loopDecayEnabled) != 0);
            // Adding 0.5 rounds the truncating conversion to the nearest whole number: 100.4 gives
            // 100 and 100.5 gives 101. A negative length ends at 0.
            attributes->SetAttackLen(Unsigned(stroke.Get(EParamStroke::m_attackLen).GetNumber() + 0.5));
            m_strokes->push_back(std::make_unique<CRenderedStroke>(std::move(attributes), std::move(input)));
            // The test keeps a count of 0 from becoming a divisor. The third of 8 strokes reports
            // 37, cut from 37.5.
            if (expected > 0)
                m_progress.OnProgress(static_cast<unsigned>(m_strokes->size() * 100.0 / expected));
        }
    }
    return kComplete;
}

// Makes a rendering for one stroke with the encoder's own render state. The caller hands it
// straight to a CEncodeInput, which lets go of it once it is read.
std::shared_ptr<VAudio::CAStroke> CProject2Struct::CreateStrokeProxy(const Project::CStroke& stroke) const {
    VAudio::SRenderState state;
    state.m_rateMode = 0;
    state.m_noDCRemover = 1;
    return VAudio::GetPrivateStroke(m_project, stroke, "Encode", state);
}

} // namespace Codec
