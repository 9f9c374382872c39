/*
 * Runs the project manager's checks on documents built in memory and reads the outcome from
 * parameters, recorded dialogs and view counters. Most tests put zones and strokes into the
 * manager's current project, call one check and compare the state before and after. Table-driven
 * tests start from an empty project for each row, so nothing carries over from the row before.
 * Where view syncs are counted, pending events are processed before the baseline is taken and
 * again before the result is read. The remaining tests follow open and close announcements, the
 * stroke and pitch caches, and the replacement of the whole project.
 */
#include "ManagerFixture.h"

#include "app/analysis/PitchEstimateCache.h"
#include "app/audio/StrokeCache.h"

using namespace TestSupport;

namespace {

class ChecksTest : public ManagerTest {
protected:
    // The defaults form a consistent set: begin 0, start 1000, start2 2500, a loop from 30000 to
    // 32000, stop 39000, end 40000. A case therefore names only the fields it breaks, and a
    // changed default shifts the expected numbers in the tables below.
    struct SPositions {
        double begin = 0, start = 1000, start2 = 2500, loopStart = 30000, loopLength = 2000, stop = 39000,
               end = 40000;
        bool loop = true;
    };

    // A stroke at the root key with its positions set as given, no rule applied.
    int32_t AddPositions(int32_t root, const SPositions& p) {
        Project::CMediaFile& media = AddMedia(Project(), "/nowhere/a.wav");
        Project::CStroke& stroke = AddStroke(Project(), AddZone(Project(), root, root, root), media.GetId());
        const std::pair<EParamStroke, double> values[] = {
            {EParamStroke::m_begin, p.begin},
            {EParamStroke::m_start, p.start},
            {EParamStroke::m_startSecondary, p.start2},
            {EParamStroke::m_loopStart, p.loopStart},
            {EParamStroke::m_loopLengthLong, p.loopLength},
            {EParamStroke::m_stop, p.stop},
            {EParamStroke::m_end, p.end},
            {EParamStroke::m_loopEnabled, p.loop ? 1.0 : 0.0},
        };
        // The type comes from the parameter's present value, so one table of doubles can fill
        // parameters of different types, the loop switch included.
        for (const auto& [param, value] : values)
            stroke.SetDirect(param, SValue(stroke.Get(param).GetType(), value));
        return stroke.GetId();
    }

    double Position(int32_t strokeId, EParamStroke p) {
        return Project().Stroke_Get(strokeId)->Get(p).GetNumber();
    }

