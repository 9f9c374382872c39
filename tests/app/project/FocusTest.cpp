#include "app/project/Focus.h"
#include "app/project/Project.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

using namespace Project;
using TestSupport::AddMedia;
using TestSupport::AddStroke;
using TestSupport::AddZone;
using Ids = std::vector<int32_t>;

namespace {

// Enabled zones at root keys 72, 60 and 48 (none plays key 54), two strokes
// each on media file 1, and an empty zone at 36.
struct SFocusProject {
    SFocusProject() {
        AddMedia(project, "/media/one.wav");
        AddMedia(project, "/media/two.wav");
        for (auto [root, btm, top] :
             {std::tuple{72, 66, 96}, std::tuple{60, 58, 62}, std::tuple{48, 40, 50}}) {
            CZone& zone = AddZone(project, root, btm, top);
            AddStroke(project, zone, 1, 0.0, 0, false);
            AddStroke(project, zone, 1, 100.0, 0, true);
        }
        AddZone(project, 36, 30, 38);
    }
    const CZone& Zone(int root) const { return *project.Zone_GetFromRoot(root); }
    const CStroke& Stroke(int root, int index) const {
        auto it = Zone(root).Stroke_CBegin();
        std::advance(it, index);
        return **it;
    }
    CFocus& focus() { return project.Focus(); }

    CProject project{"focus"};
};

} // namespace

TEST(Focus, ANewFocusHoldsNothingAndHandsOutPlaceholders) {
    SFocusProject p;
    CFocus& focus = p.focus();
    EXPECT_EQ(focus.GetZoneId(), -1);
    EXPECT_EQ(focus.GetId(), -1);
    EXPECT_EQ(focus.Get(EParamFocus::m_selection).ToInt(), -1);
    EXPECT_EQ(focus.GetZone(), &p.project.Placeholder_Zone());
    EXPECT_EQ(focus.GetStroke(), &p.project.Placeholder_Stroke());
    EXPECT_EQ(focus.GetNote(), &p.project.Placeholder_Note());
    EXPECT_EQ(focus.GetMedia(), &p.project.Placeholder_Media());
    EXPECT_FALSE(focus.IsValid());
    EXPECT_STREQ(CFocus::S_GetName(EParamFocus::m_mediaID), "m_mediaID");
}

TEST(Focus, MovingToAZoneFocusesItsFirstEnabledStroke) {
    SFocusProject p;
    CFocus& focus = p.focus();
    EXPECT_FALSE(focus.SetZone(p.Zone(36), -1).IsChange()) << "a zone without strokes changes nothing";
    EXPECT_EQ(focus.GetZoneId(), -1);

    const CFocus::CChange change = focus.SetZone(p.Zone(60).GetId());
    EXPECT_TRUE(change.IsZone() && change.IsStroke() && change.IsNote() && change.IsMedia() &&
                change.IsSelection());
    EXPECT_EQ(focus.GetZoneId(), p.Zone(60).GetId());
    EXPECT_EQ(focus.GetId(), p.Stroke(60, 1).GetId());
    EXPECT_EQ(focus.GetNoteId(), 60) << "the note becomes the root key";
    EXPECT_EQ(focus.GetMediaId(), 1);
    EXPECT_TRUE(focus.IsValid());
    EXPECT_EQ(focus.Get(EParamFocus::m_zoneID).ToInt(), p.Zone(60).GetId());
    EXPECT_EQ(focus.Get(CFocus::kZones), Ids{p.Zone(60).GetId()});
    EXPECT_EQ(focus.Get(CFocus::kStrokes), Ids{p.Stroke(60, 1).GetId()});
    EXPECT_FALSE(focus.SetZone(p.Zone(60).GetId()).IsChange()) << "ending where it started reports nothing";
    EXPECT_FALSE(focus.SetZone(999).IsChange());
    EXPECT_FALSE(focus.SetStroke(-1).IsChange());
    EXPECT_FALSE(focus.SetStroke(999).IsChange());
}

