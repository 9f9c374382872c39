#include "ManagerFixture.h"

#include "app/analysis/PitchEstimateCache.h"
#include "app/audio/StrokeCache.h"

using namespace TestSupport;

namespace {

class ChecksTest : public ManagerTest {
protected:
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
    const struct {
        const char* name;
        SPositions positions;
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
        dialogs.boxes.clear();
        const int32_t id = AddPositions(60, c.positions);
        Verify();
        EXPECT_EQ(Position(id, c.repaired), c.expected);
        if (!c.warning) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Document structure warning");
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString::Format("Found Bad Sample Pointers in Project [%s]", c.warning));
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    }
}

TEST_F(ChecksTest, AnUnrepairedStrokeIsReportedEvenWhenALaterOneWasRepaired) {
    AddPositions(62, {.begin = 1500});                        // reported, no rule applies
    const int32_t later = AddPositions(60, {.start2 = 1050}); // repaired; zones run from the highest root
    Verify();
    EXPECT_EQ(Position(later, EParamStroke::m_startSecondary), 15500);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message,
              "Found Bad Sample Pointers in Project [begin > start - root key 62  [tot:1]]");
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
        Project::CZone& top = AddZone(Project(), 108, 108, 127);
        Project::CZone& low = AddZone(Project(), 60, 0, 107);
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
    ASSERT_TRUE(Algorithm::CPitchEstimateCache::S_Get().Get(id, estimate.range, estimate));
    EXPECT_TRUE(Project().Stroke_Remove(id, Project::CProject::kFocusUpdate));
    EXPECT_FALSE(Algorithm::CPitchEstimateCache::S_Get().Get(id, estimate.range, estimate));
}

TEST_F(ChecksTest, UndoneProjectsReplaceTheCurrentOneAndTellTheViews) {
    SetInstrumentName("Before");
    const std::unique_ptr<Project::CProject> snapshot(Project().Clone());
    SetInstrumentName("After");
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    const int syncs = view.syncs;
    manager->SetProject(*snapshot);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(InstrumentName(), "Before");
    EXPECT_NE(&Project(), snapshot.get());
    EXPECT_GT(view.syncs, syncs);
    EXPECT_EQ(Project::IProjectOwner::S_GetProject(), &Project());
}

} // namespace
