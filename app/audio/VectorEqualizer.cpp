/*
 * Filters the source's frames through an equalizer built from zone and instrument parameters, with
 * an optional DC remover. A project change makes Invalidate rebuild m_projectElements, the chain
 * as the project describes it; Assemble then derives m_equalizer, the chain in use, from it and
 * the current switches. Keeping the two apart lets OnStateChange toggle a switch without access to
 * the project. _Begin pulls source frames into a cache and filters them there in place.
 */
#include "app/audio/VectorEqualizer.h"

#include "app/audio/Equalizer.h"
#include "app/project/Project.h"

#include <array>

namespace VAudio {

using Project::EParamGlobal;
using Project::EParamZone;

namespace {

// Every zone parameter from imaging to the last tracking band.
bool ZoneEqEdited(const Project::CSync& sync) {
    // Walks the enumerators by number, both ends included, so the result depends on the
    // declaration order of EParamZone: a parameter inserted between these two counts as an
    // equalizer edit.
    for (auto p = static_cast<int32_t>(EParamZone::m_ImagingEnable);
         p <= static_cast<int32_t>(EParamZone::m_eqTrackingBand10Enable); ++p)
        if (sync[static_cast<EParamZone>(p)])
            return true;
    return false;
}

// Frequencies, gains and Q values are listed beside the enables, because changing any of them
// makes the filtered frames stale. kInstrumentEnables below holds the switches alone, for deciding
// whether the equalizer is wanted.
constexpr std::array kInstrumentEqParams = {
    EParamGlobal::m_eqLowCutFreq,  EParamGlobal::m_eqLowCutEnable, EParamGlobal::m_eqMidGain_0,
    EParamGlobal::m_eqMidGain_1,   EParamGlobal::m_eqMidFreq_0,    EParamGlobal::m_eqMidFreq_1,
    EParamGlobal::m_eqMidQ_0,      EParamGlobal::m_eqMidQ_1,       EParamGlobal::m_eqMidEnable_0,
    EParamGlobal::m_eqMidEnable_1,
};

constexpr std::array kZoneEnables = {
    EParamZone::m_ImagingEnable,          EParamZone::m_eqLowCutEnable,
    EParamZone::m_eqMidEnable_0,          EParamZone::m_eqMidEnable_1,
    EParamZone::m_eqHiCutEnable,          EParamZone::m_eqMidDynGainEn_0,
    EParamZone::m_eqMidDynGainEn_1,       EParamZone::m_eqMidDynGainEn_2,
    EParamZone::m_eqMidVarGainEn_0,       EParamZone::m_eqMidVarGainEn_1,
    EParamZone::m_eqMidVarGainEn_2,       EParamZone::m_eqDynLPEnable,
    EParamZone::m_eqTrackingEnable,       EParamZone::m_eqTrackingBand1Enable,
    EParamZone::m_eqTrackingBand2Enable,  EParamZone::m_eqTrackingBand3Enable,
    EParamZone::m_eqTrackingBand4Enable,  EParamZone::m_eqTrackingBand5Enable,
    EParamZone::m_eqTrackingBand6Enable,  EParamZone::m_eqTrackingBand7Enable,
    EParamZone::m_eqTrackingBand8Enable,  EParamZone::m_eqTrackingBand9Enable,
    EParamZone::m_eqTrackingBand10Enable, EParamZone::m_eqMidEnable_2,
};

constexpr std::array kInstrumentEnables = {EParamGlobal::m_eqLowCutEnable, EParamGlobal::m_eqMidEnable_0,
                                           EParamGlobal::m_eqMidEnable_1};

} // namespace

CVectorEqualizer::CVectorEqualizer(CVectorBase& source, const char* owner, const wxString& label)
    : CVectorChained(source, CFrameCache::kGrowAlt, owner, "CEqualizerVector"), m_name(label) {}

// The copy reads from the source it is given, not from the other vector's. Both equalizers are
// duplicated, and stay null if the other vector has not been through Invalidate yet.
CVectorEqualizer::CVectorEqualizer(const CVectorEqualizer& other, CVectorBase& source)
    : CVectorChained(other, source), m_state(other.m_state),
      m_equalizer(other.m_equalizer ? std::make_unique<CEqualizer>(*other.m_equalizer) : nullptr),
      m_projectElements(other.m_projectElements ? std::make_unique<CEqualizer>(*other.m_projectElements)
                                                : nullptr),
      m_projectAnchor(other.m_projectAnchor), m_name(other.m_name), m_dcOn(other.m_dcOn),
      m_eqWanted(other.m_eqWanted), m_eqOn(other.m_eqOn) {}

CVectorEqualizer::~CVectorEqualizer() = default;

// Must run after each change to m_state or m_eqWanted, since _Begin and Assemble look only at the
// derived flags. The equalizer runs when the project wants it and the state does not suppress it.
void CVectorEqualizer::SetFlags() {
    m_dcOn = m_state.m_noDCRemover == 0;
    m_eqOn = m_eqWanted && m_state.m_noEqualizer == 0;
}

bool CVectorEqualizer::IsChange(const SRenderState& state) const {
    return state.m_noEqualizer != m_state.m_noEqualizer || state.m_noDCRemover != m_state.m_noDCRemover;
}

bool CVectorEqualizer::IsSync(const Project::CSync& sync) {
    if (sync[Project::EParamStroke::m_start] || ZoneEqEdited(sync))
        return true;
    for (EParamGlobal p : kInstrumentEqParams)
        if (sync[p])
            return true;
    return false;
}

int CVectorEqualizer::OnStateChange(const SRenderState& state) {
    // The source is told first and in every case, because it has to follow the state even when
    // nothing changes here.
    const int sourceResult = m_source->OnStateChange(state);
    // When this returns early, m_state keeps its old value; that is enough, as only the two
    // switches compared by IsChange are read from it.
    if (sourceResult != 1 && !IsChange(state))
        return sourceResult;
    // Has to be evaluated before m_state takes the new state; afterwards IsChange would compare
    // equal values and answer false.
    const bool rebuild = IsChange(state);
    m_state = state;
    SetFlags();
    // Before the first Invalidate there are no project elements to assemble from, so only the
    // cached frames are dropped.
    if (rebuild && m_projectElements)
        Assemble();
    else
        InvalidateFrmCache();
    return 1;
}

int CVectorEqualizer::OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                                    int32_t strokeId) {
    // The source synchronizes first, so that the sample rate and the position mapping that
    // Invalidate asks it for already reflect the change.
    const int sourceResult = m_source->OnSynchronize(project, sync, strokeId);
    if (sourceResult != 1 && !IsSync(sync))
        return sourceResult;
    Invalidate(project, strokeId);
    return 1;
}

