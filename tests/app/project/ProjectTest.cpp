/*
 * Checks how a project tells its views about changes and how it manages the document it holds. A
 * CScopedAccess opens a transaction, requests made inside it gather in one change set, and the end
 * of the outermost access posts that set to the event queue or, if kProcess was asked for,
 * delivers it at once. The fixture runs the queue by hand, so a test can look at the state before
 * and after delivery. The later tests build small documents with the shared helpers and cover
 * identifiers, copying, change flags, sorting and lookups.
 */
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <functional>
#include <memory>

using namespace Project;

namespace {

// Records what a project tells its views.
class CTestView : public IView {
public:
    void OnSynchronize(const CProject& project, const CSync& sync) override {
        // The set is copied, so tests can examine it after delivery, and it is recorded before the
        // hook runs, so a hook that acts on the project already finds it in the list.
        syncs.push_back(sync);
        if (onSync)
            onSync(sync);
    }
    void OnProjectOpen(const CProject&) override {
        ++opened;
        if (onOpen)
            onOpen();
    }
    void OnProjectClose(const CProject&) override { ++closed; }

    std::vector<CSync> syncs;
    int opened = 0;
    int closed = 0;
    // Optional hooks that let a test act from inside a notification; left empty, the view just
    // records.
    std::function<void(const CSync&)> onSync;
    std::function<void()> onOpen;
};

// Views are told through the toolkit's event queue: the tests run what the event loop would.
class ProjectSync : public ::testing::Test {
protected:
    void SetUp() override {
        // The event queue needs the toolkit's application object, so a failed start ends the test
        // here.
        ASSERT_TRUE(m_wx.IsOk());
        project.View_Attach(&view);
    }
    static void RunEventLoop() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

    // Declared first so that the toolkit is running before the project is built and shuts down
    // after the project is gone.
    wxInitializer m_wx;
    CProject project{"p"};
    CTestView view;
};

// Makes an item from an identifier alone. The fixture's project holds no zones, so requests are
// evidently accepted without looking the zone up.
CSyncItem ZoneEdit(int32_t id) {
    return CSyncItem(id, EParamZone::m_isEnabled);
}

TEST_F(ProjectSync, NestedTransactionsDeliverOneChangeSetFromTheEventLoop) {
    {
        CScopedAccess outer(project);
        project.Sync_Request(ZoneEdit(130));
        {
            CScopedAccess inner(project);
            project.Sync_Request(ZoneEdit(131));
        }
        // The end of the inner access does not close the transaction; that takes the end of the
        // outer one.
        EXPECT_TRUE(project.Sync_IsOpen());
    }
    EXPECT_FALSE(project.Sync_IsOpen());
    EXPECT_TRUE(view.syncs.empty()) << "posted, not yet handled";
    RunEventLoop();
    ASSERT_EQ(view.syncs.size(), 1u);
    ASSERT_EQ(view.syncs[0].GetItems().size(), 2u);
    EXPECT_EQ(view.syncs[0].GetItems()[1].GetId(), 131);
    // A second run shows that the set was taken from the queue and is not delivered twice.
    RunEventLoop();
    EXPECT_EQ(view.syncs.size(), 1u);
}

TEST_F(ProjectSync, AnInnerProcessRequestDeliversAtTheOuterEnd) {
    {
        CScopedAccess outer(project);
        {
            // The inner access asks for direct delivery, but the wish is kept until the outer
            // access ends. No event loop runs in this test, so the single set must have arrived
            // directly.
            CScopedAccess inner(project, ESyncEvent::kProcess);
            project.Sync_Request(ZoneEdit(130));
        }
        EXPECT_TRUE(view.syncs.empty());
    }
    EXPECT_EQ(view.syncs.size(), 1u) << "handled before the end returned";
}

TEST_F(ProjectSync, EmptyTransactionsAndLostRequestsDeliverNothing) {
    { CScopedAccess access(project, ESyncEvent::kProcess); }
    project.Sync_Request(ZoneEdit(130)); // outside a transaction: dropped
    // Run so that a set posted by mistake would show up.
    RunEventLoop();
    EXPECT_TRUE(view.syncs.empty());
}

TEST_F(ProjectSync, WholeDocumentLevelsAndPreparedSets) {
    // Outside a transaction this posts a set of its own. It holds no items, so IsEmpty speaks of
    // the items and not of the level.
    project.Sync_Graph();
    RunEventLoop();
    ASSERT_EQ(view.syncs.size(), 1u);
    EXPECT_TRUE(view.syncs[0].IsGraph());
    EXPECT_TRUE(view.syncs[0].IsEmpty());
    {
        CScopedAccess access(project);
        project.Sync_Request(ZoneEdit(130));
        project.Sync_All();
    }
    RunEventLoop();
    ASSERT_EQ(view.syncs.size(), 2u) << "inside a transaction it only raises the level";
    EXPECT_TRUE(view.syncs[1].IsAll());
    EXPECT_EQ(view.syncs[1].GetItems().size(), 1u);

    CSync prepared(ESync::kGraph);
    prepared.Add(ZoneEdit(140));
    prepared.Flt_Focus(EClass::kZone, 140);
    // Level and items are taken from the prepared set, but its zone filter of 140 arrives as
    // kIdIgnore.
    project.Sync(prepared);
    RunEventLoop();
    ASSERT_EQ(view.syncs.size(), 3u);
    EXPECT_TRUE(view.syncs[2].IsGraph());
    EXPECT_EQ(view.syncs[2].GetItems().size(), 1u);
    EXPECT_EQ(view.syncs[2].GetFilter().GetId(EClass::kZone), kIdIgnore) << "the filters stay behind";
}

TEST_F(ProjectSync, FocusChangesBecomeFocusItemsInOrder) {
    {
        CScopedAccess access(project, ESyncEvent::kProcess);
        CFocus::CChange change;
        // Marked in the order selection, zone, note, yet delivered as note, zone, selection: the
        // order of the items does not depend on the order of the marks.
        change.SetSelection();
        change.SetZone();
        change.SetNote();
        project.Sync_Request(change);
    }
    ASSERT_EQ(view.syncs.size(), 1u);
    const auto& items = view.syncs[0].GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].GetParam(), static_cast<int32_t>(EParamFocus::m_noteID));
    EXPECT_EQ(items[1].GetParam(), static_cast<int32_t>(EParamFocus::m_zoneID));
    EXPECT_EQ(items[2].GetParam(), static_cast<int32_t>(EParamFocus::m_selection));
    EXPECT_EQ(items[2].GetClass(), EClass::kFocus);
}