    void Verify() { manager->VerifySamplePointers({host, 93, 94}); }
};

TEST_F(ChecksTest, BadPositionsAreRepairedWhereARuleApplies) {
    // The repaired values follow from the defaults: 15500 is halfway between start 1000 and
    // loopStart 30000, and 32000 is loopStart 30000 plus length 2000. In the "loop past end" row
    // the loop ends at 39000 + 2000 = 41000, beyond both stop 39500 and end 40000, and that single
    // stroke gives a total of 2.
    const struct {
        const char* name;
        SPositions positions;
        // The parameter read back after the check. In rows with a warning it is expected to keep
        // the value it was given, such as begin at 1500.
        EParamStroke repaired;
        double expected;
        const char* warning; // null: repaired without a warning
    } cases[] = {
        {"start2 too close", {.start = 1000, .start2 = 1050}, EParamStroke::m_startSecondary, 15500, nullptr},
        {"start2 after loop", {.start2 = 31000}, EParamStroke::m_startSecondary, 15500, nullptr},
        {"loop past stop", {.stop = 31000}, EParamStroke::m_stop, 32000, nullptr},
        {"begin after start",
         {.begin = 1500},
         EParamStroke::m_begin,
         1500,
         "begin > start - root key 60  [tot:1]"},
        {"loop past end",
         {.loopStart = 39000, .stop = 39500},
         EParamStroke::m_stop,
         39500,
         "loopBegin + len > end - root key 60  [tot:2]"},
        {"stop past end",
         {.stop = 41000, .loop = false},
         EParamStroke::m_stop,
         41000,
         "stop > end - root key 60  [tot:1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        // Cleared after the project is created, so a box found below was raised for this row's
        // stroke.
        dialogs.boxes.clear();
        const int32_t id = AddPositions(60, c.positions);
        Verify();
        EXPECT_EQ(Position(id, c.repaired), c.expected);
        if (!c.warning) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        // An ASSERT, because boxes[0] is read next and must exist; a failure ends the test and
        // skips the remaining rows.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Document structure warning");
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString::Format("Found Bad Sample Pointers in Project [%s]", c.warning));
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    }
}

TEST_F(ChecksTest, TheLastFailingStrokeDecidesTheWarning) {
    // Zones are walked from the highest root key down.
    const struct {
        const char* name;
        SPositions high, low;
        const char* warning; // null: no warning
    } cases[] = {
        {"unrepaired, then repaired", {.begin = 1500}, {.start2 = 1050}, nullptr},
        {"repaired, then unrepaired",
         {.start2 = 1050},
         {.begin = 1500},
         "begin > start - root key 60  [tot:2]"},
        {"both unrepaired",
         {.begin = 1500},
         {.stop = 41000, .loop = false},
         "stop > end - root key 60  [tot:2]"},
        {"both repaired", {.stop = 31000}, {.start2 = 31000}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        dialogs.boxes.clear();
        // Different root keys give the strokes separate zones and a fixed order, 62 before 60, and
        // let the message show which stroke it describes.
        AddPositions(62, c.high);
        AddPositions(60, c.low);
        Verify();
        if (!c.warning) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString::Format("Found Bad Sample Pointers in Project [%s]", c.warning));
    }
}

TEST_F(ChecksTest, VelocityLevelsKeepOneEnabledTakePerZone) {
    // Three layers of one key cut from one file, added out of the zone's order (by start), and
    // a key with no enabled layer; then every layer of the first key is switched on behind the
    // project's back, as a hand-edited project may hold them.
    Project::CMediaFile& media = AddMedia(Project(), "/nowhere/layers.wav");
    Project::CZone& layered = AddZone(Project(), 60, 60, 60);
    std::vector<int32_t> layers;
    // The first element fixes the pair type as double and int; the braced ones after it are
    // converted to that type.
    for (const auto& [start, strength] : {std::pair{3000.0, 30000}, {1000.0, 10000}, {2000.0, 20000}})
        layers.push_back(AddStroke(Project(), layered, media.GetId(), start, strength).GetId());
    Project::CZone& silent = AddZone(Project(), 48, 48, 48);
    const int32_t off = AddStroke(Project(), silent, media.GetId(), 0.0, 0, false).GetId();
    // Sorting comes before the layers are switched on, so the zone's order by start is settled
    // when the check picks the first take.
    Project().SortDocument();
    for (const int32_t id : layers)
        Project().Stroke_GetX(id)->SetDirect(EParamStroke::m_isEnabled, SValue(true));
    // Delivers the notifications caused by the setup, so the count taken next contains none of
    // them.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    const int syncs = view.syncs;

    manager->VerifyVelocityLevels({host, 89, 93});
    wxAppConsole::GetInstance()->ProcessPendingEvents();

    const auto enabled = [&](int32_t id) {
        return Project().Stroke_Get(id)->Get(EParamStroke::m_isEnabled).ToBool();
    };
    // The first take in the zone's order (the earliest start) stays.
    EXPECT_EQ((std::vector<bool>{enabled(layers[0]), enabled(layers[1]), enabled(layers[2])}),
              (std::vector<bool>{false, true, false}));
    // A zone without an enabled take is left as it is; the check does not switch one on.
    EXPECT_FALSE(enabled(off));
    // Two layers were switched off, yet the view is told once.
    EXPECT_EQ(view.syncs, syncs + 1);
    // The last progress reported is the second number handed to the check.
    EXPECT_EQ(host.progress.back(), 93);
}

TEST_F(ChecksTest, OpenAndCloseAreAnnouncedOnceEach) {
    enum ECall { kPreOpen, kSyncClose, kSyncOpen };
    // The state starts as open, since each row begins with a newly created project. In the last
    // row the pre-open closes it (one close), the first sync-open announces it (one open) and the
    // second finds it open already and adds nothing.
    const struct {
        const char* name;
        std::vector<ECall> calls;
        int opens, closes;
    } cases[] = {
        {"pre-open closes the open project", {kPreOpen}, 0, 1},
        {"a second pre-open says nothing", {kPreOpen, kPreOpen}, 0, 1},
        {"pre-open and close share the state", {kSyncClose, kPreOpen}, 0, 1},
        {"an open project is not opened again", {kSyncOpen}, 0, 0},
        {"closed, then opened again", {kPreOpen, kSyncOpen, kSyncOpen}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        // Creating the project may itself notify the view, so the counters are reset afterwards.
        // Assigning to the object keeps its address, which the manager was given in SetUp.
        view = CCountingView();
        for (const ECall call : c.calls) {
            if (call == kPreOpen)
                manager->Project_PreOpen();
            else if (call == kSyncClose)
                manager->Project_SyncClose();
            else
                manager->Project_SyncOpen();
        }
        EXPECT_EQ(view.opens, c.opens);
        EXPECT_EQ(view.closes, c.closes);
    }
}

TEST_F(ChecksTest, TopZonesOfSomeFileNamesGetTheHighCut) {
    const struct {
        const char* name;
        bool applies;
    } cases[] = {
        {"/p/Strings 2x.vsmpproj", true},
        {"/p/Strings 2.vsmpproj", false},
        {"abcdefghij", true}, // ten characters without any 2
        {"/p/Strings.vsmpproj", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        // The reference is used again after another zone is added and the document sorted, so the
        // test relies on zones staying at their address.
        Project::CZone& top = AddZone(Project(), 108, 108, 127);
        Project::CZone& low = AddZone(Project(), 60, 0, 107);
        // Starting at 5000 tells a zone the check skipped from one it set to 10000.
        top.Set(EParamZone::m_eqHiCutFreq, SValue(top.Get(EParamZone::m_eqHiCutFreq).GetType(), 5000.0));
        Project().SortDocument();
        Project().SetName(c.name);
        manager->VerifyHighZoneEQ();
        EXPECT_EQ(top.Get(EParamZone::m_eqHiCutEnable).ToBool(), c.applies);
        EXPECT_EQ(top.Get(EParamZone::m_eqHiCutFreq).GetNumber(), c.applies ? 10000.0 : 5000.0);
        EXPECT_FALSE(low.Get(EParamZone::m_eqHiCutEnable).ToBool());
    }
}

TEST_F(ChecksTest, NewStrokesAreRenderedAndRemovedOnesForgetTheirPitch) {
    // The cache is never handed to the project, yet the new stroke is expected in it, so it has to
    // exist before the stroke is added.
    VAudio::CStrokeCache cache;
    const std::string path = WriteAudio(dir.Path() / "a.wav");
    const int32_t media = Project().Media_Add(Project::CMediaFile(path));
    const int32_t id =
        Project().Stroke_AddFromAudioFile(media, 1.0f, 60, Project::EStrokeType::kType0, 0, 44100, 0, 40000,
                                          false, -1, -1, true, Project::CProject::kUp, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ((*cache.Begin())->GetId(), static_cast<uint32_t>(id));

    Algorithm::SPitchEstimate estimate;
    estimate.pitch = 440.0;
    estimate.range = VAudio::SFrmRange{0, 100};
    Algorithm::CPitchEstimateCache::S_Get().Add(id, estimate);
    // Proves that the entry can be found under this id and range; without it, the failed lookup
    // after the removal would prove nothing.
    ASSERT_TRUE(Algorithm::CPitchEstimateCache::S_Get().Get(id, estimate.range, estimate));
    EXPECT_TRUE(Project().Stroke_Remove(id, Project::CProject::kFocusUpdate));
    EXPECT_FALSE(Algorithm::CPitchEstimateCache::S_Get().Get(id, estimate.range, estimate));
}

TEST_F(ChecksTest, UndoneProjectsReplaceTheCurrentOneAndTellTheViews) {
    SetInstrumentName("Before");
    // The copy is taken between the two renames, so it holds "Before" while the current project
    // moves on to "After".
    const std::unique_ptr<Project::CProject> snapshot(Project().Clone());
    SetInstrumentName("After");
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    const int syncs = view.syncs;
    manager->SetProject(*snapshot);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(InstrumentName(), "Before");
    // The snapshot itself does not become the current project; it stays owned by this test's
    // unique_ptr.
    EXPECT_NE(&Project(), snapshot.get());
    EXPECT_GT(view.syncs, syncs);
    // The global access point has to follow the replacement too, or its callers would go on using
    // the former project.
    EXPECT_EQ(Project::IProjectOwner::S_GetProject(), &Project());
}

} // namespace
