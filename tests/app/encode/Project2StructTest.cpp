/*
 * Converts the fixture's small project for several codecs and compares the records and stroke jobs
 * that come out with values worked out by hand or read back from the project. A test changes the
 * project first, through Set, SetZone, SetGlobal or SetPreset, and then calls Convert, so a change
 * shows up in conversions made after it and not in earlier ones. The conversion holds the
 * attributes (map, common part, category, preset) next to the list of stroke jobs, and a job has
 * no samples until it is rendered. The fixture's progress object records the percentages reported
 * and can ask the conversion to stop.
 */
#include "EncodeFixture.h"

#include "app/audio/AStroke.h"
#include "app/encode/EncodeInput.h"
#include "app/encode/PresetConverter.h"

#include <cmath>

using namespace EncodeTest;
using namespace Dufa::VeskSmp;
using Quarn::Codec::SCodec;

namespace {

// The last argument is the revision, and it matters for format 3: revision 10 gets no preset part
// and 11 does, as the preset test checks. The 12 used below is therefore on the side that has one.
const SCodec kFormat1Codec(kFormat1, kSubFormatA, kMetricVoid, 0);
const SCodec kFormat2Codec(kFormat2, kSubFormatA, kMetricVoid, 0);
const SCodec kFormat3Codec(kFormat3, kSubFormatB, kMetric24, 12);
const SCodec kFormat4Codec(kFormat4, kSubFormatA, kMetric32, 5);

using Preset7 = std::array<uint32_t, SPreset7::kCnt>;

class Project2StructTest : public EncodeFixture {};

TEST_F(Project2StructTest, TheMapHoldsTheEnabledZonesAndStrokesWithLevelsInDecibels) {
    for (const SCodec& codec : {kFormat1Codec, kFormat2Codec, kFormat3Codec, kFormat4Codec}) {
        SCOPED_TRACE(codec.m_format);
        const auto conversion = Convert(codec);
        const Quarn::Codec::SMapAttributes& map = conversion->GetAttributes().GetMap();
        EXPECT_EQ(map.GetGlobalDetune(), 5);
        // Levels are 20 * log10(gain), so a gain of 2 gives 20 * 0.30103 = 6.0206 dB.
        EXPECT_NEAR(map.GetGlobalLevel(), 6.0206, 1e-4);
        // Exact equality can be asked for here because the expected value is computed from the
        // project's own gain, not typed in as a rounded decimal.
        EXPECT_DOUBLE_EQ(map.GetNoteLevel(60), 20.0 * std::log10(project.Note_GetFinalGain(60)));

        // Zones in project order (highest root first); a first-generation file has no zone mode.
        ASSERT_EQ(map.GetZoneCnt(), 2u);
        // The ASSERT on the count comes first because indexing a shorter list would crash the test
        // instead of failing it.
        const auto& high = map.GetZoneList()[0];
        const auto& low = map.GetZoneList()[1];
        EXPECT_EQ(high.GetRootKey(), 72u);
        EXPECT_EQ(low.GetRootKey(), 60u);
        EXPECT_EQ(low.GetNoteExtend_Hi(), Zone(60).Get(EParamZone::m_topNote).ToInt());
        EXPECT_EQ(low.GetNoteExtend_Lo(), Zone(60).Get(EParamZone::m_btmNote).ToInt());
        EXPECT_EQ(high.GetNoteExtend_Hi(), Zone(72).Get(EParamZone::m_topNote).ToInt());
        EXPECT_EQ(static_cast<uint32_t>(low.GetZoneMode()), codec.m_format == kFormat1 ? 0u : 1u);
        EXPECT_EQ(static_cast<uint32_t>(high.GetZonePlayback()), 1u);
        EXPECT_TRUE(high.GetZoneIsOneShot());
        EXPECT_FALSE(low.GetZoneIsOneShot());
        EXPECT_EQ(high.GetStrokeCnt(), 1u);
        EXPECT_EQ(low.GetStrokeCnt(), 1u);

        // The disabled stroke is left out.
        ASSERT_EQ(map.GetStrokeCnt(), 2u);
        // Strokes are not listed in the order of their names but in that of their zones: the one
        // on root 72 comes first, then the one on root 60. A gain of 0.5 gives -6.0206 dB, a gain
        // of 1 gives 0 dB.
        const auto& half = map.GetStrokeList()[0];
        const auto& full = map.GetStrokeList()[1];
        EXPECT_EQ(half.GetId(), plain);
        EXPECT_NEAR(half.GetLevel(), -6.0206, 1e-4);
        EXPECT_EQ(half.GetDetune(), -4);
        EXPECT_EQ(full.GetId(), looped);
        EXPECT_DOUBLE_EQ(full.GetLevel(), 0.0);
        EXPECT_EQ(full.GetDetune(), 3);
        // The strength is compared with the project's relative strength, m_relStrength, which is a
        // separate parameter from m_strength.
        EXPECT_EQ(full.GetStrength(), project.Stroke_Get(looped)->Get(EParamStroke::m_relStrength).ToInt());
        EXPECT_EQ(full.GetVelocityMin(), 10u);
        EXPECT_EQ(full.GetVelocityMax(), 100u);
    }
}

TEST_F(Project2StructTest, NamesCategoryAndEditorVersion) {
    for (const SCodec& codec : {kFormat1Codec, kFormat2Codec, kFormat3Codec, kFormat4Codec}) {
        SCOPED_TRACE(codec.m_format);
        const auto conversion = Convert(codec);
        const Quarn::Codec::CAttributes& attributes = conversion->GetAttributes();
        const Quarn::Codec::SCommonAttributes& common = attributes.GetCommon();
        EXPECT_EQ(common.GetEditorVersion(), 436);
        EXPECT_EQ(common.GetEditorBuild(), 1616);
        // A first-generation file carries no name.
        const bool named = codec.m_format != kFormat1;
        EXPECT_EQ(common.m_name1, named ? "Cello" : "");
        EXPECT_EQ(common.m_name3, named ? "Soft" : "");
        EXPECT_EQ(common.GetRevision(), named ? 20u : 0u);
        EXPECT_FALSE(common.IsEmbeddedName());
        // GetCategory is dereferenced below, so a missing category has to end the test here.
        ASSERT_TRUE(attributes.HasCategory());
        EXPECT_EQ(attributes.GetCategory()->m_mainCat, kCatStrings);
        EXPECT_EQ(attributes.GetCategory()->m_subCat, 2);
    }
}

TEST_F(Project2StructTest, StrokeJobsCarryTheStrokesAttributesAndTheirWholeAudio) {
    const auto conversion = Convert(kFormat4Codec);
    const Quarn::Codec::Util::CStrokeList& strokes = conversion->GetStrokeList();
    ASSERT_EQ(strokes.size(), 2u);
    // The rows stand in the order of the stroke list and are matched by index, so a change in the
    // order of the zones means reordering them. The stereo stroke comes first and the mono one
    // second, which covers both channel counts in the offset checks.
    const struct {
        int32_t id;
        uint32_t type;
        int32_t root;
        int32_t detune;
        double level;
        bool loop;
        uint32_t attack;
        int32_t channels;
    } expected[] = {
        {plain, 1, 72, -4, -6.0206, false, 10, 2},
        {looped, 2, 60, 3, 0.0, true, 11, 1},
    };
    for (size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(i);
        const Quarn::Codec::SStrokeAttributes& attributes = *strokes[i]->GetAttributes();
        const auto& e = expected[i];
        EXPECT_EQ(attributes.m_id, e.id);
        EXPECT_EQ(static_cast<uint32_t>(attributes.m_type), e.type);
        EXPECT_EQ(attributes.m_rootKey, e.root);
        EXPECT_EQ(attributes.m_detune, e.detune);
        EXPECT_NEAR(attributes.m_level, e.level, 1e-4);
        EXPECT_EQ(attributes.m_loop, e.loop);
        EXPECT_EQ(attributes.m_attackLen, e.attack);
        EXPECT_EQ(attributes.m_emphasisMode, kEmphasisNone);

        // The stream knows the stroke's properties from the start; rendered (as the worker that codes
        // the stroke renders it), it holds the rendering from its start to its active length, once, in
        // an array sized for it beforehand.
        const Quarn::Codec::CSmpStreamBridge& stream = *strokes[i]->GetStream();
        EXPECT_EQ(stream.GetChannelCnt(), e.channels);
        EXPECT_EQ(stream.GetSampleRate(), 35002);
        // Before rendering, the channel count and the rate are already known while the stream
        // holds no samples.
        EXPECT_EQ(stream.GetLength(), 0u);
        strokes[i]->Render();
        // A second rendering of the same stroke, made independently of the job, supplies the
        // expected positions and audio.
        const auto rendering = conversion->CreateStrokeProxy(*project.Stroke_Get(e.id));
        const int32_t channels = rendering->GetChannelCount();
        EXPECT_EQ(stream.GetChannelCnt(), e.channels);
        EXPECT_EQ(stream.GetSampleRate(), 35002);
        EXPECT_EQ(stream.GetSrcBitDepth(), 32);
        // The rendering counts frames and the stream counts interleaved samples, hence the factor:
        // frame 100 of a stereo stroke is sample 200, and of a mono stroke sample 100.
        EXPECT_EQ(stream.GetSecondStart(), rendering->GetStart2nd() * channels);
        EXPECT_EQ(stream.GetLoopBegin(), rendering->GetLoopBegin() * channels);
        EXPECT_EQ(stream.GetLoopEnd(), rendering->GetLengthActive() * channels);
        // The loop end is the end of the stream, also for the stroke that does not loop. This must
        // hold before the loop below, which uses the stream's length to index the audio read from
        // the rendering.
        ASSERT_EQ(stream.GetLength(), static_cast<unsigned>(stream.GetLoopEnd()));
        EXPECT_EQ(stream.GetCapacity(), stream.GetLength());
        const std::vector<float> audio = Read(*rendering, 0, rendering->GetLengthActive());
        // A step of 997 keeps the comparison short and, being odd, alternates between the channels
        // of a stereo stroke: samples 0, 997 and 1994 belong to the first, second and first
        // channel. The scale is a double because 2147483647 as a float rounds up to 2147483648,
        // which no longer fits an int32_t at full level.
        for (unsigned s = 0; s < stream.GetLength(); s += 997)
            ASSERT_EQ(stream[s], static_cast<int32_t>(audio[s] * 2147483647.0)) << s;

        // Once coded, the samples are freed and the properties stay.
        strokes[i]->Release();
        EXPECT_EQ(stream.GetLength(), 0u);
        EXPECT_EQ(stream.GetCapacity(), 0u);
        // The loop end is kept as a number of its own and is not derived from the length, which is
        // 0 by now.
        EXPECT_EQ(stream.GetLoopEnd(), rendering->GetLengthActive() * channels);
    }
    // Index 1 is the looped stroke.
    EXPECT_TRUE(strokes[1]->GetAttributes()->m_loopDecayEnabled);
    EXPECT_FLOAT_EQ(strokes[1]->GetAttributes()->m_loopDecay, 2.5f);
}

TEST_F(Project2StructTest, StrokeTypesAreHandedOver) {
    // Only the first pair is spelled out: the element type is deduced from it, and the other
    // braces convert to that type.
    for (const auto& [type, written] : {std::pair{0, 0u}, {1, 1u}, {2, 2u}}) {
        Set(plain, {{EParamStroke::m_strokeType, type}});
        const auto conversion = Convert(kFormat4Codec);
        EXPECT_EQ(static_cast<uint32_t>(conversion->GetStrokeList()[0]->GetAttributes()->m_type), written)
            << type;
    }
}

TEST_F(Project2StructTest, ProgressReachesOneHundredWithTheLastStroke) {
    Convert(kFormat4Codec);
    // One report follows each stroke: 1 of 2 gives 50, 2 of 2 gives 100. There is no report of 0
    // at the start.
    EXPECT_EQ(progress.percents, (std::vector<unsigned>{50, 100}));
}

TEST_F(Project2StructTest, QuitStopsTheConversionAtTheNextStroke) {
    // The request to quit comes with the first report, when one stroke is already in the list, so
    // that stroke stays and the second is not added.
    progress.quitAfter = 1;
    const auto conversion = Convert(kFormat4Codec, Codec::CProject2Struct::kStopped);
    EXPECT_EQ(conversion->GetStrokeList().size(), 1u);
    EXPECT_EQ(progress.percents, std::vector<unsigned>{50});
    // The records are complete; only the stroke list stopped.
    EXPECT_EQ(conversion->GetAttributes().GetMap().GetStrokeCnt(), 2u);
}

TEST_F(Project2StructTest, DisabledZonesGiveNothing) {
    // Both zones have to be disabled, as either one alone would still bring its stroke into the
    // list.
    SetZone(60, EParamZone::m_isEnabled, 0);
    SetZone(72, EParamZone::m_isEnabled, 0);
    const auto conversion = Convert(kFormat4Codec);
    EXPECT_EQ(conversion->GetAttributes().GetMap().GetZoneCnt(), 0u);
    EXPECT_TRUE(conversion->GetStrokeList().empty());
    // Without strokes there is no report at all, not even a final 100.
    EXPECT_TRUE(progress.percents.empty());
}

TEST_F(Project2StructTest, PresetRecordsOfEachFormat) {
    //                      decay 6: 127, not sustaining; release; dynamics 2; slope 1 + 1; 250 Hz
    const Preset7 set3 = {0, 127, 0, 40, 85, 0, 0, 0, 0, 0, 0, 2, 50, 0, 3, 0, 86, 0, 0, 64, 0, 0, 4, 2};
    // Format 4 differs from format 3 in entries 5 to 9 only, which are zero in the arrays above
    // and hold 0, 59, 127, 30, 0 here.
    Preset7 set4 = set3;
    // The braced list is a temporary array that lives until the end of the full expression, so the
    // iterator into it stays valid during the copy.
    std::copy_n(std::begin({0u, 59u, 127u, 30u, 0u}), 5, set4.begin() + 5);
    // The defaults: sustaining decay, release 30, no dynamics, filter off, key tracking 2.
    const Preset7 defaults = {0, 0, 127, 30, 0, 0, 0, 0, 0, 0, 0, 1, 127, 0, 2, 0, 0, 0, 0, 64, 0, 0, 0, 0};
    Preset7 defaults4 = defaults;
    std::copy_n(std::begin({0u, 59u, 127u, 30u, 0u}), 5, defaults4.begin() + 5);
    const struct {
        SCodec codec;
        bool dynamics;
        const Preset7* p7; // null: no preset part
    } cases[] = {
        {kFormat1Codec, true, &set3},
        {kFormat1Codec, false, &set3}, // the first generations always take the project's values
        {kFormat2Codec, false, &set3},
        {kFormat3Codec, true, &set3},
        {kFormat3Codec, false, &defaults},
        {kFormat4Codec, true, &set4},
        {kFormat4Codec, false, &defaults4},
        {SCodec(kFormat3, kSubFormatB, kMetric24, 10), true, nullptr},
        {SCodec(kFormat3, kSubFormatB, kMetric24, 11), true, &set3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.codec.m_format << " revision " << c.codec.m_revision << " dynamics " << c.dynamics);
        // All cases share one project, so each sets the switch itself and does not inherit it from
        // the case before.
        SetGlobal(EParamGlobal::m_categoryDynamicsEnable, c.dynamics);
        const auto conversion = Convert(c.codec);
        const Quarn::Codec::CAttributes& attributes = conversion->GetAttributes();
        ASSERT_EQ(attributes.HasPreset(), c.p7 != nullptr);
        if (!c.p7)
            continue;
        const SPreset& preset = *attributes.GetPreset();
        EXPECT_EQ(preset.m_p7.m_value, *c.p7);
        SPreset5 p5;
        // The qualified name selects the conversion between preset records, not the Convert that
        // turns the project into structures.
        Dufa::VeskSmp::Convert(preset.m_p7, p5);
        // Entry 3 does not come from the seventh record: it carries the dynamics switch. For
        // formats 1 and 2 the seventh record is the same with the switch on or off, so this entry
        // is what tells the two settings apart.
        p5.m_value[3] = c.dynamics ? 1 : 0;
        EXPECT_EQ(preset.m_p5.m_value, p5.m_value);
        SPreset9 p9;
        Dufa::VeskSmp::Convert(preset.m_p7, p9);
        EXPECT_EQ(preset.m_p9.m_value, p9.m_value);
    }
}

TEST_F(Project2StructTest, DecayAndDynamicsTables) {
    // Index 5 is the sustaining decay: its time is 0 and entry 2 of the record is 127, while the
    // other settings leave entry 2 at 0.
    const uint32_t decay[] = {59, 72, 83, 96, 104, 0, 127};
    const uint32_t frequency[] = {127, 74, 62, 50, 38, 25};
    const uint32_t amount[] = {0, 74, 80, 86, 93, 99};
    const uint32_t velocity[] = {0, 43, 85, 127};
    // The loop runs over the seven decays, and the shorter tables are held at their last entry by
    // std::min. At i = 6 the expected values are decay 127, frequency 25, amount 99 and velocity
    // 127.
    for (int32_t i = 0; i < 7; ++i) {
        SetPreset({{EParamPreset::m_decay, i},
                   {EParamPreset::m_velTimbre, std::min(i, 5)},
                   {EParamPreset::m_velAmpl, std::min(i, 3)}});
        const auto conversion = Convert(kFormat4Codec);
        // The reference points into the conversion, which must therefore be kept in a named
        // variable for the rest of the pass.
        const auto& p7 = conversion->GetAttributes().GetPreset()->m_p7.m_value;
        EXPECT_EQ(p7[1], decay[i]) << i;
        EXPECT_EQ(p7[2], i == 5 ? 127u : 0u) << i;
        EXPECT_EQ(p7[12], frequency[std::min(i, 5)]) << i;
        EXPECT_EQ(p7[16], amount[std::min(i, 5)]) << i;
        EXPECT_EQ(p7[4], velocity[std::min(i, 3)]) << i;
    }
    // Values beyond the tables, which a project file may hold, take the tables' last entries.
    SetPreset({{EParamPreset::m_decay, 1000}, {EParamPreset::m_velTimbre, 99}});
    const Codec::CPresetConverter converter(project.Preset_Get(), false);
    // 1000 is taken as index 6, the last decay, and 99 as index 5, the last timbre, whose
    // frequency is 25.
    EXPECT_EQ(converter.GetAmpDcy(), 127);
    EXPECT_EQ(converter.GetFltFreq(), 25);
    EXPECT_EQ(converter.GetFltVelAmt(), -47);
}

} // namespace