TEST_F(ProjectSync, AViewAttachedDuringDeliveryIsToldInTheSamePass) {
    CTestView late;
    view.onSync = [&](const CSync&) {
        // Attaches during the delivery loop, so the list of views grows while it is being walked.
        if (late.syncs.empty())
            project.View_Attach(&late);
    };
    project.Sync_All();
    RunEventLoop();
    EXPECT_EQ(view.syncs.size(), 1u);
    EXPECT_EQ(late.syncs.size(), 1u);
    // The late view is a local that ends before the fixture's project, so it has to be detached
    // here. The second call returns false because the view is no longer attached.
    EXPECT_TRUE(project.View_Detach(&late));
    EXPECT_FALSE(project.View_Detach(&late));
}

TEST_F(ProjectSync, OpeningTellsEveryViewThenRefreshesEverything) {
    // An edit a view makes while it learns of the opening joins the same transaction.
    view.onOpen = [&] {
        CScopedAccess access(project);
        project.Sync_Request(ZoneEdit(130));
    };
    // The views are told of the opening at once, while the full refresh waits for the event loop.
    // The edit from the hook nests in the same transaction, which gives one set with the
    // whole-document level and one item.
    project.Sync_OnOpen();
    EXPECT_EQ(view.opened, 1);
    EXPECT_TRUE(view.syncs.empty());
    RunEventLoop();
    ASSERT_EQ(view.syncs.size(), 1u);
    EXPECT_TRUE(view.syncs[0].IsAll());
    EXPECT_EQ(view.syncs[0].GetItems().size(), 1u);
    project.Sync_OnClose();
    EXPECT_EQ(view.closed, 1);
}

