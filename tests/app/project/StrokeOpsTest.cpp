/*
 * Exercises the stroke operations of a project: adding, moving, copying, removing and setting
 * takes, and what these do to zones, focus, media files and change messages. Most tests register a
 * media file first, since a take is refused without one, and then address the stroke by the id the
 * call returned. Moving a stroke onto an occupied key or copying it gives a new id, which the
 * tests fetch from the focus. The forced-set cases share one table and one parameterized test, and
 * the last test edits a stroke that was not added to the project.
 */
#include "tests/app/project/OpsFixture.h"

#include "app/project/ScopedStrokeEdit.h"

#include <cmath>
#include <limits>

using namespace Project;

namespace {

class StrokeOpsTest : public TestSupport::ProjectOpsTest {
protected:
    // A take cut from the media file as an importer adds it, with no loop given.
    int32_t Import(int32_t media, float level, int32_t key, double begin, double end, double start,
                   double stop) {
        // The true means keep key. With it AddResults gets -1 for key 12; with false there, and
        // the last argument false too, a full key 70 leads on to 71.
        return project.Stroke_AddFromAudioFile(media, level, key, EStrokeType::kType0, begin, end, start,
                                               stop, false, -1, -1, true, CProject::kUp, false);
    }
    // Stroke_Get gives null for an id the project no longer holds, so call this with a live id.
    double Number(int32_t id, EParamStroke p) { return project.Stroke_Get(id)->Get(p).GetNumber(); }
};

// The loop defaults fit start 1000 and stop 9000: the length of 2000 is a quarter of the 8000
// between them, and the loop starts at 9000 - 2000 = 7000 so that it ends at the stop.
TEST_F(StrokeOpsTest, AnImportedTakeGetsDefaultLoopAndSecondStart) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = Import(media, 0.5f, 60, 0, 10000, 1000, 9000);
    ASSERT_NE(id, -1);
    EXPECT_EQ(project.Stroke_GetAddResult(), 0);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_loopLengthLong), 2000);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_loopStart), 7000);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_loopXFadeLengthLong), 300);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_loopDecay), 20);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_startSecondary), 2500);
    // Strength is the level in thousandths of a decibel: 20 * log10(0.5) is about -6.0206, and the
    // fraction of -6020.6 is cut off, not rounded.
    EXPECT_EQ(project.Stroke_Get(id)->Get(EParamStroke::m_strength).ToInt(), -6020);
}

// Start and stop both at 4000 leave no length to take a share of, so the loop length is held at
// one frame instead of 0.
TEST_F(StrokeOpsTest, AStrokeWithoutLengthGetsALoopOfOneFrame) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = Import(media, 1.0f, 60, 0, 10000, 4000, 4000);
    ASSERT_NE(id, -1);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_loopLengthLong), 1.0);
}

// The logarithm of 0 is minus infinity and that of -1 or NaN is NaN, and neither converts to an
// integer with a defined result. Such levels must end at the floor of -120000, which is -120 dB.
TEST_F(StrokeOpsTest, SilenceGivesTheLowestStrengthInsteadOfAnUndefinedOne) {
    const int32_t media = AddMedia("/samples/a.wav");
    for (float level : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const int32_t id = Import(media, level, 60, 0, 10000, 1000, 9000);
        ASSERT_NE(id, -1);
        EXPECT_EQ(project.Stroke_Get(id)->Get(EParamStroke::m_strength).ToInt(), -120000) << level;
    }
}

