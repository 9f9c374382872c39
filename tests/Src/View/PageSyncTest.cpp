// The change set the shown pages receive, narrowed to the focus.
#include "Src/View/PageSync.h"

#include "app/project/Project.h"
#include "app/project/Settings.h"

#include <gtest/gtest.h>

namespace {

using Project::CSyncItem;
using Project::EParamFocus;
using Project::EParamStroke;
using Project::EParamZone;

// Each test starts with two zones rooted at 60 and 72, one stroke in each, and the focus on the
// first stroke. Index 0 of strokes and zones is therefore the focused side, and index 1 the side
// whose edits must be filtered out.
class PageSyncTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings are created before the project and destroyed after it, so they exist for
        // the project's whole life.
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        project = std::make_unique<Project::CProject>("p");
        for (int root : {60, 72}) {
            Project::CZone zone(root);
            project->Zone_Add(zone, Project::ENoteExtend::kShare);
            project->SortDocument();
            Project::CStroke stroke;
            // The media file goes in first because the stroke refers to it by the ID that
            // Media_Add returns.
            stroke.Set(EParamStroke::m_fileID, Project::SValue(project->Media_Add(Project::CMediaFile(
                                                   wxString::Format("/a/%d.wav", root), 44100))));
            strokes.push_back(project->Stroke_AddX(root, stroke, Project::CProject::kExclusive));
            // The root key itself serves as the zone's ID in the sync items, so zones[1] is 72.
            zones.push_back(root);
        }
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(project->Focus_SetStroke(strokes[0], Project::CProject::kExclusive));
        ASSERT_TRUE(project->Focus_IsValid_NoAssert());
    }
    void TearDown() override {
        project.reset();
        CSettings::Destroy();
    }
    Project::CSync Filter(std::initializer_list<CSyncItem> items) {
        Project::CSync sync;
        for (const CSyncItem& item : items)
            sync.Add(item);
        return FilterForPages(*project, sync);
    }

    std::unique_ptr<Project::CProject> project;
    std::vector<int32_t> strokes;
    std::vector<int32_t> zones;
};

TEST_F(PageSyncTest, AnotherFocusedPageInvalidatesEverything) {
    const Project::CSync sync = Filter({CSyncItem(Project::EParamSystem::tabFocus)});
    EXPECT_TRUE(sync[EParamStroke::m_start]);
    EXPECT_TRUE(sync[EParamZone::m_isEnabled]);
    EXPECT_TRUE(sync[EParamFocus::m_zoneID]);
}

TEST_F(PageSyncTest, EditsReachThePagesOnlyForTheFocusedStroke) {
    // The same parameter is sent for both strokes, so only the ID decides the result.
    EXPECT_TRUE(Filter({CSyncItem(strokes[0], EParamStroke::m_start)})[EParamStroke::m_start]);
    EXPECT_FALSE(Filter({CSyncItem(strokes[1], EParamStroke::m_start)})[EParamStroke::m_start]);
    EXPECT_FALSE(Filter({CSyncItem(zones[1], EParamZone::m_isEnabled)})[EParamZone::m_isEnabled]);
}

TEST_F(PageSyncTest, AMovedFocusInvalidatesItsClass) {
    const Project::CSync stroke = Filter({CSyncItem(EParamFocus::m_strokeID)});
    EXPECT_TRUE(stroke[EParamStroke::m_start]);
    // A new stroke focus leaves the zone parameters unmarked; the loop below checks the reverse
    // for zone and note.
    EXPECT_FALSE(stroke[EParamZone::m_isEnabled]);
    for (EParamFocus moved : {EParamFocus::m_zoneID, EParamFocus::m_noteID}) {
        const Project::CSync zone = Filter({CSyncItem(moved)});
        // The printed number tells which of the two focus parameters failed.
        EXPECT_TRUE(zone[EParamZone::m_isEnabled]) << static_cast<int>(moved);
        EXPECT_FALSE(zone[EParamStroke::m_start]) << static_cast<int>(moved);
    }
}

} // namespace
