/*
 * Checks which renderings a stroke cache keeps and how its renderer fills them ahead of use, a few
 * frames per tick. The fixture writes one sine file and adds strokes that cut from it. A test asks
 * the cache for a rendering per stroke, then drives the renderer by hand with Tick or Notify and
 * looks at the state list, the focus and the kept size. Edits take two steps: the project is
 * changed first, then a change set is passed to OnSynchronize, which is how the cache learns of
 * it.
 */
#include "RenderFixture.h"

#include "app/audio/StrokeCache.h"
#include "app/project/ProjectOwner.h"

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

constexpr int kTwoSecondFrames = 88200; // 2 s at 44.1 kHz

class StrokeCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        path = WriteWave("sine.wav", 1, 44100, TestSupport::Sine(kTwoSecondFrames, 1000.0, 44100.0));
    }

    // Adds a stroke over the whole file. The values in extra are set after the defaults, so they
    // win where both name the same parameter.
    int32_t AddSine(int32_t key, Params extra = {}) {
        const int32_t id = AddStroke(path, key,
                                     {{EParamStroke::m_begin, 0},
                                      {EParamStroke::m_start, 0},
                                      {EParamStroke::m_startSecondary, 100},
                                      {EParamStroke::m_end, kTwoSecondFrames},
                                      {EParamStroke::m_stop, kTwoSecondFrames - 1000}});
        Set(id, extra);
        return id;
    }

    // The id must belong to a stroke still in the project, since the lookup result is dereferenced
    // unchecked.
    const Project::CStroke& Stroke(int32_t id) const { return *project.Stroke_Get(id); }

    // Ticks until no rendering has work left.
    static void RenderAll(CStrokeRenderer& renderer) {
        // Ticks before it tests: a fresh renderer has no focus and so no work to report, and its
        // first tick merely picks a rendering. A plain while loop would stop before that.
        do
            renderer.Tick();
        while (renderer.GetRenderFocus().HasWork());
    }

    std::string path;
};

// Stands for the project manager: owns no project, only points at the test's one.
class CCurrentProject : public Project::IProjectOwner {
public:
    // Being registered lasts exactly as long as this object, so declaring one inside a test gives
    // that test a current project from that line to its end.
    explicit CCurrentProject(Project::CProject& project) : m_project(project) { S_Register(this); }
    ~CCurrentProject() override { S_Register(nullptr); }
    Project::CProject* GetProject() override { return &m_project; }
    void SetProject(const Project::CProject&) override {}

private:
    Project::CProject& m_project;
};

TEST_F(StrokeCacheTest, SharedRenderingsComeFromTheCurrentProject) {
    CStrokeCache cache;
    const int32_t a = AddSine(60);
    // With no owner registered there is no project to render from: the request yields null and
    // leaves no entry behind.
    EXPECT_EQ(cache.ShareAudioStroke(Stroke(a)), nullptr);
    EXPECT_EQ(cache.GetCount(), 0u);

    CCurrentProject current(project);
    const auto shared = cache.ShareAudioStroke(Stroke(a));
    ASSERT_NE(shared, nullptr);
    // All three ways of asking must lead to the same entry, whether the project is passed in or
    // found through the registered owner.
    EXPECT_EQ(cache.GetAudioStroke(Stroke(a)), shared);
    EXPECT_EQ(cache.FindOrAdd(project, Stroke(a)), shared);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(StrokeCacheTest, OneRenderingPerStroke) {
    CStrokeCache cache;
    EXPECT_EQ(CStrokeCache::S_Get(), &cache);
    const int32_t a = AddSine(60);
    const int32_t b = AddSine(62);
    const auto first = cache.FindOrAdd(project, Stroke(a));
    EXPECT_EQ(cache.FindOrAdd(project, Stroke(a)), first);
    // The free function is given no cache, yet has to return the entry of the one living here.
    EXPECT_EQ(GetStroke(project, Stroke(a)), first);
    const auto second = cache.FindOrAdd(project, Stroke(b));
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.GetCount(), 2u);
    // Entries are kept in the order they were added, so the first stroke's rendering stays in
    // front.
    EXPECT_EQ(*cache.Begin(), first);

    const auto clone = GetClonedStroke(project, Stroke(a), "user");
    // A clone is a separate object for one user and is not counted among the cache's entries.
    EXPECT_NE(clone, first);
    EXPECT_EQ(cache.GetCount(), 2u);
}

TEST_F(StrokeCacheTest, RemovalChangeSetDropsTheRenderingButNotItsUsers) {
    CStrokeCache cache;
    const int32_t a = AddSine(60);
    const int32_t b = AddSine(62);
    // This shared pointer plays the part of a user who still reads the rendering after the cache
    // has let it go.
    const auto held = cache.FindOrAdd(project, Stroke(a));
    cache.FindOrAdd(project, Stroke(b));
    Project::CSync removal;
    // Only the change set reports a removal; the stroke itself stays in the project, which is why
    // Stroke(a) can still be looked up at the end of the test.
    removal.Add(Project::CSyncItem(Project::EClass::kStroke, Project::EAction::kRemove, a));
    cache.OnSynchronize(project, removal);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ((*cache.Begin())->GetId(), static_cast<uint32_t>(b));
    // The renderer keeps a state per rendering, and it must lose the dropped one too, or it would
    // go on filling frames for an entry that is gone.
    EXPECT_EQ(cache.GetRenderer().GetStates().size(), 1u);
    int result = 1;
    Read(*held, 0, 100, &result);
    EXPECT_EQ(result, kReadOk);
    // Asking again builds a new rendering; the one still held outside is not taken back in.
    EXPECT_NE(cache.FindOrAdd(project, Stroke(a)), held);
}

