/*
 * Checks what the wave pages have in common: their graphs, the label with the focused stroke's
 * file, the second graph's span and the axis managers. A page built from a test layout is placed
 * in the fixture's frame and attached to the project through a relay. A change of focus is queued
 * by the project and reaches the page's label and rendering only when Deliver runs.
 */
#include "Src/Tab/WaveViewBase.h"
#include "Src/Panel/Graph/PnlGraphAxisManager.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/LayoutLoading.h"
#include "tests/Src/Tab/TabFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/sizer.h>

#include <chrono>

namespace {

using Project::EParamStroke;
using TestSupport::AddMedia;
using TestSupport::AddStroke;
using TestSupport::AddZone;

// A loop-page-like page of two graphs whose layout holds only the first.
class CTestWavePage : public CWaveViewBase {
public:
    // Announces two graphs although the layout has one, so the base has to supply the other.
    CTestWavePage() : CWaveViewBase(Project::ETabId::kLoop, "Sample Loop/Stop", 2) {}

    // The order matters: the page's window comes first, then the layout fills it, and
    // CreateControls works on the children loaded. If the layout can't be loaded, the assertion
    // returns before CreateControls.
    void Build(wxWindow* parent) {
        CreateFromXML(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        ASSERT_TRUE(wxXmlResource::Get()->LoadPanel(this, parent, "ID_TEST_WAVE_PAGE"));
        CreateControls();
    }
    // Only the first graph asks for zoom widgets, on both axes.
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override {
        SGraphConfig config;
        config.m_xZoomWidgets = graph == kGraph1;
        config.m_yZoomWidgets = graph == kGraph1;
        return config;
    }
};

class WaveViewBaseTest : public TestSupport::TabTest {
protected:
    void SetUp() override {
        TabTest::SetUp();
        // The layouts have to be loaded before Build, which looks its panel up by name.
        TestSupport::LoadLayouts();
        page = new CTestWavePage;
        page->Build(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        relay = std::make_unique<TestSupport::CPageRelay>(*page);
        Project().View_Attach(relay.get());
        page->Tab_SetShown(true);
        // The project was open before the relay was attached, so the page is told of it by hand.
        page->OnProjectOpen(Project());
    }
    void TearDown() override {
        // The relay refers to the page, which goes down with the frame in the base's TearDown;
        // detaching first keeps the project from calling into it.
        Project().View_Detach(relay.get());
        TabTest::TearDown();
    }

    wxString Label() const { return page->GetCurrentFileLabel()->GetLabel(); }

    CTestWavePage* page = nullptr;
    std::unique_ptr<TestSupport::CPageRelay> relay;
};

TEST_F(WaveViewBaseTest, AGraphTheLayoutLacksExistsHidden) {
    CPnlWaveGraph* second = page->GetGraph(CWaveViewBase::kGraph2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsShown());
    // The supplied graph hangs directly on the page, so it is deleted with it.
    EXPECT_EQ(second->GetParent(), page);
    EXPECT_TRUE(page->GetGraph(CWaveViewBase::kGraph1)->IsShown());
    EXPECT_EQ(page->GetGraph(CWaveViewBase::kGraph1)->GetParent()->GetId(), page->GetId());
}

TEST_F(WaveViewBaseTest, TheLabelNamesTheFocusedStrokesFileUntilNoStrokeIsLeft) {
    std::filesystem::create_directories(dir.Path() / "Brass");
    const int32_t brass = AddMedia(Project(), WriteAudio(dir.Path() / "Brass" / "D4.wav", 220.0)).GetId();
    // A second zone with a stroke of another file, so that moving the focus has to change the
    // label.
    const int32_t other = AddStroke(Project(), AddZone(Project(), 62, 61, 64), brass).GetId();
    Project().SortDocument();

    // The fixture already focuses the first stroke; choosing the second makes a real change for
    // the page to receive.
    Project().Focus_SetStroke(strokes[1], Project::CProject::kNonExclusive);
    Deliver();
    EXPECT_EQ(Label(), "Strings/C4.wav");
    ASSERT_TRUE(page->GetStroke());
    page->GetGraph(CWaveViewBase::kGraph1)->PlotCurve(page->GetStroke());
    // Keeps events running for 300 ms so that the curve is drawn before the screenshot.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    TestSupport::RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
    TestSupport::SaveScreenshot(*frame, "wave_view_base");

    Project().Focus_SetStroke(other, Project::CProject::kNonExclusive);
    Deliver();
    EXPECT_EQ(Label(), "Brass/D4.wav");
    Project().Focus_SetStroke(strokes[2], Project::CProject::kNonExclusive);
    Deliver();
    EXPECT_EQ(Label(), "Strings/C4.wav");

    // While strokes remain, the focus can move on to one of them. After the last removal it is
    // invalid, and the page must drop both the file name and its rendering.
    for (int32_t id : {strokes[0], strokes[1], strokes[2], other}) {
        Project().Stroke_Remove(id, Project::CProject::kFocusUpdate);
        Deliver();
    }
    EXPECT_FALSE(Project().Focus_IsValid());
    EXPECT_EQ(Label(), "No Audio File Opened");
    EXPECT_FALSE(page->GetStroke());
}

TEST_F(WaveViewBaseTest, TheSecondGraphTakesTheSmallestSpanLongerThanTheFrames) {
    const int before = page->GetGraph(CWaveViewBase::kGraph2)->GetXSpanSelector();
    page->SetGraphMinSpan(100); // no rendering yet: nothing to measure by
    EXPECT_EQ(page->GetGraph(CWaveViewBase::kGraph2)->GetXSpanSelector(), before);
    // The focus change gives the page a rendering, whose sample rate turns frames into time.
    Project().Focus_SetStroke(strokes[1], Project::CProject::kNonExclusive);
    Deliver();
    ASSERT_TRUE(page->GetStroke());
    const double rate = page->GetStroke()->GetSampleRate();
    // As many frames as the rate last exactly one second, and the span must be longer, so 2 s is
    // chosen. Below, 15 ms of frames get the 20 ms span.
    page->SetGraphMinSpan(static_cast<int>(rate));
    EXPECT_EQ(page->GetGraph(CWaveViewBase::kGraph2)->GetXSpanSelector(), kSpanX2s);
    page->SetGraphMinSpan(static_cast<int>(rate * 0.015));
    EXPECT_EQ(page->GetGraph(CWaveViewBase::kGraph2)->GetXSpanSelector(), kSpanX20ms);
}

TEST_F(WaveViewBaseTest, AxisManagersCanBeHiddenOneByOne) {
    auto* y = wxDynamicCast(page->FindWindow(XRCID("ID_PANEL_YAXISMANAGER")), CPnlGraphYAxisManager);
    auto* x = wxDynamicCast(page->FindWindow(XRCID("ID_PANEL_XAXISMANAGER")), CPnlGraphXAxisManager);
    ASSERT_TRUE(x && y);
    page->ShowWidget(CWaveViewBase::kWidgetYAxisManager, false);
    EXPECT_FALSE(y->IsShown());
    EXPECT_TRUE(x->IsShown());
    page->ShowWidget(CWaveViewBase::kWidgetXAxisManager, false);
    EXPECT_FALSE(x->IsShown());
    // 7 names no widget. The X axis manager was hidden just before, so it would reappear if an
    // unknown number fell through to it.
    page->ShowWidget(7, true);
    EXPECT_FALSE(x->IsShown());
}

} // namespace