TEST(Focus, ANoteFocusesTheZoneThatPlaysItOrTheNearestRoot) {
    SFocusProject p;
    CFocus& focus = p.focus();
    focus.SetNote(54);
    EXPECT_EQ(focus.GetZoneId(), p.Zone(60).GetId()) << "60 and 48 are equally near; 60 comes first";
    EXPECT_EQ(focus.GetNoteId(), 54);
    focus.SetNote(90);
    EXPECT_EQ(focus.GetZoneId(), p.Zone(72).GetId());
    EXPECT_EQ(focus.GetNoteId(), 90);

    for (auto it = p.project.Zone_Begin(); it != p.project.Zone_End(); ++it)
        (*it)->Set(EParamZone::m_isEnabled, SValue(false));
    const int32_t counter = focus.Get(EParamFocus::m_selection).ToInt();
    const CFocus::CChange change = focus.SetNote(60);
    EXPECT_TRUE(change.IsZone() && change.IsStroke() && change.IsNote() && change.IsMedia());
    EXPECT_FALSE(change.IsSelection());
    EXPECT_EQ(focus.Get(EParamFocus::m_selection).ToInt(), counter);
    EXPECT_EQ(focus.GetZoneId(), -1);
    EXPECT_TRUE(focus.Get(CFocus::kZones).empty());
    EXPECT_TRUE(focus.Get(CFocus::kStrokes).empty());
}

TEST(Focus, SelectionsSurviveOnlyMovesInsideThem) {
    SFocusProject p;
    CFocus& focus = p.focus();
    focus.SetStroke(p.Stroke(72, 0).GetId());
    focus.Selection_Add(CFocus::kStrokes, p.Stroke(60, 0).GetId(), CFocus::kNoRecurse);
    EXPECT_EQ(focus.Get(CFocus::kZones), (Ids{p.Zone(72).GetId(), p.Zone(60).GetId()})) << "its zone joins";

    const CFocus::CChange inside = focus.SetStroke(p.Stroke(60, 0).GetId());
    EXPECT_FALSE(inside.IsSelection());
    EXPECT_EQ(focus.Get(CFocus::kStrokes).size(), 2u);

    const CFocus::CChange outside = focus.SetStroke(p.Stroke(48, 1).GetId());
    EXPECT_TRUE(outside.IsSelection());
    EXPECT_EQ(focus.Get(CFocus::kZones), Ids{p.Zone(48).GetId()});
    EXPECT_EQ(focus.Get(CFocus::kStrokes), Ids{p.Stroke(48, 1).GetId()});

    // The only selected stroke stays; the counter does not move.
    const int32_t counter = focus.Get(EParamFocus::m_selection).ToInt();
    EXPECT_FALSE(focus.Selection_Remove(CFocus::kStrokes, p.Stroke(48, 1).GetId()).IsSelection());
    EXPECT_EQ(focus.Get(CFocus::kStrokes), Ids{p.Stroke(48, 1).GetId()});
    EXPECT_EQ(focus.Get(EParamFocus::m_selection).ToInt(), counter);

    // Removing the last selected stroke of a zone deselects the zone.
    focus.Selection_Add(CFocus::kStrokes, p.Stroke(72, 1).GetId(), CFocus::kNoRecurse);
    EXPECT_EQ(focus.Get(CFocus::kZones), (Ids{p.Zone(48).GetId(), p.Zone(72).GetId()}));
    EXPECT_TRUE(focus.Selection_Remove(CFocus::kStrokes, p.Stroke(72, 1).GetId()).IsSelection());
    EXPECT_EQ(focus.Get(CFocus::kZones), Ids{p.Zone(48).GetId()});

    // A zone added with recursion brings its strokes; removing it takes them away.
    focus.Selection_Add(CFocus::kZones, p.Zone(60).GetId(), CFocus::kRecurse);
    EXPECT_EQ(focus.Get(CFocus::kStrokes).size(), 3u);
    focus.Selection_Remove(CFocus::kZones, p.Zone(60).GetId());
    EXPECT_EQ(focus.Get(CFocus::kStrokes), Ids{p.Stroke(48, 1).GetId()});
    EXPECT_TRUE(focus.Selection_IsMulti(CFocus::kZones) == false);

    // Clearing keeps the focused ones.
    focus.Selection_Clear();
    EXPECT_EQ(focus.Get(CFocus::kZones), Ids{p.Zone(48).GetId()});
    EXPECT_EQ(focus.Get(CFocus::kStrokes), Ids{p.Stroke(48, 1).GetId()});
    EXPECT_TRUE(focus.Selection_Clear_(CFocus::kStrokes));
    EXPECT_FALSE(focus.Selection_Clear_(CFocus::kStrokes));
}