TEST_F(ProjectSync, ADestroyedProjectLeavesItsAccessesAndEventsHarmless) {
    auto doomed = std::make_unique<CProject>("doomed");
    CTestView doomedView;
    doomed->View_Attach(&doomedView);
    {
        // Leaves a change set waiting in the queue when the project is destroyed.
        CScopedAccess posted(*doomed);
        doomed->Sync_Request(ZoneEdit(130));
    }
    // A second transaction that is still open when its project goes away.
    auto access = std::make_unique<CScopedAccess>(*doomed);
    doomed.reset();
    access.reset(); // ends without touching the destroyed project
    RunEventLoop(); // the queued change set went with its project
    EXPECT_TRUE(doomedView.syncs.empty());
}

TEST(Project, ANewProjectHandsOutIdentifiersFromItsCounters) {
    // The settings supply the program name and version while the project is built: 436 becomes
    // 4.36 and 1616 the build suffix. They are destroyed right after, so the checks below also
    // show that the project keeps its own copy.
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    CProject project("Untitled");
    CSettings::Destroy();
    EXPECT_EQ(project.GetName(), "Untitled");
    EXPECT_EQ(project.GetCreatedByProdName(), "Vesk Sample Editor");
    EXPECT_EQ(project.GetCreatedByProdVer(), "v4.36_b1616");
    EXPECT_EQ(project.Zone_GetNextId(), 129);
    EXPECT_EQ(project.Stroke_GetNextId(), 1);
    EXPECT_EQ(project.Media_GetNextId(), 1);
    EXPECT_EQ(project.GetMaxStrength(), 0);
    // The minimum starts at the largest int32, far above the maximum of 0, so the range is
    // inverted until strengths are set.
    EXPECT_EQ(project.GetMinStrength(), 2147483647);
    EXPECT_EQ(project.Stroke_GetAddResult(), 1);
    EXPECT_EQ(project.Inst_Get().GetNoteCnt(), 92);

    // After reading, the counters follow the largest identifiers present.
    CProject read("read");
    auto zone = std::make_unique<CZone>(60);
    // Identifiers are assigned by hand, past the counters, as when reading a file. FindMaxIds then
    // moves each counter one beyond the largest it finds: 140 gives 141, 17 gives 18 and 6 gives
    // 7.
    zone->SetId(140);
    zone->Stroke_Add(CStroke(17));
    read.Zone_Append(std::move(zone));
    auto media = std::make_unique<CMediaFile>("/a.wav", 44100);
    media->SetId(6);
    read.Media_Append(std::move(media));
    read.FindMaxIds();
    EXPECT_EQ(read.Zone_GetNextId(), 141);
    EXPECT_EQ(read.Stroke_GetNextId(), 18);
    EXPECT_EQ(read.Media_GetNextId(), 7);
    CProject empty("empty");
    empty.FindMaxIds();
    // With no zone present the counter stays at its starting value instead of falling to 1.
    EXPECT_EQ(empty.Zone_GetNextId(), 129);
}

TEST(Project, ACopyKeepsTheDocumentButNoViewsOrChanges) {
    wxInitializer wx;
    CProject source("source");
    TestSupport::AddMedia(source, "/a.wav");
    CZone& zone = TestSupport::AddZone(source, 60, 55, 65);
    const CStroke& stroke = TestSupport::AddStroke(source, zone, 1);
    source.SetStrengthRange(-5, 9);
    source.Focus().SetStroke(stroke.GetId());
    CTestView view;
    source.View_Attach(&view);
    ASSERT_TRUE(source.Modify_HasChanged());

    std::unique_ptr<CProject> copy(source.Clone());
    EXPECT_EQ(copy->GetName(), "source");
    // The qualified call asks for the copy's own flag, leaving out the parts that the project's
    // Modify_HasChanged also looks at.
    EXPECT_FALSE(copy->CModifiable::Modify_HasChanged()) << "its own flag starts cleared";
    EXPECT_EQ(copy->CModifiable::Modify_GetTime(), 0);
    EXPECT_EQ(copy->GetMinStrength(), -5);
    EXPECT_EQ(copy->Zone_Cnt(), 1);
    // The same identifier leads to a different object, so the zones are duplicated and not shared.
    EXPECT_NE(copy->Zone_GetFromId(zone.GetId()), &zone);
    EXPECT_EQ(copy->Focus().GetId(), stroke.GetId());
    EXPECT_TRUE(copy->Focus().IsValid());
    EXPECT_EQ(copy->Zone_GetNextId(), source.Zone_GetNextId());
    copy->Sync_All();
    // If the copy had taken over the source's views, this run would deliver its set to them.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_TRUE(view.syncs.empty()) << "the copy has no views";
}