TEST_F(StrokeOpsTest, AddResults) {
    const int32_t media = AddMedia("/samples/a.wav");
    // A failed add returns -1 and leaves its reason in Stroke_GetAddResult: 2 for this refused
    // key, 4 for a media id the project does not hold, 3 further down for a fixed key whose zone
    // is full. A successful add sets it back to 0, so read the reason before the next add.
    EXPECT_EQ(Import(media, 1.0f, 12, 0, 100, 0, 100), -1);
    EXPECT_EQ(project.Stroke_GetAddResult(), 2);
    EXPECT_EQ(Import(media + 1, 1.0f, 60, 0, 100, 0, 100), -1);
    EXPECT_EQ(project.Stroke_GetAddResult(), 4);
    EXPECT_NE(Import(media, 1.0f, CInstrument::kHoldingKey, 0, 100, 0, 100), -1);
    EXPECT_EQ(project.Stroke_GetAddResult(), 0);
    // Without keep key the next key with room is taken, unless the key is fixed.
    for (int32_t i = 0; i < 16; ++i)
        AddTake(70, media, i);
    EXPECT_EQ(project.Stroke_AddFromAudioFile(media, 1.0f, 70, EStrokeType::kType0, 0, 100, 0, 100, false, -1,
                                              -1, false, CProject::kUp, true),
              -1);
    EXPECT_EQ(project.Stroke_GetAddResult(), 3);
    // The same call with the key not fixed: 70 is full with 16 takes, kUp looks higher, and 71 has
    // room.
    const int32_t moved = project.Stroke_AddFromAudioFile(media, 1.0f, 70, EStrokeType::kType0, 0, 100, 0,
                                                          100, false, -1, -1, false, CProject::kUp, false);
    EXPECT_EQ(project.Zone_GetFromStroke(moved)->Get(EParamZone::m_rootKey).ToInt(), 71);
}

// A zone holds at most 16 strokes, and the refused one still consumes an id. If last is 20, the
// failed add uses up 21 and the take on key 61 gets 22, so ids may have gaps.
TEST_F(StrokeOpsTest, ASeventeenthStrokeIsRefusedAndUsesUpItsId) {
    const int32_t media = AddMedia("/samples/a.wav");
    int32_t last = -1;
    for (int32_t i = 0; i < 16; ++i)
        last = AddTake(60, media, i);
    EXPECT_EQ(AddTake(60, media, 99), -1);
    EXPECT_EQ(Zone(60).Stroke_Cnt(), 16);
    EXPECT_EQ(AddTake(61, media), last + 2);
}

TEST_F(StrokeOpsTest, NewZonesEnableTheirFirstTakeAndLaterTakesArriveDisabled) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t first = AddTake(60, media);
    const int32_t second = AddTake(60, media, 10);
    EXPECT_TRUE(IsTakeEnabled(first));
    EXPECT_FALSE(IsTakeEnabled(second));
    EXPECT_TRUE(Zone(60).Get(EParamZone::m_isEnabled).ToBool());
    // The holding key is the exception: its take arrives disabled although it is the first one
    // there.
    const int32_t held = AddTake(CInstrument::kHoldingKey, media);
    EXPECT_FALSE(IsTakeEnabled(held));
}

// A zone must not fall silent while it still has takes: removing the enabled a hands over to b,
// while c stays off. When the last take goes, the zone goes with it, and removing the same id a
// second time returns false.
TEST_F(StrokeOpsTest, RemovingTakesKeepsOnePlaying) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t a = AddTake(60, media, 0);
    const int32_t b = AddTake(60, media, 10);
    const int32_t c = AddTake(60, media, 20);
    ASSERT_TRUE(IsTakeEnabled(a));
    ASSERT_TRUE(project.Stroke_Remove(a, CProject::kFocusNone));
    EXPECT_TRUE(IsTakeEnabled(b));
    EXPECT_FALSE(IsTakeEnabled(c));
    ASSERT_TRUE(project.Stroke_Remove(b, CProject::kFocusNone));
    ASSERT_TRUE(project.Stroke_Remove(c, CProject::kFocusNone));
    EXPECT_EQ(project.Zone_Cnt(), 0);
    EXPECT_FALSE(project.Stroke_Remove(c, CProject::kFocusNone));
}

// Key 62 is free and the zone holds no other stroke, so the zone gets the new root and the stroke
// keeps its id. Nothing is left behind at key 60.
TEST_F(StrokeOpsTest, MovingTheOnlyStrokeMovesItsZoneAndKeepsItsId) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = AddTake(60, media);
    AddTake(72, media);
    ASSERT_TRUE(project.Stroke_Move(id, 62, CProject::kFocusUpdate));
    EXPECT_EQ(project.Zone_GetFromStroke(id)->Get(EParamZone::m_rootKey).ToInt(), 62);
    EXPECT_EQ(project.Zone_GetFromRoot(60), nullptr);
}

