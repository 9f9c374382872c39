/*
 * Shows the real plot panel in a frame, once with a stereo take and once empty, and checks its
 * strips, buffers and markers, also after a resize. WriteStereoTake creates the audio file,
 * ShowTake fills a plot from it, and Settle runs the event loop until both panels have their new
 * size and have painted. Layout depends on a size timer, so checks of positions come after Settle.
 */
#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/PnlWavePlot.h"
#include "app/audio/AFile.h"
#include "app/audio/MediaCache.h"
#include "app/project/MediaFile.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr unsigned kRate = 48000;
constexpr int kFrames = 2 * kRate;

// Two seconds of a decaying tone, louder on the left, with a quiet start.
std::string WriteStereoTake(const TestSupport::CScratchDir& dir) {
    // Left and right samples alternate, so the vector ends up with 2 * kFrames values while
    // WriteSamples is given the number of frames.
    std::vector<float> samples;
    for (int i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Silent for 50 ms, then rising to full level in 25 ms (a factor of 40 per second) while
        // the exponential lets the tone fade.
        const double envelope = t < 0.05 ? 0.0 : std::min(1.0, (t - 0.05) * 40) * std::exp(-1.2 * t);
        const double tone =
            std::sin(2 * std::numbers::pi * 110 * t) + 0.3 * std::sin(2 * std::numbers::pi * 331 * t);
        samples.push_back(static_cast<float>(0.7 * envelope * tone));
        samples.push_back(static_cast<float>(0.45 * envelope * std::sin(2 * std::numbers::pi * 165 * t)));
    }
    const std::string path = dir / "take.wav";
    Quarn::RIFF::CWaveFile take(path, 2, 2, kRate, Quarn::RIFF::FormatCode_kPCM);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_TRUE(take.IsOk());
    take.WriteSamples(samples.data(), kFrames);
    return path;
}

int Ms(int ms) {
    // The product is formed in 64 bits: at 48000 frames a second it would pass the int range from
    // about 44.7 seconds on. Ms(50) is 2400.
    return static_cast<int>(static_cast<int64_t>(ms) * kRate / 1000);
}

// The plot as the waveform graph sets it up: ranges, grids in both directions and the
// markers of a stroke being edited.
void ShowTake(CPnlWavePlot& plot, const std::shared_ptr<const VAudio::CAData>& data) {
    plot.Freeze_();
    plot.Curve_Add(data, SCurveAttr());
    // The view begins 50 ms before the data and ends 50 ms after it, which leaves columns without
    // data at both edges. The resize test relies on this.
    plot.SetFrmRange({-Ms(50), kFrames + Ms(50)});
    plot.SetLvlRange({-1.05f, 1.05f});
    for (int ms = 0; ms < 2100; ms += 200)
        plot.GridFrm_Add(Ms(ms), wxString::Format("%d ms", ms));
    plot.GridFrm_Show(true);
    for (float level : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        plot.GridLvl_Add(level, wxString::Format("%.1f", level));
    plot.Marker_Add(kMarkerStartFlag, Ms(60));
    plot.Marker_Add(kMarkerLoopStop, VAudio::SFrmRange{Ms(1200), Ms(1800)});
    plot.Marker_Add(kMarkerXFadeLine, VAudio::SFrmRange{Ms(1100), Ms(1200)});
    plot.Marker_Add(kMarkerSelection, VAudio::SFrmRange{Ms(400), Ms(600)});
    const wxBrush strokeBrush(wxColour(60, 70, 78));
    const wxPen strokePen(wxColour(93, 102, 107));
    const wxString notes[] = {"C4", "D4", "E4"};
    const wxString takes[] = {"Sample 1", "Sample 2", "Sample 3"};
    // The strokes cover 100 to 600, 700 to 1200 and 1300 to 1800 ms, so they never overlap. Only
    // the middle one is selected, with the highest priority and its own fill colour.
    for (int i = 0; i < 3; ++i) {
        const wxColour fill = i == 1 ? wxColour(224, 116, 44) : wxColour(93, 102, 107);
        const SCustomStyle style{strokeBrush, strokePen, *wxWHITE, *wxWHITE, fill};
        plot.Marker_AddCustom({Ms(100 + 600 * i), Ms(600 + 600 * i)}, style,
                              SCustomAttr{notes[i], takes[i], i == 1 ? 3 : 1, true, i == 1, i + 1}, false);
    }
    plot.Thaw_();
}

} // namespace

class PnlWavePlotTest : public testing::Test {
protected:
    void SetUp() override {
        PlotFakes::EnsureSkin();
        frame = new wxFrame(nullptr, wxID_ANY, "waveform plot", wxDefaultPosition, wxSize(900, 640));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Goes over the addresses of the members because the panels are created here. The frame is
        // their parent and destroys them, so the fixture does not delete them.
        for (CPnlWavePlot** plot : {&take, &welcome}) {
            *plot = new CPnlWavePlot;
            (*plot)->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
            (*plot)->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
            sizer->Add(*plot, plot == &take ? 3 : 2, wxEXPAND);
        }
        frame->SetSizer(sizer);
        for (CPnlWavePlot* plot : {take, welcome}) {
            plot->Bind(wxEVT_PAINT, [this, plot](wxPaintEvent& event) {
                ++paints[plot == welcome];
                // Without Skip the event would end here and the plot's own paint handler would not
                // run.
                event.Skip();
            });
        }
        take->Bind(wxEVT_GRAPH_SIZE, [this](CGraphSizeEvent& event) {
            sizes.push_back(event.size);
            // Taken while the event is handled, because this state tells the event sent at the
            // change from the one sent when the timer has run out.
            timerRunning.push_back(take->IsSizeTimerRunning());
        });
    }
    void TearDown() override {
        // Destroy only schedules a top-level window for deletion, and the idle pass carries it
        // out. The panels and the data they share are thus gone before the media cache is cleared,
        // and dir is destroyed later still, with the fixture.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        VAudio::Media_ClearCache();
    }