TEST(Project, ChangesOfAnyPartMakeTheProjectChanged) {
    CProject project("p");
    CMediaFile& media = TestSupport::AddMedia(project, "/a.wav");
    CZone& zone = TestSupport::AddZone(project, 60, 55, 65);
    CStroke& stroke = TestSupport::AddStroke(project, zone, 1);
    // Clearing the project also clears its parts, as the stroke and media checks show; otherwise
    // the next edit could not be told from the setup.
    project.Modify_SetChanged(false);
    EXPECT_FALSE(project.Modify_HasChanged());
    EXPECT_FALSE(stroke.Modify_HasChanged());
    EXPECT_FALSE(media.Modify_HasChanged());

    stroke.Set(EParamStroke::m_gain, SValue(0.5));
    EXPECT_TRUE(project.Modify_HasChanged());
    // The project reports the time of the part that changed, here a stroke two levels down.
    EXPECT_EQ(project.Modify_GetTime(), stroke.Modify_GetTime());
    project.Modify_SetChanged(false);
    media.Set(EParamMedia::m_isEnabled, SValue(false));
    EXPECT_TRUE(project.Modify_HasChanged());
    project.Modify_SetChanged(false);
    project.Inst_Get().GetNote(60)->Set(EParamNote::m_detune, SValue(3));
    EXPECT_TRUE(project.Modify_HasChanged());
}

TEST(Project, LookupsAndTheDocumentOrder) {
    CProject project("p");
    TestSupport::AddMedia(project, "/a.wav");
    CZone& low = TestSupport::AddZone(project, 48, 40, 54);
    CZone& high = TestSupport::AddZone(project, 72, 66, 96);
    CZone& off = TestSupport::AddZone(project, 60, 55, 65, false);
    // Added out of order: the next take starts earlier and is stronger, and it comes first once
    // sorted.
    TestSupport::AddStroke(project, low, 1, 500.0, 10);
    const CStroke& first = TestSupport::AddStroke(project, low, 1, 100.0, 90);
    // Refers to media file 2, while the project has just file 1. Adding the take works, but it
    // does not count as enabled.
    const CStroke& other = TestSupport::AddStroke(project, high, 2);

    project.SortDocument();
    std::vector<int32_t> roots;
    for (auto it = project.Zone_CBegin(); it != project.Zone_CEnd(); ++it)
        roots.push_back((*it)->Get(EParamZone::m_rootKey).ToInt());
    // Appended as 48, 72, 60 and sorted from the highest root key down.
    EXPECT_EQ(roots, (std::vector<int32_t>{72, 60, 48}));
    EXPECT_EQ(*low.Stroke_CBegin(), &first) << "the zones sort their takes";
    EXPECT_EQ((*project.Zone_CRBegin())->GetId(), low.GetId());

    EXPECT_EQ(project.Zone_GetFromId(off.GetId()), &off);
    EXPECT_EQ(project.Zone_GetFromRoot(72), &high);
    EXPECT_EQ(project.Zone_GetFromStroke(first.GetId()), &low);
    EXPECT_EQ(project.Zone_GetFromNote_Enabled(62), nullptr) << "its zone is disabled";
    // The top key belongs to the range, so 54 still finds the zone that spans 40 to 54.
    EXPECT_EQ(project.Zone_GetFromNote_Enabled(54), &low);
    EXPECT_EQ(project.Zone_EnabledCnt(), 2);
    EXPECT_EQ(project.Stroke_GetCnt(), 3);
    EXPECT_EQ(project.Stroke_Get(other.GetId()), &other);
    EXPECT_EQ(project.Stroke_Get(99), nullptr);
    EXPECT_TRUE(project.Stroke_IsEnabled(first.GetId()));
    EXPECT_FALSE(project.Stroke_IsEnabled(other.GetId())) << "its media file does not exist";
    EXPECT_EQ(project.Media_Get(1)->GetName(), "a.wav");
    EXPECT_EQ(project.Note_Get(60)->GetNoteNumber(), 60);
}

} // namespace