TEST_F(StrokeCacheTest, PreRenderTargets) {
    CStrokeCache cache;
    const int32_t once = AddSine(60);
    const int32_t looping = AddSine(62, {{EParamStroke::m_loopEnabled, 1},
                                         {EParamStroke::m_loopStart, 44100},
                                         {EParamStroke::m_loopLengthLong, 4410}});
    const auto plain = cache.FindOrAdd(project, Stroke(once));
    const auto loop = cache.FindOrAdd(project, Stroke(looping));
    // Without a loop the target runs 1024 frames past the active length.
    EXPECT_EQ(CStrokeRenderer::SState::Make(plain).target, plain->GetLengthActive() + 1024);
    ASSERT_TRUE(loop->GetLoopEnable());
    // With a loop the target is capped at one chunk, however long the active part is.
    EXPECT_EQ(CStrokeRenderer::SState::Make(loop).target,
              std::min(loop->GetLengthActive(), CAStroke::kChunk));
}

TEST_F(StrokeCacheTest, TicksRenderTheFocusedRenderingThenMoveOn) {
    CStrokeCache cache;
    CStrokeRenderer& renderer = cache.GetRenderer();
    cache.FindOrAdd(project, Stroke(AddSine(60)));
    cache.FindOrAdd(project, Stroke(AddSine(62)));
    EXPECT_TRUE(renderer.IsRunning());
    EXPECT_EQ(renderer.GetRenderFocus().id, -1);

    renderer.Tick(); // no focus yet: only moves to the first rendering
    // A reference rather than a copy, so the checks below see the progress made by later ticks.
    const CStrokeRenderer::SState& first = renderer.GetStates()[0];
    EXPECT_EQ(first.rendered, 0);
    renderer.Tick();
    EXPECT_EQ(first.rendered, CStrokeRenderer::kFramesPerTick);
    EXPECT_EQ(first.position, CStrokeRenderer::kFramesPerTick);

    // Taken before the loop, so the final counts are compared with the target that was set at the
    // start.
    const int32_t target = first.target;
    while (renderer.GetRenderFocus().id == first.id)
        renderer.Tick();
    // The rendering stops exactly on its target: the last step is cut short if a full
    // kFramesPerTick would overshoot.
    EXPECT_EQ(first.rendered, target);
    EXPECT_EQ(first.position, target);
    EXPECT_EQ(renderer.GetRenderFocus().id, renderer.GetStates()[1].id);
    RenderAll(renderer);
    // Nothing left: the focus stays and a tick does nothing.
    renderer.Notify();
    EXPECT_EQ(renderer.GetRenderFocus().id, renderer.GetStates()[1].id);
    EXPECT_FALSE(renderer.GetRenderFocus().HasWork());
}

TEST_F(StrokeCacheTest, LoopEditRefocusesAndRendersAtOnce) {
    CStrokeCache cache;
    CStrokeRenderer& renderer = cache.GetRenderer();
    const int32_t a = AddSine(60, {{EParamStroke::m_loopEnabled, 1},
                                   {EParamStroke::m_loopStart, 44100},
                                   {EParamStroke::m_loopLengthLong, 4410}});
    const int32_t b = AddSine(62);
    cache.FindOrAdd(project, Stroke(a));
    cache.FindOrAdd(project, Stroke(b));
    RenderAll(renderer);
    // Finishing everything leaves the focus on the second rendering, so finding it on the first
    // one afterwards can be put down to the edit.
    ASSERT_EQ(renderer.GetRenderFocus().id, b);

    Set(a, {{EParamStroke::m_loopStart, 40000}});
    cache.OnSynchronize(project, Edited(a, {EParamStroke::m_loopStart}));
    EXPECT_EQ(renderer.GetRenderFocus().id, a);
    // The edited rendering starts over and gets its first step inside OnSynchronize, without
    // waiting for a tick.
    EXPECT_EQ(renderer.GetRenderFocus().rendered, CStrokeRenderer::kFramesPerTick);
    // The stroke that was not named in the change set keeps all its frames.
    EXPECT_EQ(renderer.GetStates()[1].rendered, renderer.GetStates()[1].target);
}