TEST(Focus, RangeAdditionsReplaceThePreviousRange) {
    SFocusProject p;
    CFocus& focus = p.focus();
    focus.Selection_Set(CFocus::kZones, {129});
    focus.Selection_AddRange(CFocus::kZones, {130, 131, 132}, CFocus::kNoRecurse);
    focus.Selection_AddRange(CFocus::kZones, {130, 131}, CFocus::kNoRecurse);
    EXPECT_EQ(focus.Get(CFocus::kZones), (Ids{129, 130, 131}));
    EXPECT_EQ(focus.Selection_Get(CFocus::kZones).GetLastRange(), (Ids{130, 131}));
    focus.Selection_Add(CFocus::kZones, 140, CFocus::kNoRecurse);
    EXPECT_TRUE(focus.Selection_Get(CFocus::kZones).GetLastRange().empty());

    EXPECT_EQ(focus.Selection_GetPrev(CFocus::kZones, 130), 129);
    EXPECT_EQ(focus.Selection_GetPrev(CFocus::kZones, 129), 129);
    EXPECT_EQ(focus.Selection_GetPrev(CFocus::kZones, 77), 77);

    // With recursion a changed zone selection brings the strokes of every selected zone.
    focus.Selection_Clear_(CFocus::kZones);
    focus.Selection_AddRange(CFocus::kZones, {p.Zone(60).GetId()}, CFocus::kRecurse);
    EXPECT_EQ(focus.Get(CFocus::kStrokes).size(), 2u);

    const int32_t counter = focus.Get(EParamFocus::m_selection).ToInt();
    EXPECT_FALSE(focus.Selection_Set(CFocus::kStrokes, {}).IsSelection());
    EXPECT_TRUE(focus.Get(CFocus::kStrokes).empty());
    EXPECT_EQ(focus.Get(EParamFocus::m_selection).ToInt(), counter);
    focus.Selection_Set(CFocus::kStrokes, {p.Stroke(72, 0).GetId()});
    EXPECT_TRUE(focus.Selection_Contains(CFocus::kZones, p.Zone(72).GetId()));
}

TEST(Focus, TheZoneSelectionSortsByRootKey) {
    SFocusProject p;
    CFocus& focus = p.focus();
    focus.Selection_Set(CFocus::kZones, {p.Zone(60).GetId(), p.Zone(36).GetId(), p.Zone(72).GetId()});
    focus.Selection_Sort(true);
    EXPECT_EQ(focus.Get(CFocus::kZones), (Ids{p.Zone(36).GetId(), p.Zone(60).GetId(), p.Zone(72).GetId()}));
    focus.Selection_Sort(false);
    EXPECT_EQ(focus.Get(CFocus::kZones).front(), p.Zone(72).GetId());
}

TEST(Focus, MediaFocusPrefersEnabledStrokes) {
    SFocusProject p;
    CFocus& focus = p.focus();
    focus.SetMedia(1);
    EXPECT_EQ(focus.GetId(), p.Stroke(72, 1).GetId()) << "the first enabled stroke of the file";
    EXPECT_EQ(focus.GetMediaId(), 1);

    const CFocus::CChange change = focus.SetMedia(2);
    EXPECT_TRUE(change.IsMedia() && change.IsZone());
    EXPECT_TRUE(focus.IsMediaOnly());
    EXPECT_EQ(focus.GetStroke(), &p.project.Placeholder_Stroke());
    EXPECT_EQ(focus.GetMedia(), p.project.Media_Get(2));
    focus.SetFocusMediaOnly(7);
    EXPECT_FALSE(focus.IsMediaValid());
    EXPECT_EQ(focus.GetMedia(), nullptr) << "an id the project does not hold gives none";

    for (auto it = p.project.Zone_Begin(); it != p.project.Zone_End(); ++it)
        for (auto stroke = (*it)->Stroke_Begin(); stroke != (*it)->Stroke_End(); ++stroke)
            (*stroke)->Set(EParamStroke::m_isEnabled, SValue(false));
    focus.SetMedia(1);
    EXPECT_EQ(focus.GetId(), p.Stroke(72, 0).GetId()) << "without an enabled one, the first of the file";
}

TEST(Focus, ASnapshotCarriesTheFocusIntoAnotherProject) {
    SFocusProject p;
    p.focus().SetStroke(p.Stroke(60, 0).GetId());
    p.focus().Selection_Add(CFocus::kStrokes, p.Stroke(72, 1).GetId(), CFocus::kNoRecurse);
    SFocus snapshot;
    p.focus().GetFocus(&snapshot);

    SFocusProject other;
    const CFocus::CChange change = other.focus().SetFocus(snapshot);
    EXPECT_TRUE(change.IsStroke() && change.IsSelection());
    EXPECT_EQ(other.focus().Get(CFocus::kStrokes), p.focus().Get(CFocus::kStrokes));
    std::vector<int32_t> ids;
    other.focus().Diff(p.focus(), ids);
    EXPECT_TRUE(ids.empty());
    other.focus().SetNote(90);
    other.focus().Diff(p.focus(), ids);
    EXPECT_FALSE(ids.empty());
}