bool CVectorEqualizer::IsEnabled(const Project::CProject& project) {
    if (!project.Focus_IsValid_NoAssert())
        return false;
    // A focused zone decides alone, by its own enables; those of the instrument count only when no
    // zone is focused.
    if (const Project::CZone* zone = project.Focus_GetZone()) {
        for (EParamZone p : kZoneEnables)
            if (zone->Get(p).GetNumber() > 0.0)
                return true;
        return false;
    }
    const Project::CInstrument& instrument = project.Inst_Get();
    for (EParamGlobal p : kInstrumentEnables)
        if (instrument.Get(p).GetNumber() > 0.0)
            return true;
    return false;
}

void CVectorEqualizer::Invalidate(const Project::CProject& project, int32_t strokeId) {
    const bool wanted = IsEnabled(project);
    if (wanted != m_eqWanted) {
        m_eqWanted = wanted;
        SetFlags();
    }
    // Starts from an empty chain each time, so elements of earlier settings cannot pile up. The
    // chain stays empty and the anchor 0 when the equalizer is not wanted or the stroke or its
    // zone is not found.
    m_projectElements = std::make_unique<CEqualizer>(m_source->GetSampleRate(), m_name);
    m_projectAnchor = 0;
    const Project::CZone* zone = project.Zone_GetFromStroke(strokeId);
    const Project::CStroke* stroke = project.Stroke_Get(strokeId);
    if (m_eqWanted && zone && stroke) {
        // The constructor does all the work; the temporary is gone at the end of the statement and
        // the elements remain in m_projectElements.
        CPopulateEQ(project.Inst_Get(), *zone, stroke, *m_projectElements);
        // The stroke's begin is a media position, while the caches count in the source's frames,
        // hence the conversion.
        m_projectAnchor = m_source->Media2VirtualPos(stroke->Get(Project::EParamStroke::m_begin).GetNumber());
    }
    Assemble();
}

void CVectorEqualizer::Assemble() {
    // Works on a copy, so the DC remover added below never gets into m_projectElements and
    // repeated calls do not add it twice. With the equalizer off, an empty chain of the same
    // sample rate takes its place.
    m_equalizer = m_eqOn ? std::make_unique<CEqualizer>(*m_projectElements)
                         : std::make_unique<CEqualizer>(m_projectElements->GetSampleRate(), m_name);
    if (m_dcOn)
        m_equalizer->AddStartDCRemover();
    const int32_t anchor = m_eqOn ? m_projectAnchor : 0;
    m_primary->SetAnchour(anchor);
    m_secondary->SetAnchour(anchor);
    // Cached frames went through the previous chain and must be computed again.
    InvalidateFrmCache();
}

void CVectorEqualizer::Prepare(const SFrmRange& range) {
    m_source->Prepare(range);
    // Either cache may be filled through _Begin, so both get room for the range.
    m_primary->IncreaseCapacity(range);
    m_secondary->IncreaseCapacity(range);
}