    // Lets the toolkit deliver what the frame asked for, the size timers run out and
    // both plots paint themselves at their new size.
    void Settle() {
        // Paints are counted from this call on, so both plots must paint again before the wait
        // ends. Call it only after something that makes them repaint, such as showing or resizing
        // the frame.
        const int taken[2] = {paints[0], paints[1]};
        TestSupport::RunEventsUntil([&] {
            return take->GetClientSize() == wxSize(take->GetWidth(), take->GetHeight()) &&
                   !take->IsSizeTimerRunning() && !welcome->IsSizeTimerRunning() && paints[0] > taken[0] &&
                   paints[1] > taken[1];
        });
    }

    TestSupport::CScratchDir dir;
    wxFrame* frame = nullptr;
    CPnlWavePlot* take = nullptr;
    CPnlWavePlot* welcome = nullptr;
    std::vector<wxSize> sizes;
    std::vector<bool> timerRunning;
    int paints[2] = {0, 0};
};

TEST_F(PnlWavePlotTest, ShowsATakeWithItsMarkersAndTheWelcomeText) {
    const Project::CMediaFile media(WriteStereoTake(dir));
    auto file = std::make_shared<VAudio::CAFile>(media);
    ASSERT_EQ(file->GetLength(), kFrames);
    ASSERT_EQ(file->GetChannelCount(), 2);
    frame->Show();
    Settle();
    ShowTake(*take, file);
    EXPECT_EQ(take->Strip_GetCount(), 2u);
    EXPECT_FALSE(take->IsEmpty());
    EXPECT_TRUE(welcome->IsEmpty());
    EXPECT_GT(take->GetCurves().front()->Buffer_Length(), 0);

    const wxString plotShot = TestSupport::SaveScreenshot(*take, "graph-plot");
    const wxString welcomeShot = TestSupport::SaveScreenshot(*welcome, "graph-welcome");
    EXPECT_FALSE(plotShot.empty());
    EXPECT_FALSE(welcomeShot.empty());
    TestSupport::SaveScreenshot(*frame, "graph-window");
}

TEST_F(PnlWavePlotTest, ResizingRelaysTheStripsOnceTheSizeTimerHasRun) {
    const Project::CMediaFile media(WriteStereoTake(dir));
    ShowTake(*take, std::make_shared<VAudio::CAFile>(media));
    frame->Show();
    Settle();
    ASSERT_EQ(take->Strip_GetCount(), 2u);

    // Showing the frame has already sent size events; they are dropped so that front() belongs to
    // the resize below.
    sizes.clear();
    timerRunning.clear();
    frame->SetSize(wxSize(700, 820));
    Settle();
    ASSERT_GE(sizes.size(), 2u) << "one size event at the change and one from the timer";
    EXPECT_TRUE(timerRunning.front()) << "the change starts the timer";
    EXPECT_FALSE(timerRunning.back()) << "the last event comes from the timer";
    const wxSize client = take->GetClientSize();
    EXPECT_EQ(sizes.back(), client);
    // 60 pixels lie above the first strip, 20 between the strips and 48 below the second. A client
    // height of 500 gives h = (500 - 128) / 2 = 186, with strips at 60 and 266.
    const int h = (client.y - 2 * 20 - 88) / 2;
    EXPECT_EQ(take->Strip_GetInnerArea(0), wxRect(0, 60, client.x + 1, h + 1));
    EXPECT_EQ(take->Strip_GetInnerArea(1), wxRect(0, 60 + h + 20, client.x + 1, h + 1));
    // The data starts 50 ms into the view: the columns before it have no data.
    const Plot::CCurve& curve = *take->GetCurves().front();
    EXPECT_EQ(curve.GetInvalidArea(0).height, h + 1);
    EXPECT_NEAR(curve.GetInvalidArea(0).width, take->Frame2Coord(0), 1);
    // The 50 ms on each side are 2400 of 100800 frames, about 17 pixels each in a plot 700 wide.
    // Together they stay under the 40 allowed here, and the factor 2 stands for the two channels.
    EXPECT_GT(curve.Buffer_Length(), 2 * (client.x - 40));
    // The markers follow the new width.
    const auto start = take->Marker_Find(kMarkerStartFlag);
    ASSERT_NE(start, take->GetMarkers().end());
    // The marker's stored pixel position must match the new scale; one kept from before the resize
    // would differ, as the width has changed.
    EXPECT_EQ((*start)->GetPxlRange().start, take->Frame2Coord(Ms(60)));
}
