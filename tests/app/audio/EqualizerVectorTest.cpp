/*
 * Checks which filters a stroke's equalizer holds for given zone, instrument and render state
 * settings. A test sets parameters, optionally focuses the zone, then synchronizes the stroke and
 * counts the elements. The synchronization may replace the equalizer object, so the helper fetches
 * it anew on each use. The render state works with negative flags, where zero leaves a stage
 * running.
 */
#include "RenderFixture.h"

#include "app/audio/Equalizer.h"
#include "app/audio/VectorEqualizer.h"

using namespace VAudio;
using Project::EParamStroke;
using Project::EParamZone;
using TestSupport::RenderTest;

namespace {

class EqualizerVectorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        const std::string path = WriteWave("t.wav", 1, 44100, TestSupport::Sine(20000, 440.0, 44100.0));
        id = AddStroke(path, 60, {{EParamStroke::m_end, 20000}, {EParamStroke::m_stop, 20000}});
    }

    void SetZone(std::initializer_list<std::pair<EParamZone, double>> params) {
        Project::CZone& zone = Zone(60);
        // Each number is wrapped in the type the parameter already has, so a switch can be given
        // as 1 next to times in seconds.
        for (const auto& [param, value] : params)
            zone.Set(param, Project::SValue(zone.Get(param).GetType(), value));
    }

    // A default state leaves the DC remover off, so tests that want it must clear the flag. The
    // argument 1 switches the equalizer bands off but keeps the remover.
    static SRenderState WithDCRemover(int32_t noEqualizer = 0) {
        SRenderState state;
        state.m_noDCRemover = 0;
        state.m_noEqualizer = noEqualizer;
        return state;
    }

    // Do not hold the reference across a synchronization, since a rebuild puts another object in
    // its place.
    const CEqualizer& Equalizer(const CAStroke& stroke) {
        return *stroke.GetEqualizerVector().GetEqualizer();
    }

    int32_t id = -1;
};

TEST_F(EqualizerVectorTest, WithNothingSwitchedOnOnlyTheDCRemoverRuns) {
    CAStroke stroke(project, project.Stroke_Get(id), "eq");
    EXPECT_EQ(Equalizer(stroke).GetCount(), 0u);
    stroke.SetRenderState(WithDCRemover());
    // The new render state is followed by a full synchronization before the elements are counted.
    stroke.OnSynchronize(project, Project::CSync(Project::ESync::kAll));
    ASSERT_EQ(Equalizer(stroke).GetCount(), 1u);
    EXPECT_NE(dynamic_cast<const CStartDCRemover*>(&Equalizer(stroke).GetElement(0)), nullptr);
    // The start point is silent with the remover on.
    EXPECT_EQ(Read(stroke, 0, 1)[0], 0.0f);
}

TEST_F(EqualizerVectorTest, ATimeVaryingMidBandOfTheFocusedZone) {
    SetZone({{EParamZone::m_eqMidEnable_1, 1},
             {EParamZone::m_eqMidVarGainEn_1, 1},
             {EParamZone::m_eqMidVarGainAtcTime_1, 0.1},
             {EParamZone::m_eqMidVarGainDcyTime_1, 0.2}});
    project.Focus_SetZone(Zone(60).GetId());
    // The focus is confirmed first, so a failed selection is not mistaken for a wrong element
    // count.
    ASSERT_EQ(project.Focus_GetZone(), &Zone(60));
    CAStroke stroke(project, project.Stroke_Get(id), "eq");
    stroke.SetRenderState(WithDCRemover());
    stroke.OnSynchronize(project, Project::CSync(Project::ESync::kAll));
    ASSERT_EQ(Equalizer(stroke).GetCount(), 2u);
    // The band comes first and the remover after it.
    EXPECT_NE(dynamic_cast<const CBandTimeVaryingGain*>(&Equalizer(stroke).GetElement(0)), nullptr);
    EXPECT_TRUE(stroke.GetEqualizerVector().IsEqualizerOn());

    // Switched off by the render state, only the remover is left.
    stroke.SetRenderState(WithDCRemover(1));
    stroke.OnSynchronize(project, Project::CSync(Project::ESync::kAll));
    EXPECT_EQ(Equalizer(stroke).GetCount(), 1u);
}

TEST_F(EqualizerVectorTest, WithoutAFocusedZoneTheInstrumentDecides) {
    project.Inst_Get().Set(Project::EParamGlobal::m_eqLowCutEnable, Project::SValue(true));
    SetZone({{EParamZone::m_eqHiCutEnable, 1}});
    CAStroke stroke(project, project.Stroke_Get(id), "eq");
    // With the default state no remover is added, so the count is made up of the cuts alone: two
    // sections plus one.
    stroke.SetRenderState(SRenderState{});
    stroke.OnSynchronize(project, Project::CSync(Project::ESync::kAll));
    // The zone's high cut (two sections) and the instrument's low cut (one).
    EXPECT_EQ(Equalizer(stroke).GetCount(), 3u);
}

TEST_F(EqualizerVectorTest, TrackingParametersRebuildButAddNothing) {
    SetZone({{EParamZone::m_eqTrackingEnable, 1}});
    project.Focus_SetZone(Zone(60).GetId());
    ASSERT_EQ(project.Focus_GetZone(), &Zone(60));
    CAStroke stroke(project, project.Stroke_Get(id), "eq");
    // The old address is kept for comparison and is not dereferenced after the synchronization.
    const CEqualizer* before = stroke.GetEqualizerVector().GetEqualizer();
    Project::CSync sync;
    // A single changed tracking gain is reported instead of a full synchronization, which tests
    // that this parameter is recognized as one that concerns the equalizer.
    sync.Add(Project::CSyncItem(Zone(60).GetId(), EParamZone::m_eqTrackingGain3));
    EXPECT_TRUE(stroke.OnSynchronizeEx(project, sync));
    EXPECT_NE(stroke.GetEqualizerVector().GetEqualizer(), before);
    EXPECT_EQ(Equalizer(stroke).GetCount(), 0u);
    // The equalizer counts as on because of the enabled switch, even though it has no elements.
    EXPECT_TRUE(stroke.GetEqualizerVector().IsEqualizerOn());
}

} // namespace