// Fills the given cache for the range. If the frames are already there, the source is not asked at
// all.
void CVectorEqualizer::_Begin(CFrameCache& cache, const SFrmRange& range) {
    if (cache.Holds(range))
        return;
    // m_equalizer is null until the first Assemble; until then frames pass through unfiltered.
    const bool filter = m_equalizer && (m_eqOn || m_dcOn);
    // The vector's own grow mode matters only when filtering. Otherwise kFixed stays kFixed and
    // any other mode becomes kGrow, so the constructor's kGrowAlt turns into kGrow while both
    // flags are off.
    const CFrameCache::EMode mode =
        filter ? m_mode : (m_mode == CFrameCache::kFixed ? CFrameCache::kFixed : CFrameCache::kGrow);
    SFrmRange populate;
    // From here on the cache's populate range counts, not the requested one: source, copy and
    // filter must all work on the same frames.
    cache.GetPopulateRange(mode, range, populate);
    m_source->Begin(populate);
    // The input is the source's primary cache, even when the secondary cache is the one being
    // filled.
    cache.Populate(populate, m_source->GetPrimary());
    if (filter) {
        m_equalizer->Begin(populate);
        m_equalizer->FilterBuffer(populate, cache);
        m_equalizer->End();
    }
}

CPopulateEQ::CPopulateEQ(const Project::CInstrument& instrument, const Project::CZone& zone,
                         const Project::CStroke*, CEqualizer& equalizer)
    : m_instrument(instrument), m_zone(zone), m_equalizer(equalizer) {
    PopulateEQ();
}

// Adds the zone's elements first, from imaging to high cut, then the instrument's low cut and two
// bands. A disabled element is left out altogether, so it costs nothing when filtering.
void CPopulateEQ::PopulateEQ() {
    const auto zone = [this](EParamZone p) { return m_zone.Get(p).GetNumber(); };
    const auto inst = [this](EParamGlobal p) { return m_instrument.Get(p).GetNumber(); };
    if (zone(EParamZone::m_ImagingEnable) != 0.0)
        m_equalizer.AddStereoImaging(zone(EParamZone::m_ImagingL), zone(EParamZone::m_ImagingR2L),
                                     zone(EParamZone::m_ImagingL2R), zone(EParamZone::m_ImagingR));
    if (zone(EParamZone::m_eqLowCutEnable) != 0.0)
        m_equalizer.AddLowCut24(zone(EParamZone::m_eqLowCutFreq));
    for (int band = 0; band < 3; ++band)
        AddZoneBand(band);
    if (zone(EParamZone::m_eqHiCutEnable) != 0.0)
        m_equalizer.AddLowPass24(zone(EParamZone::m_eqHiCutFreq));
    if (inst(EParamGlobal::m_eqLowCutEnable) != 0.0)
        m_equalizer.AddLowCut12(inst(EParamGlobal::m_eqLowCutFreq));
    if (inst(EParamGlobal::m_eqMidEnable_0) != 0.0)
        m_equalizer.AddBand(inst(EParamGlobal::m_eqMidFreq_0), inst(EParamGlobal::m_eqMidGain_0),
                            inst(EParamGlobal::m_eqMidQ_0));
    if (inst(EParamGlobal::m_eqMidEnable_1) != 0.0)
        m_equalizer.AddBand(inst(EParamGlobal::m_eqMidFreq_1), inst(EParamGlobal::m_eqMidGain_1),
                            inst(EParamGlobal::m_eqMidQ_1));
}

void CPopulateEQ::AddZoneBand(int band) {
    struct SBand {
        EParamZone enable, freq, gain, q, varEnable, attack, decay;
    };
    // Rows are filled by position in the order of SBand's fields. All fields share one type, so
    // two swapped entries would still compile and read the wrong parameter. The row number is the
    // band, which must be 0 to 2.
    static constexpr SBand kBands[] = {
        {EParamZone::m_eqMidEnable_0, EParamZone::m_eqMidFreq_0, EParamZone::m_eqMidGain_0,
         EParamZone::m_eqMidQ_0, EParamZone::m_eqMidVarGainEn_0, EParamZone::m_eqMidVarGainAtcTime_0,
         EParamZone::m_eqMidVarGainDcyTime_0},
        {EParamZone::m_eqMidEnable_1, EParamZone::m_eqMidFreq_1, EParamZone::m_eqMidGain_1,
         EParamZone::m_eqMidQ_1, EParamZone::m_eqMidVarGainEn_1, EParamZone::m_eqMidVarGainAtcTime_1,
         EParamZone::m_eqMidVarGainDcyTime_1},
        {EParamZone::m_eqMidEnable_2, EParamZone::m_eqMidFreq_2, EParamZone::m_eqMidGain_2,
         EParamZone::m_eqMidQ_2, EParamZone::m_eqMidVarGainEn_2, EParamZone::m_eqMidVarGainAtcTime_2,
         EParamZone::m_eqMidVarGainDcyTime_2},
    };
    const SBand& b = kBands[band];
    const auto get = [this](EParamZone p) { return m_zone.Get(p).GetNumber(); };
    if (get(b.enable) == 0.0)
        return;
    // Attack and decay are read only for a band whose gain varies over time; a plain band ignores
    // them.
    if (get(b.varEnable) == 0.0)
        m_equalizer.AddBand(get(b.freq), get(b.gain), get(b.q));
    else
        m_equalizer.AddBandWithTimeVaryingGain(get(b.freq), get(b.gain), get(b.q), get(b.attack),
                                               get(b.decay));
}

} // namespace VAudio