TEST_F(StrokeCacheTest, AChangeSetOfManyStrokesRestartsAllAndRendersOneTickAtOnce) {
    CStrokeCache cache;
    CStrokeRenderer& renderer = cache.GetRenderer();
    const int32_t a = AddSine(60);
    const int32_t b = AddSine(62);
    cache.FindOrAdd(project, Stroke(a));
    cache.FindOrAdd(project, Stroke(b));
    RenderAll(renderer);

    Set(a, {{EParamStroke::m_stop, 40000}});
    Set(b, {{EParamStroke::m_stop, 40000}});
    Project::CSync both = Edited(a, {EParamStroke::m_stop});
    // Both edits travel in one change set, so a single OnSynchronize call has to restart two
    // renderings.
    both.Add(Project::CSyncItem(b, EParamStroke::m_stop));
    cache.OnSynchronize(project, both);
    ASSERT_EQ(renderer.GetRenderFocus().id, b);
    // One step is rendered for the whole set, not one per stroke, which bounds the time spent in
    // the call.
    EXPECT_EQ(renderer.GetRenderFocus().rendered, CStrokeRenderer::kFramesPerTick);
    EXPECT_EQ(renderer.GetStates()[0].rendered, 0) << "restarted, rendered by later ticks";
    // The focus is on the second rendering, so the ticks have to come round to the first one again
    // to finish it.
    RenderAll(renderer);
    EXPECT_EQ(renderer.GetStates()[0].rendered, renderer.GetStates()[0].target);
}

TEST_F(StrokeCacheTest, DisabledRendererDoesNotTick) {
    CStrokeCache cache;
    CStrokeRenderer& renderer = cache.GetRenderer();
    const int32_t a = AddSine(60);
    cache.FindOrAdd(project, Stroke(a));
    cache.RenderEnable(false);
    EXPECT_FALSE(renderer.IsRunning());
    Set(a, {{EParamStroke::m_stop, 40000}});
    cache.OnSynchronize(project, Edited(a, {EParamStroke::m_stop}));
    // While disabled, an edit still moves the focus but renders no frames.
    EXPECT_EQ(renderer.GetRenderFocus().id, a);
    EXPECT_EQ(renderer.GetRenderFocus().rendered, 0);
    cache.RenderEnable(true);
    EXPECT_TRUE(renderer.IsRunning());
    // Notify is called directly, as no event loop runs here. The focus was already set by the
    // edit, so this first call renders at once instead of spending itself on choosing a rendering.
    renderer.Notify();
    EXPECT_EQ(renderer.GetRenderFocus().rendered, CStrokeRenderer::kFramesPerTick);
}

TEST_F(StrokeCacheTest, FinishedPreRenderTrimsToTheBudget) {
    // A budget of 1 is smaller than any finished rendering here, so even the sole entry has to go.
    CStrokeCache cache(1);
    CStrokeRenderer& renderer = cache.GetRenderer();
    const auto held = cache.FindOrAdd(project, Stroke(AddSine(60)));
    RenderAll(renderer);
    // The pointer held by the test keeps the dropped rendering alive, so its size can still be
    // asked for.
    EXPECT_GT(held->GetMemSize(), 1u);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(renderer.GetStates().empty());
    // With its state list empty the renderer falls back to having no focus.
    EXPECT_EQ(renderer.GetRenderFocus().id, -1);
}

// The cache keeps its size as renderings come, grow and go, without summing them all on
// every request; what it keeps is the sum of what it holds once each was counted again.
TEST_F(StrokeCacheTest, KeptSizeIsTheSumOfTheRenderingsItHolds) {
    CStrokeCache cache(400000);
    // Adds up the sizes afresh on each call, as an independent check on the running total.
    const auto sum = [&] {
        uint64_t total = 0;
        for (auto it = cache.Begin(); it != cache.End(); ++it)
            total += (*it)->GetMemSize();
        return total;
    };
    std::vector<int32_t> ids;
    for (int32_t key = 40; key < 46; ++key)
        ids.push_back(AddSine(key));
    for (int32_t id : ids) {
        cache.FindOrAdd(project, Stroke(id));
        EXPECT_EQ(cache.GetSize(), sum());
    }
    // Pre-rendering grows each rendering; every finished one is counted and the oldest dropped.
    RenderAll(cache.GetRenderer());
    EXPECT_EQ(cache.GetSize(), sum());
    EXPECT_LE(cache.GetSize(), cache.GetMaxSize());
    // Proves that entries really were dropped; if all six fitted the budget, the comparison above
    // would say nothing about trimming.
    EXPECT_LT(cache.GetCount(), ids.size());
    // A rendering read by its user grows, and is counted again when it is asked for.
    const auto last = cache.FindOrAdd(project, Stroke(ids.back()));
    Read(*last, 0, kTwoSecondFrames);
    EXPECT_EQ(cache.FindOrAdd(project, Stroke(ids.back())), last);
    EXPECT_EQ(cache.GetSize(), sum());
    // The entry goes although the test still holds a pointer to it, and its size must leave the
    // total at once.
    cache.Erase(last);
    EXPECT_EQ(cache.GetSize(), sum());
    cache.Trim();
    EXPECT_EQ(cache.GetSize(), sum());
    cache.Clear();
    EXPECT_EQ(cache.GetSize(), 0u);
}

} // namespace
