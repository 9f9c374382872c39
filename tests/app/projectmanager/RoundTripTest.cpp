/*
 * Saves a project of three strokes, reopens it and requires the reopened project to match in
 * settings and in sound. The strokes are rendered before the save and again after the reopen,
 * keyed by stroke id, and the settings are compared item by item with a clone taken right after
 * the save. The clone is needed because closing replaces the open project, and it has to come
 * after the save so that it holds the state the file was written from.
 */
#include "ManagerFixture.h"

#include "app/audio/AStroke.h"

#include <algorithm>
#include <cstring>

using namespace TestSupport;

namespace {

class RoundTripTest : public ManagerTest {
protected:
    // Every stroke's rendering: the active part and a few repeats of its loop.
    std::map<int32_t, std::vector<float>> Renderings() {
        std::map<int32_t, std::vector<float>> renderings;
        for (auto zone = Project().Zone_CBegin(); zone != Project().Zone_CEnd(); ++zone)
            for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
                VAudio::CAStroke rendering(Project(), *stroke, "round trip");
                // The 20000 frames beyond the active part carry a looped stroke into its loop, so
                // a loop point changed by the file shows in the samples.
                const int32_t frames = rendering.GetLengthActive() + 20000;
                std::vector<float> samples(static_cast<size_t>(frames * rendering.GetChannelCount()));
                rendering.InitBufferRead(VAudio::kReadAll, 0);
                EXPECT_EQ(rendering.GetNextBuffer(frames, samples.data()), 0);
                rendering.EndBufferRead();
                // Two silent renderings would compare equal and prove nothing, hence the demand
                // for a peak above 0.1.
                EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.1f) << "silent rendering";
                renderings[(*stroke)->GetId()] = std::move(samples);
            }
        return renderings;
    }
};

TEST_F(RoundTripTest, ASavedProjectReopensUnchangedAndRendersTheSameAudio) {
    const std::string low = WriteAudio(dir.Path() / "audio/low.wav", 220.0);
    const std::string high = WriteAudio(dir.Path() / "audio/high.wav", 1234.5);
    Project::CProject& project = Project();
    const int32_t lowId = project.Media_Add(Project::CMediaFile(low));
    const int32_t highId = project.Media_Add(Project::CMediaFile(high));
    ASSERT_EQ(InstrumentName(), "low");
    // Positions such as 40000.25 lie between frames, so a file that kept whole frames only would
    // fail the comparison.
    const auto add = [&](int32_t media, int32_t key, bool loop) {
        return project.Stroke_AddFromAudioFile(media, 0.7f, key, Project::EStrokeType::kType0, 10, 44000, 300,
                                               40000.25, loop, 20000.25, 4410.25, true,
                                               Project::CProject::kUp, false);
    };
    ASSERT_GT(add(lowId, 48, true), 0);
    ASSERT_GT(add(highId, 72, false), 0);
    ASSERT_GT(add(lowId, 72, true), 0);
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        // The filter is switched on as well as tuned, so that its frequency can affect the
        // rendered audio.
        project.Zone_Set(**zone, EParamZone::m_eqHiCutEnable, SValue(true));
        project.Zone_Set(**zone, EParamZone::m_eqHiCutFreq,
                         SValue((*zone)->Get(EParamZone::m_eqHiCutFreq).GetType(), 3100.0));
    }
    project.Focus_Zone_SetFirst();
    // Events still queued at this point are handled before the first rendering, not between it and
    // the save.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    const auto before = Renderings();

    dialogs.files.push_back(Chosen(dir / "saved/Low.vsmpproj"));
    std::filesystem::create_directories(dir.Path() / "saved");
    ASSERT_EQ(manager->SaveProjectAs(dir.Path().string(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    const std::unique_ptr<Project::CProject> saved(Project().Clone());
    EXPECT_FALSE(Project().Modify_HasChanged());
    EXPECT_EQ(manager->SaveProjectIfChanged(dir.Path().string()), CProjectManager::kNothingSaved);

    // Starting a new project first means that what is compared below can only have come from the
    // file.
    EXPECT_EQ(manager->CloseProject(CProjectManager::kCloseAndNew), CProjectManager::kDone);
    ASSERT_EQ(manager->OpenProjectFile(dir / "saved/Low.vsmpproj"), CProjectManager::kDone);
    EXPECT_TRUE(dialogs.boxes.empty());

    const Project::CSync diff = saved->GetDiff(Project());
    // The focus and the selections are the editor's state, not part of the file.
    for (const Project::CSyncItem& item : diff.GetItems())
        if (item.GetClass() != Project::EClass::kFocus)
            ADD_FAILURE() << "differs: class " << static_cast<int>(item.GetClass()) << " id " << item.GetId()
                          << " parameter " << item.GetParam();
    EXPECT_EQ(Project().Stroke_GetCnt(), 3);
    const auto after = Renderings();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, samples] : before) {
        // Checked first, because at() throws for an id that did not survive the reopen.
        ASSERT_EQ(after.count(id), 1u) << id;
        // Bit for bit, not merely close.
        EXPECT_EQ(std::memcmp(after.at(id).data(), samples.data(), samples.size() * sizeof(float)), 0) << id;
        EXPECT_EQ(after.at(id).size(), samples.size()) << id;
    }
}

} // namespace