// Key 72 already has a zone, so the stroke joins it under a new id and the old id finds nothing
// any more. kFocusUpdate puts the focus on the result, which is how a caller learns the new id.
TEST_F(StrokeOpsTest, MovingOntoAZoneGivesANewIdAndMakesItTheTakeThatPlays) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = AddTake(60, media);
    const int32_t other = AddTake(72, media);
    ASSERT_TRUE(project.Stroke_Move(id, 72, CProject::kFocusUpdate));
    EXPECT_EQ(project.Stroke_Get(id), nullptr);
    const int32_t moved = project.Focus_GetStrokeId();
    EXPECT_EQ(project.Zone_GetFromStroke(moved)->Get(EParamZone::m_rootKey).ToInt(), 72);
    // A later take added to a zone arrives disabled, but a moved one arrives enabled and switches
    // off the take that was playing.
    EXPECT_TRUE(IsTakeEnabled(moved));
    EXPECT_FALSE(IsTakeEnabled(other));
    EXPECT_FALSE(project.Stroke_Move(moved, 300, CProject::kFocusUpdate));
}

// One forced set and its outcome: param is set to value, and expected lists the positions to
// compare afterwards, including some that must stay put.
struct SForce {
    const char* name;
    EParamStroke param;
    double value;
    std::vector<std::pair<EParamStroke, double>> expected;
};

class StrokeForce : public StrokeOpsTest, public ::testing::WithParamInterface<SForce> {};

// An imported take: begin 0, end 10000, start 1000, second start 2500, loop
// 7000 to 9000 (not looping), stop 9000, cross-fade 300.
const SForce kForces[] = {
    {"StartStopsAtTheEnd", EParamStroke::m_start, 20000, {{EParamStroke::m_start, 10000}}},
    {"StartBelowTheSecondStartLeavesItAlone",
     EParamStroke::m_start,
     2000,
     {{EParamStroke::m_start, 2000},
      {EParamStroke::m_startSecondary, 2500},
      {EParamStroke::m_loopStart, 7000}}},
    {"LoopStartBeforeTheSecondStartPullsItBack",
     EParamStroke::m_loopStart,
     2000,
     {{EParamStroke::m_loopStart, 2000}, {EParamStroke::m_startSecondary, 2000}}},
    {"SecondStartPastTheLoopPushesTheLoopWhenNotLooping",
     EParamStroke::m_startSecondary,
     8000,
     {{EParamStroke::m_startSecondary, 8000}, {EParamStroke::m_loopStart, 8000}}},
    {"ShorterLoopShortensTheCrossFade",
     EParamStroke::m_loopLengthLong,
     200,
     {{EParamStroke::m_loopLengthLong, 200}, {EParamStroke::m_loopXFadeLengthLong, 200}}},
};

// A forced set moves the neighbours out of the way where a plain CStroke::Set would clamp the
// value against them. Loop start 2000 is kept although the second start is at 2500, which is
// pulled back to 2000. The end of the region still limits the value, so start 20000 becomes 10000.
TEST_P(StrokeForce, PushesTheDependentPositions) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = Import(media, 1.0f, 60, 0, 10000, 1000, 9000);
    project.Stroke_Set(*project.Stroke_Get(id), GetParam().param, SValue(GetParam().value),
                       EStrokeSet::kForce);
    for (const auto& [param, value] : GetParam().expected)
        EXPECT_DOUBLE_EQ(Number(id, param), value) << CStroke::S_GetName(param);
}

// GoogleTest builds the test name from this string and needs it unique and made of letters, digits
// or underscores, so a new row in kForces needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Positions, StrokeForce, ::testing::ValuesIn(kForces),
                         [](const auto& info) { return std::string(info.param.name); });

// Start 8000 passes both the second start at 2500 and the loop start at 7000. Both are checked
// against a lower bound, so the exact gap behind the start is left open here.
TEST_F(StrokeOpsTest, ForcedStartPushesSecondStartAndLoopAlong) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = Import(media, 1.0f, 60, 0, 10000, 1000, 9000);
    project.Stroke_Set(*project.Stroke_Get(id), EParamStroke::m_start, SValue(8000.0), EStrokeSet::kForce);
    EXPECT_DOUBLE_EQ(Number(id, EParamStroke::m_start), 8000);
    EXPECT_GE(Number(id, EParamStroke::m_startSecondary), 8000);
    EXPECT_GE(Number(id, EParamStroke::m_loopStart), 8000);
}

