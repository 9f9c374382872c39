// The simple page's controls worked with the pointer on the test display: each press is one
// change set over every selected stroke.
#include "app/controls/ButtonToggle.h"
#include "app/controls/SpinCtrlCustom.h"
#include "tests/Src/Tab/Simple/Page/SyncFixture.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <random>

namespace SimplePage {
namespace {

class PagePointerTest : public PageSyncTest {
protected:
    // A gain is stored as a factor, 10^(dB/20): 0 dB becomes 1 and -6 dB about 0.501. All takes
    // are written under one access, whose block closes before the events are delivered. The list
    // may be shorter than the takes, and the rest then keep their gain.
    void SetGainsDb(const std::vector<double>& gains) {
        {
            Project::CScopedAccess access(Project());
            for (size_t take = 0; take < gains.size(); ++take) {
                Project().Stroke_Set(*Project().Stroke_Get(strokes[take]), EParamStroke::m_gain,
                                     Project::SValue(std::pow(10.0, gains[take] / 20.0)),
                                     Project::EStrokeSet::kNormal);
            }
        }
        Deliver();
    }
    // A new zone at the root key holding one focused take of the file, with an import warning.
    int32_t AddWarnedTake(const std::filesystem::path& file, int root) {
        const int32_t media = TestSupport::AddMedia(Project(), file.string()).GetId();
        Project::CStroke& stroke =
            TestSupport::AddStroke(Project(), TestSupport::AddZone(Project(), root, root, root), media);
        for (const auto& [param, value] : {std::pair{EParamStroke::m_end, 44100.0},
                                           {EParamStroke::m_stop, 40000.0},
                                           {EParamStroke::m_strokeWarnInfo, 1.0}}) {
            // Written without a change set, like the rest of the set-up, so the Touch() at the end
            // is what brings the new take and its warning to the page.
            stroke.SetDirect(param, Project::SValue(stroke.Get(param).GetType(), value));
        }
        // The id is taken before the document is sorted, so nothing afterwards depends on the
        // reference to the stroke.
        const int32_t id = stroke.GetId();
        Project().SortDocument();
        Project().Focus_SetStroke(id, Project::CProject::kNonExclusive);
        Project().Focus_Selection_Set(Project::CFocus::kStrokes, {id});
        Touch();
        return id;
    }
    // Looks the zone up from the stroke on every call, so the answer is right even if the stroke
    // has come to lie in another zone.
    int RootKeyOf(int32_t stroke) {
        return Project().Zone_GetFromStroke(stroke)->Get(Project::EParamZone::m_rootKey).ToInt();
    }
};

TEST_F(PagePointerTest, APressOnTheGainSpinMovesEverySelectedStrokeByTheStepInOneChangeSet) {
    struct SCase {
        CSpinCtrlCustom::EButton end;
        std::vector<double> before, after; // dB of the three takes, the first focused
    };
    // One press is a step of 0.5 dB, added to each take's own gain, so the distances between takes
    // survive. In the last row the limit applies per take: 9 stays, 8.8 would become 9.3 and stops
    // at 9, and 0 still rises to 0.5.
    for (const SCase& row : {
             SCase{CSpinCtrlCustom::kButtonRight, {0, -3, -6}, {0.5, -2.5, -5.5}},
             SCase{CSpinCtrlCustom::kButtonLeft, {0, -3, -6}, {-0.5, -3.5, -6.5}},
             // The spin stands at its limit, yet the others still move, and none passes 9 dB.
             SCase{CSpinCtrlCustom::kButtonRight, {9, 8.8, 0}, {9, 9, 0.5}},
         }) {
        SetGainsDb(row.before);
        auto* spin = Find<CSpinCtrlCustom>("ID_SPIN_SAMPLE_GAIN");
        ASSERT_EQ(GainsDb(), row.before);
        EXPECT_EQ(ChangeSetsOf([&] { Click(*spin->GetSegment(row.end)); }), 1)
            << testing::PrintToString(row.before);
        EXPECT_EQ(GainsDb(), row.after) << testing::PrintToString(row.before);
        // The spin shows the focused take, which is the first of the three.
        EXPECT_NEAR(spin->GetValue(), row.after[0], 1e-9);
    }
}

TEST_F(PagePointerTest, APressOnFadeInSwitchesItOnForEverySelectedStrokeInOneChangeSet) {
    auto* fadeIn = Find<CButtonToggle>("ID_TOGGLEBUTTON_FADEIN");
    EXPECT_EQ(ChangeSetsOf([&] { Click(*fadeIn); }), 1);
    EXPECT_EQ(Values(EParamStroke::m_fadeInEnable), (std::vector<double>{1, 1, 1}));
    // The press gives the strokes a length along with the switch, so the fade is audible at once:
    // 441 frames, or 10 ms at 44100 frames a second.
    EXPECT_EQ(Values(EParamStroke::m_fadeInLength), (std::vector<double>{441, 441, 441}));
    EXPECT_TRUE(fadeIn->GetValue());
    // Switched off again, the length stays.
    EXPECT_EQ(ChangeSetsOf([&] { Click(*fadeIn); }), 1);
    EXPECT_EQ(Values(EParamStroke::m_fadeInEnable), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Values(EParamStroke::m_fadeInLength), (std::vector<double>{441, 441, 441}));
    EXPECT_FALSE(fadeIn->GetValue());
}

TEST_F(PagePointerTest, TheReanalyseButtonOfAWarnedTakeMovesItToTheDetectedKeyOrSaysItFoundNone) {
    const std::filesystem::path tone = dir.Path() / "tone440.wav";
    WriteAudio(tone, 440.0);
    // A fixed seed gives the same noise on every run, so the outcome of the detection doesn't vary
    // between runs.
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> level(-0.5f, 0.5f);
    std::vector<float> noise(44100);
    // Random samples have no pitch to find, which makes this the file for the failing case.
    for (float& sample : noise) {
        sample = level(random);
    }
    const std::filesystem::path hiss = dir.Path() / "hiss.wav";
    TestSupport::WriteFileBytes(hiss, TestSupport::FloatWave(1, 44100, noise));

    struct SCase {
        std::filesystem::path file;
        int root, rootAfter;
        const char* caption;
        const char* message;
    };
    // 440 Hz is A4, key 69, so the tone's take starts at 40 to make the move visible. The noise
    // starts at 45 and has to stay there. Both rows run in one project: the second adds its take
    // beside the first and focuses it, which brings the button back after the first row hid it.
    for (const SCase& row : {
             SCase{tone, 40, 69, "Reanalyze Root Key", "Sample Root Key detected: A4"},
             SCase{hiss, 45, 45, "Reanalyze Root Key Failed",
                   "Unable to detected Root Key. Please adjust Sample range and try again."},
         }) {
        const int32_t id = AddWarnedTake(row.file, row.root);
        wxWindow* reanalyse = Find("ID_BUTTON_REANALYZE");
        ASSERT_TRUE(reanalyse->IsShown()) << row.caption;
        // Has to exist before the click: the message box is then recorded here, where a real one
        // would wait for somebody to close it.
        TestSupport::CScriptedDialogs boxes;
        Click(*reanalyse);
        Deliver();
        // Stops the test unless exactly one box came up, since the lines below read the first
        // entry.
        ASSERT_EQ(boxes.boxes.size(), 1u) << row.caption;
        EXPECT_EQ(boxes.boxes[0].caption, row.caption);
        EXPECT_EQ(boxes.boxes[0].message, row.message);
        // Masks the style, so other flags such as an icon don't matter.
        EXPECT_EQ(boxes.boxes[0].style & wxOK, wxOK);
        EXPECT_EQ(RootKeyOf(id), row.rootAfter) << row.caption;
        // A detected key settles the warning; none found leaves it standing.
        const bool moved = row.rootAfter != row.root;
        EXPECT_EQ(Project().Stroke_Get(id)->Get(EParamStroke::m_strokeWarnInfo).ToInt() != 0, !moved)
            << row.caption;
        // The button follows the warning: it goes when the key is found and remains for another
        // try when it is not.
        EXPECT_EQ(reanalyse->IsShown(), !moved) << row.caption;
    }
}

} // namespace
} // namespace SimplePage
