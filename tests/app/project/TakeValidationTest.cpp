/*
 * Runs the algorithms that decide which take of a zone sounds and which key a zone sits on,
 * against small projects built through the shared fixture. The algorithms do their work when
 * constructed, so a bare temporary is a complete run and the tests then read the project back.
 * CNoteAssign is kept as a named object because its result and message are queried afterwards.
 */
#include "tests/app/project/OpsFixture.h"

#include "app/project/NoteAssign.h"
#include "app/project/ValidateTakes.h"

using namespace Project;
using Algorithm::CValidateTakes;

namespace {

class TakeValidationTest : public TestSupport::ProjectOpsTest {
protected:
    // A zone at 60 with four takes of one media file, the flags as given.
    std::vector<int32_t> ZoneWithTakes(std::vector<bool> enabled) {
        const int32_t media = AddMedia("/samples/takes.wav");
        // One take is made per flag, with starts 0, 100, 200 and so on.
        for (size_t i = 0; i < enabled.size(); ++i)
            AddTake(60, media, 100.0 * i);
        std::vector<int32_t> ids = StrokeIds(60);
        // Indexing a std::vector<bool> yields a proxy object, so the explicit bool gives SValue a
        // real boolean.
        for (size_t i = 0; i < ids.size(); ++i)
            project.Stroke_GetX(ids[i])->Set(EParamStroke::m_isEnabled, SValue(bool(enabled[i])));
        return ids;
    }
    // The flags come back in the order of the given ids, not in the order the zone holds its
    // strokes now.
    std::vector<bool> Flags(const std::vector<int32_t>& ids) {
        std::vector<bool> flags;
        for (int32_t id : ids)
            flags.push_back(IsTakeEnabled(id));
        return flags;
    }
};

// Of the enabled takes at positions 0 and 2, the earlier one survives.
TEST_F(TakeValidationTest, KeepsTheFirstEnabledTake) {
    const auto ids = ZoneWithTakes({true, false, true, false});
    CValidateTakes(project, CValidateTakes::EMode::kRemoveExtra);
    EXPECT_EQ(Flags(ids), (std::vector<bool>{true, false, false, false}));
}

// kRemoveExtra only switches takes off, so a zone with none enabled stays as it is. kEnableFirst,
// limited here to one zone by its id, switches on position 0.
TEST_F(TakeValidationTest, ASilentZoneStaysSilentUnlessTheFirstTakeIsAsked) {
    const auto ids = ZoneWithTakes({false, false, false});
    CValidateTakes(project, CValidateTakes::EMode::kRemoveExtra);
    EXPECT_EQ(Flags(ids), (std::vector<bool>{false, false, false}));
    CValidateTakes(project, Zone(60).GetId(), CValidateTakes::EMode::kEnableFirst);
    EXPECT_EQ(Flags(ids), (std::vector<bool>{true, false, false}));
}

// Passing a stroke id instead of a mode enables that stroke and disables the one that was on.
TEST_F(TakeValidationTest, TheStrokeFormChoosesTheTake) {
    const auto ids = ZoneWithTakes({true, false, false});
    CValidateTakes(project, Zone(60).GetId(), ids[2]);
    EXPECT_EQ(Flags(ids), (std::vector<bool>{false, false, true}));
}

// Sorting also validates the takes. The survivor is the first enabled take, position 1, not the
// first take of the zone.
TEST_F(TakeValidationTest, SortingTheDocumentLeavesOneTakePerZone) {
    const auto ids = ZoneWithTakes({false, true, true});
    project.SortDocument();
    EXPECT_EQ(Flags(ids), (std::vector<bool>{false, true, false}));
}

// Ordered by start, the takes at 100, 200 and 300 get roots 60, 60 + 2 = 62 and 62 + 2 = 64,
// whatever keys they had before. Root 62 is already in use, but by a take of the same file, so it
// does not block.
TEST_F(TakeValidationTest, NoteAssignmentSpreadsAFileByStartPoint) {
    const int32_t media = AddMedia("/samples/run.wav");
    AddTake(40, media, 300);
    AddTake(41, media, 100);
    AddTake(62, media, 200);
    Algorithm::CNoteAssign assign(project, media, 60, 2);
    EXPECT_TRUE(assign.Success());
    EXPECT_EQ(assign.GetMessage(), "Success");
    std::vector<std::pair<int32_t, double>> placed;
    // This iteration yields the zones from the lowest root up, which the expected list depends on.
    for (auto zone = project.Zone_CRBegin(); zone != project.Zone_CREnd(); ++zone)
        placed.emplace_back((*zone)->Get(EParamZone::m_rootKey).ToInt(),
                            (*(*zone)->Stroke_CBegin())->Get(EParamStroke::m_start).GetNumber());
    EXPECT_EQ(placed, (std::vector<std::pair<int32_t, double>>{{60, 100}, {62, 200}, {64, 300}}));
}

TEST_F(TakeValidationTest, NoteAssignmentFailuresMoveNothing) {
    const int32_t media = AddMedia("/samples/run.wav");
    AddTake(40, media, 100);
    AddTake(41, media, 200);
    AddTake(62, AddMedia("/samples/other.wav"));
    // Two takes spaced by 10 from 100 would need roots 100 and 110, which is refused.
    Algorithm::CNoteAssign tooHigh(project, media, 100, 10);
    EXPECT_FALSE(tooHigh.Success());
    EXPECT_EQ(tooHigh.GetMessage(), "Mapping will not fit, decrease interval or start note.");
    // The wanted roots are 60 and 62, and 62 (D4) holds a take of another file.
    Algorithm::CNoteAssign blocked(project, media, 60, 2);
    EXPECT_FALSE(blocked.Success());
    EXPECT_EQ(blocked.GetMessage(), "Zone D4 blocks reassign for this file.");
    EXPECT_NE(project.Zone_GetFromRoot(40), nullptr);
    EXPECT_NE(project.Zone_GetFromRoot(41), nullptr);
    // An interval of 0 fails with an empty message, so Success has to be asked; the text alone
    // does not tell.
    Algorithm::CNoteAssign none(project, media, 60, 0);
    EXPECT_FALSE(none.Success());
    EXPECT_EQ(none.GetMessage(), "");
}

// With an interval of 12 the roots group as 48, 50 and 55, 61, and the higher of each pair ends up
// enabled.
TEST_F(TakeValidationTest, ZoneIntervalEnablesTheHighestZoneOfEachWindow) {
    const int32_t media = AddMedia("/samples/run.wav");
    for (int32_t root : {48, 50, 55, 61})
        AddTake(root, media);
    Algorithm::CZoneInterval(project, 12);
    std::vector<int32_t> enabled;
    for (auto zone = project.Zone_CRBegin(); zone != project.Zone_CREnd(); ++zone)
        if ((*zone)->Get(EParamZone::m_isEnabled).ToBool())
            enabled.push_back((*zone)->Get(EParamZone::m_rootKey).ToInt());
    EXPECT_EQ(enabled, (std::vector<int32_t>{50, 61}));
}

// With -1 the zone reaches half way to its neighbour, (60 + 70) / 2 = 65. With 2 it stops two
// notes above its root, at 62. Without a higher neighbour it runs up to 108.
TEST_F(TakeValidationTest, TopNoteRule) {
    AddZone(60);
    AddZone(70);
    EXPECT_EQ(Algorithm::GetNoteExtend(Zone(60), &Zone(70), -1), 65);
    EXPECT_EQ(Algorithm::GetNoteExtend(Zone(60), &Zone(70), 2), 62);
    EXPECT_EQ(Algorithm::GetNoteExtend(Zone(70), nullptr, -1), 108);
}

} // namespace