TEST_F(StrokeOpsTest, CopyingAStrokeAddsItWithANewIdAndFocusesIt) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t id = AddTake(60, media, 500);
    // The copy takes over the parameters, such as start 500, and the source stays where it is. An
    // unknown source id returns false.
    ASSERT_TRUE(project.Stroke_Copy(id, 64, CProject::kFocusUpdate));
    const int32_t copy = project.Focus_GetStrokeId();
    EXPECT_NE(copy, id);
    EXPECT_EQ(project.Zone_GetFromStroke(copy)->Get(EParamZone::m_rootKey).ToInt(), 64);
    EXPECT_DOUBLE_EQ(Number(copy, EParamStroke::m_start), 500);
    EXPECT_NE(project.Stroke_Get(id), nullptr);
    EXPECT_FALSE(project.Stroke_Copy(9999, 64, CProject::kFocusUpdate));
}

TEST_F(StrokeOpsTest, SelectionSettersReachEverySelectedStroke) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t a = AddTake(60, media, 0);
    const int32_t b = AddTake(60, media, 10);
    const int32_t other = AddTake(72, media, 0);
    project.Focus_Selection_Set(CFocus::kStrokes, {a, b});
    project.Stroke_FSet(EParamStroke::m_gain, SValue(2.0), EStrokeSet::kNormal);
    SValue gain;
    EXPECT_TRUE(project.Stroke_FGet(EParamStroke::m_gain, gain));
    EXPECT_DOUBLE_EQ(gain.GetNumber(), 2.0);
    EXPECT_DOUBLE_EQ(Number(other, EParamStroke::m_gain),
                     project.Stroke_Get(other)->GetDefault(EParamStroke::m_gain).GetNumber());
    project.Stroke_Set(*project.Stroke_Get(b), EParamStroke::m_gain, SValue(1.5), EStrokeSet::kNormal);
    // Stroke_FGet returns true when the selected strokes agree. With a at 2.0 and b at 1.5 it
    // returns false while gain still reads 2.0, so the result has to be tested before the value is
    // used.
    EXPECT_FALSE(project.Stroke_FGet(EParamStroke::m_gain, gain));
    EXPECT_DOUBLE_EQ(gain.GetNumber(), 2.0);
    project.Stroke_FSetDefault(EParamStroke::m_gain, EStrokeSet::kNormal);
    EXPECT_TRUE(project.Stroke_FGet(EParamStroke::m_gain, gain));
    EXPECT_EQ(gain, project.Stroke_Get(a)->GetDefault(EParamStroke::m_gain));
}

// Paths are compared with case, so A.wav and a.wav are two files, while adding the same path again
// is refused with -1.
TEST_F(StrokeOpsTest, MediaFiles) {
    const int32_t a = AddMedia("/samples/A.wav");
    EXPECT_EQ(AddMedia("/samples/A.wav"), -1);
    const int32_t b = AddMedia("/samples/a.wav");
    EXPECT_NE(b, -1);
    AddTake(60, a);
    AddTake(61, a);
    AddTake(72, b);
    project.Focus_Selection_AddAll();
    // Removing a file takes its strokes along, and with them the zones at 60 and 61 that are left
    // empty. The selection covered three zones and must shrink too, or it would go on naming zones
    // that are gone.
    ASSERT_TRUE(project.Media_Remove(a));
    EXPECT_EQ(project.Zone_Cnt(), 1);
    EXPECT_EQ(project.Media_Get(a), nullptr);
    EXPECT_FALSE(project.Focus_Selection_IsMulti(CFocus::kZones));
    wxArrayString dirs;
    EXPECT_EQ(project.Media_GetDirs(dirs), 1);
}

TEST_F(StrokeOpsTest, AScopedEditOnANewStrokeReportsItsChangesWithoutAnId) {
    CStroke stroke;
    {
        // The inner block closes the edit before Delivered is read, so the single message expected
        // covers the finished edit.
        CScopedStrokeEdit edit(project, stroke);
        edit.Set(EParamStroke::m_gain, SValue(2.0));
    }
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    CSync sync = syncs[0];
    // A stroke that belongs to no project has the id -1, so its change is looked up under that id.
    sync.Flt_Focus(EClass::kStroke, -1);
    EXPECT_TRUE(sync.IsEdit(EClass::kStroke));
    EXPECT_DOUBLE_EQ(stroke.Get(EParamStroke::m_gain).GetNumber(), 2.0);
}

} // namespace
