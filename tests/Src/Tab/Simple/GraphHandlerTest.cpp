/*
 * Drives the graph handler of the simple page through zooming, focus changes, mouse input and
 * recording, and checks the result in the graph, its markers and the project. The fixture supplies
 * three strokes on one file of 441000 frames at 44100 Hz: A at 20000 to 30000, B at 80000 to
 * 120000 with a loop from 100000, and C at 200000 to 240000. Changes to the project reach the
 * handler as change notices, so a test delivers them before it looks at the graph. Simulated mouse
 * input likewise needs time to settle.
 */
#include "tests/Src/Tab/Simple/SimpleGraphFixture.h"

#include "app/project/ScopedStrokeEdit.h"
#include "tests/support/Screenshot.h"

#include <cmath>

using Project::EParamStroke;
using Project::SValue;
using SimpleGraph::SimpleGraphTest;
using VAudio::SFrmRange;

namespace {

// The visible share of the amplitude for a zoom in percent, worked out apart from the handler. 0
// gives 1, the full height, and 100 gives 1/512, because 1 + 7 is 8 and its cube is 512.
double YFactor(double percent) {
    return 1.0 / std::pow(1.0 + 7.0 * percent / 100.0, 3.0);
}

} // namespace

TEST_F(SimpleGraphTest, ZoomPresetsShowTheirRangesOfTheFocusedStroke) {
    Project::CStroke& stroke = *Current().Stroke_GetX(a);
    // The marks are start, loop start, loop length, stop and whether the loop is on.
    TestSupport::PutMarks(stroke, {10000, 16000, 4000, 20000, false}, 44100, kLength);
    handler->Zoom_Sample();
    // The stroke is 10000 frames long and gets 5 % more on each side: 500 frames before 10000 and
    // 500 after 20000.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{9500, 20500}));
    handler->Zoom_Start();
    // 495 frames in view with the start a third of the way in: 165 frames before it and 330 after.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{9835, 10330}));

    TestSupport::PutMarks(stroke, {40000, 50000, 2000, 52000, true}, 44100, kLength);
    handler->Zoom_Y(10);
    // The inverse of YFactor: a magnification of 10 needs 1 + 7p/100 to be the cube root of 10,
    // about 2.154, so p is about 16.49.
    EXPECT_NEAR(handler->GetYPercent(), (std::cbrt(10.0) * 100 - 100) / 7, 1e-9);
    EXPECT_NEAR(handler->GetYPercent(), 16.49, 0.01);
    EXPECT_DOUBLE_EQ(graph->GetZoomY(), 0.1);
    // The step is added to the percentage, not to the factor, so it passes through the cubic
    // curve.
    handler->Zoom_Y_Inc(1.25);
    EXPECT_NEAR(graph->GetZoomY(), YFactor((std::cbrt(10.0) * 100 - 100) / 7 + 1.25), 1e-12);
    handler->Zoom_Loop();
    // The loop runs from 50000 to 52000 and is shown with one loop length, 2000 frames, on either
    // side. Choosing this range also ends the vertical zoom.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{48000, 54000}));
    EXPECT_FALSE(handler->IsYZoom());
    EXPECT_EQ(graph->GetZoomY(), 1.0);

    // From 0 this reaches 100 %, the strongest zoom tested.
    handler->Zoom_Y_Inc(100);
    EXPECT_NEAR(graph->GetZoomY(), 1.0 / 512, 1e-15);
    handler->Zoom_Media();
    // A tenth longer than the file; the graph starts it at the first frame.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{0, 485100}));
    EXPECT_EQ(graph->GetZoomY(), 1.0);
}

TEST_F(SimpleGraphTest, StereoDataShowsTheDetailedCurveFromTwelveFramesAPixel) {
    // Ranges are given in multiples of the plot's width, so the factor is the number of frames per
    // pixel whatever size the window has.
    const int width = plot->Strip_GetInnerArea(0).width;
    handler->ZoomRange({0, 20 * width});
    EXPECT_EQ(plot->GetCurves().size(), 1u);
    // 10 frames a pixel is below the limit of twelve and adds the second curve; 20 is above it,
    // and zooming out again must take the curve away.
    handler->ZoomRange({0, 10 * width});
    EXPECT_EQ(plot->GetCurves().size(), 2u);
    handler->ZoomRange({0, 20 * width});
    EXPECT_EQ(plot->GetCurves().size(), 1u);

    page.data = std::make_shared<PlotFakes::CFakeData>(PlotFakes::CFakeData::kSine, 1, kLength);
    // New data is handed over inside a Pre and Post pair, so the graph is redrawn once when the
    // pair closes.
    handler->Pre();
    handler->SetGraphData(page.data);
    handler->Post();
    handler->ZoomRange({0, 5 * width});
    EXPECT_EQ(plot->GetCurves().size(), 1u) << "mono data has no detailed curve";
}

TEST_F(SimpleGraphTest, TheMagnifierShows200MsAroundThePointerAndGivesTheViewBack) {
    handler->Zoom_Media();
    const SFrmRange whole = graph->GetFrmRange();
    simulator.MouseMove(AtFrame(200000));
    Settle();
    EXPECT_TRUE(handler->OnMagnifyKey(true));
    // 200 ms at 44100 Hz are 8820 frames. The tolerance leaves room for rounding.
    EXPECT_NEAR(graph->GetFrmRange().Length(), 8820, 20);
    // A held key may report itself again. The repeat must not store the magnified range as the one
    // to return to.
    EXPECT_FALSE(handler->OnMagnifyKey(true)) << "already magnifying";
    EXPECT_TRUE(handler->OnMagnifyKey(false));
    EXPECT_EQ(graph->GetFrmRange(), whole);

    // 4000 frames are about 91 ms, less than the magnifier would show, so magnifying would in fact
    // zoom out.
    handler->ZoomRange({100000, 104000});
    simulator.MouseMove(AtFrame(102000));
    Settle();
    EXPECT_TRUE(handler->OnMagnifyKey(true)) << "under 200 ms in view: used, nothing changes";
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{100000, 104000}));
    // Nothing was changed when the key went down, so its release has nothing to give back.
    EXPECT_FALSE(handler->OnMagnifyKey(false));
}

TEST_F(SimpleGraphTest, TheViewFollowsTheFocusFromStrokeToStroke) {
    handler->ZoomRange({15000, 35000}); // A's start at a quarter, its stop in view
    Focus(b);
    // B's start at a quarter; the range grown to B's stop and widened by 5 % on each side.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{72750, 122250}));
    Focus(a);
    // The range chosen by the user is what is remembered, not the wider one made for B. Otherwise
    // the view would grow with each change of focus.
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{15000, 35000}));
    handler->ZoomContext_Reset();
    Focus(c);
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{0, 485100})) << "without a context the whole file";
}

TEST_F(SimpleGraphTest, MarkersAndRegionsCarryTheirKindsLimitsAndLabels) {
    Focus(b);
    ASSERT_NE(Marker(kMarkerStartFlag), nullptr);
    EXPECT_EQ(Marker(kMarkerStartFlag)->GetFrmRange(), (SFrmRange{80000, 80000}));
    // The start may not reach the loop start: 92 frames are kept between them. The limit of the
    // loop marker below keeps the same distance from the other side.
    EXPECT_EQ(Marker(kMarkerStartFlag)->GetLimit(), (SFrmRange{0, 100000 - 92}));
    ASSERT_NE(Marker(kMarkerLoopStop), nullptr);
    EXPECT_EQ(Marker(kMarkerLoopStop)->GetFrmRange(), (SFrmRange{100000, 120000}));
    EXPECT_EQ(Marker(kMarkerLoopStop)->GetLimit(), (SFrmRange{80000 + 92, kLength}));
    // With a loop, the start has its own flag and the stop belongs to the loop marker, so the
    // combined start and stop marker is absent.
    EXPECT_EQ(Marker(kMarkerStartStop), nullptr);
    EXPECT_EQ(Marker(kMarkerLoopXFade), nullptr) << "no cross-fade";

    {
        // A short loop of 1000 frames with a cross-fade of 25.7 %.
        Project::CScopedAccess access(Current());
        Project::CStroke& stroke = *Current().Stroke_GetX(b);
        Current().Stroke_Set_(stroke, EParamStroke::m_shortLoopEnabled, SValue(true));
        // The short loop ends at 101000, 1000 frames after the loop start, and the region of B
        // below ends there too instead of at 120000.
        Current().Stroke_Set_(stroke, EParamStroke::m_loopLengthShort, SValue(1000.0));
        // Stored as an integer, so 25.7 counts as 25 %. The fade is 250 frames of the 1000, not
        // 257.
        Current().Stroke_Set_(stroke, EParamStroke::m_loopXFadeShort, SValue(SValue::eInt32, 25.7));
    }
    Deliver();
    ASSERT_NE(Marker(kMarkerLoopXFade), nullptr);
    // The fade lies before the loop start, and the line below marks the same 250 frames before the
    // loop's end.
    EXPECT_EQ(Marker(kMarkerLoopXFade)->GetFrmRange(), (SFrmRange{99750, 100000}));
    ASSERT_NE(Marker(kMarkerXFadeLine), nullptr);
    EXPECT_EQ(Marker(kMarkerXFadeLine)->GetFrmRange(), (SFrmRange{100750, 101000}));

    // Selects C as well but leaves the focus on B, which gives one stroke of each kind: focused,
    // selected and neither.
    Current().Focus_Selection_Add(Project::CFocus::kStrokes, c);
    Deliver();
    const auto regions = Regions();
    ASSERT_EQ(regions.size(), 3u);
    struct SRegion {
        int32_t id;
        SFrmRange range;
        const char* note;
        const char* take;
        int prio;
        bool selected;
    };
    // The priority decides between overlapping regions by rank: 3 for the focused stroke, 2 for
    // one that is just selected and 1 for the rest.
    const SRegion expected[] = {{a, {20000, 30000}, "C4", "Sample 1", 1, false},
                                {b, {80000, 101000}, "C4", "Sample 2", 3, true},
                                {c, {200000, 240000}, "E4", "Sample 3", 2, true}};
    for (const SRegion& want : expected) {
        // Looked up by stroke, so the test does not depend on the order of the markers.
        const auto found = std::find_if(regions.begin(), regions.end(),
                                        [&](const Plot::CMarker* m) { return m->GetStrokeId() == want.id; });
        // Must be fatal, because the lines below dereference the result.
        ASSERT_NE(found, regions.end()) << want.take;
        EXPECT_EQ((*found)->GetFrmRange(), want.range) << want.take;
        EXPECT_EQ((*found)->GetNoteText(), want.note);
        EXPECT_EQ((*found)->GetTakeText(), want.take);
        EXPECT_EQ((*found)->GetPrio(), want.prio) << want.take;
        EXPECT_EQ((*found)->IsSelected(), want.selected) << want.take;
        EXPECT_TRUE((*found)->IsEnabled());
        EXPECT_EQ((*found)->Get(Plot::kRegionBody).GetBrush().GetColour(), CSkin::GetColor(kColorMarker));
    }
    ASSERT_EQ(handler->GetStrokes().size(), 3u);
    EXPECT_EQ(handler->GetStrokes().front().m_id, a) << "sorted by start";
    handler->Zoom_Loop();
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "simple_graph_loop_markers").empty());

    Focus(a);
    {
        Project::CScopedAccess access(Current());
        Project::CStroke& stroke = *Current().Stroke_GetX(a);
        Current().Stroke_Set_(stroke, EParamStroke::m_fadeOutEnable, SValue(true));
        Current().Stroke_Set_(stroke, EParamStroke::m_fadeOutLength, SValue(5000.0));
        // Root key 64 is E4, the note of stroke C, so C's region alone must appear disabled.
        Current().Zone_Set(*Current().Zone_GetFromRoot(64), Project::EParamZone::m_isEnabled, SValue(false));
    }
    Deliver();
    EXPECT_EQ(Marker(kMarkerStartFlag), nullptr);
    EXPECT_EQ(Marker(kMarkerLoopStop), nullptr);
    ASSERT_NE(Marker(kMarkerStartStop), nullptr);
    EXPECT_EQ(Marker(kMarkerStartStop)->GetFrmRange(), (SFrmRange{20000, 30000}));
    // Without a loop there is no mark inside the stroke to keep a distance from, so the limit is
    // the whole file.
    EXPECT_EQ(Marker(kMarkerStartStop)->GetLimit(), (SFrmRange{0, kLength}));
    ASSERT_NE(Marker(kMarkerFadeOut), nullptr);
    // The fade ends at the stop: 30000 less its length of 5000.
    EXPECT_EQ(Marker(kMarkerFadeOut)->GetFrmRange(), (SFrmRange{25000, 30000}));
    for (const Plot::CMarker* region : Regions())
        EXPECT_EQ(region->IsEnabled(), region->GetStrokeId() != c) << "C's zone is off";
    handler->Zoom_Media();
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "simple_graph_regions").empty());
}

TEST_F(SimpleGraphTest, NestedBracketsRedrawOnceWhenTheOuterOneCloses) {
    // Reads of the page's data stand for redraws. The count is compared with this starting value
    // because the set-up has already read the data.
    const int reads = page.dataReads;
    handler->Pre();
    handler->Pre();
    handler->SetGraphData(page.data);
    handler->SetGraphOutlineChanged();
    EXPECT_TRUE(graph->IsFrozen());
    handler->Post();
    // The inner Post only lowers the nesting; the graph stays frozen and nothing is read yet.
    EXPECT_EQ(page.dataReads, reads);
    EXPECT_TRUE(graph->IsFrozen());
    handler->Post();
    // Two changes were made inside the brackets, yet the data is read once.
    EXPECT_EQ(page.dataReads, reads + 1);
    EXPECT_FALSE(graph->IsFrozen());
}

TEST_F(SimpleGraphTest, ClicksFocusToggleAndExtendTheSelection) {
    handler->Zoom_Media();
    ClickAt(90000);
    EXPECT_EQ(Current().Focus_GetStrokeId(), b);

    simulator.KeyDown(WXK_CONTROL);
    // The click on A adds it to the selection through the page, while the focus stays on B.
    ClickAt(25000);
    simulator.KeyUp(WXK_CONTROL);
    Deliver();
    EXPECT_EQ(page.toggles, std::vector<int32_t>{a});
    EXPECT_TRUE(Current().Focus_Selection_Contains(Project::CFocus::kStrokes, a));
    EXPECT_EQ(Current().Focus_GetStrokeId(), b);

    simulator.KeyDown(WXK_SHIFT);
    ClickAt(210000);
    simulator.KeyUp(WXK_SHIFT);
    Deliver();
    // The span runs from 80000 to 210000 and touches B and C. A, selected just before, lies
    // outside it and is dropped.
    EXPECT_EQ(SelectedStrokes(), (std::vector<int32_t>{b, c})) << "from B's start to the click";
    EXPECT_EQ(Current().Focus_GetStrokeId(), b);

    // No stroke reaches 350000. The focused stroke may remain as the single selected one, so one
    // entry is accepted.
    ClickAt(350000);
    EXPECT_TRUE(SelectedStrokes().size() <= 1) << "a click on empty waveform clears the selection";
    EXPECT_EQ(Current().Focus_GetStrokeId(), b);

    simulator.MouseMove(AtFrame(25000));
    Settle(50);
    simulator.MouseClick(wxMOUSE_BTN_RIGHT);
    Deliver();
    EXPECT_EQ(Current().Focus_GetStrokeId(), a) << "the context menu is for the stroke under the mouse";
    ASSERT_EQ(page.menus.size(), 1u);
    // The menu gets a position in frames, which can be no more exact than the pixel under the
    // mouse.
    EXPECT_NEAR(page.menus.front(), 25000, 2 * graph->GetFramesPerPixel());
}

TEST_F(SimpleGraphTest, DraggingTheLoopMarkerEditsTheLoopWithOneUndoPoint) {
    // With quantizing on, the loop could snap to a length of its own, and the travel of the mouse
    // could not be compared. The setting is shared by the tests, so it is turned on again at the
    // end.
    Project::CProject::S_System().Set(Project::EParamSystem::loopQuant, SValue(false));
    Focus(b);
    handler->ZoomRange({60000, 140000});
    Settle();
    CUndoHandler& undo = *CUndoHandler::S_Get();
    // Lets pending events finish first, so that an undo point from the set-up is not counted as
    // part of the drag.
    TestSupport::CEditor::RunEventLoop();
    const uint32_t points = undo.GetUndoSize();
    page.syncs.clear();

    // Held through the drag: were the release taken for a click, it would toggle B.
    const wxPoint from = GraphWindow::FlagCentre(*plot, kMarkerLoopStop, Plot::kRegionStart);
    simulator.KeyDown(WXK_CONTROL);
    simulator.MouseMove(from);
    Settle(50);
    simulator.MouseDown();
    Deliver();
    // Six moves in small steps, as a real drag would send them. They must end up as a single undo
    // point.
    for (int dx = 10; dx <= 60; dx += 10) {
        simulator.MouseMove(from + wxPoint(dx, 0));
        Deliver();
    }
    simulator.MouseUp();
    Deliver();
    simulator.KeyUp(WXK_CONTROL);
    Deliver();

    const Project::CStroke& stroke = *Current().Stroke_Get(b);
    const double loopStart = stroke.Get(EParamStroke::m_loopStart).GetNumber();
    // The mouse travels 60 pixels, and at least 40 must arrive in the loop start. The difference
    // allows for the travel needed before a drag is recognised.
    EXPECT_GT(loopStart, 100000 + 40 * graph->GetFramesPerPixel());
    EXPECT_DOUBLE_EQ(loopStart + stroke.Get(EParamStroke::m_loopLengthLong).GetNumber(), 120000)
        << "the loop keeps ending at the stop";
    EXPECT_EQ(stroke.Get(EParamStroke::m_stop).GetNumber(), 120000);
    EXPECT_EQ(undo.GetUndoSize(), points + 1);
    EXPECT_EQ(page.markerUpdates, 1);
    EXPECT_TRUE(page.toggles.empty()) << "the release is no click";
    ASSERT_FALSE(page.syncs.empty());
    const Project::CSync& last = page.syncs.back();
    // A copy is narrowed to stroke B, because the change set may hold other changes as well.
    Project::CSync aboutB(last);
    aboutB.Flt_Focus(Project::EClass::kStroke, b);
    EXPECT_TRUE(aboutB[EParamStroke::m_loopStart] && aboutB[EParamStroke::m_loopLengthLong])
        << "the released loop is written in one change set";
    ASSERT_NE(Marker(kMarkerLoopStop), nullptr) << "the markers come back after the drag";
    // The project keeps the loop start with fractions, while a marker stands on a whole frame.
    EXPECT_EQ(Marker(kMarkerLoopStop)->GetFrmRange().m_first, static_cast<int32_t>(loopStart));
    Project::CProject::S_System().Set(Project::EParamSystem::loopQuant, SValue(true));
}

TEST_F(SimpleGraphTest, APositiveWheelStepZoomsOut) {
    handler->ZoomRange({100000, 140000});
    wxMouseEvent up = GraphWindow::Wheel(wxMOUSE_WHEEL_VERTICAL, 120);
    plot->GetEventHandler()->ProcessEvent(up);
    Settle();
    // One wheel step of 120 must widen the range of 40000 frames by more than 5 %, so a mere
    // rounding change does not pass.
    EXPECT_GT(graph->GetFrmRange().Length(), 40000 * 1.05);
    const int32_t out = graph->GetFrmRange().Length();
    wxMouseEvent down = GraphWindow::Wheel(wxMOUSE_WHEEL_VERTICAL, -120);
    plot->GetEventHandler()->ProcessEvent(down);
    Settle();
    EXPECT_LT(graph->GetFrmRange().Length(), out);
}

TEST_F(SimpleGraphTest, RecordModesSetTheGraphsModeAndSpans) {
    // Gives the handler a zoom to remember, so that the last check can show it is forgotten.
    handler->ZoomRange({15000, 35000});
    handler->SetRecordModeArm(62);
    EXPECT_EQ(graph->GetRecordMode(), Plot::CPlotModel::kRecordArmed);
    EXPECT_EQ(graph->GetXSpanSelector(), kSpanX20s);
    // Arming fixes both spans, 20 s across and a set height, until recording is disabled.
    EXPECT_EQ(graph->GetYSpanSelector(), kSpanY1);
    handler->SetRecordModeRecording();
    EXPECT_EQ(graph->GetRecordMode(), Plot::CPlotModel::kRecording);
    // Called directly, because changing the mode is not a change in the project that would bring
    // the markers up to date.
    handler->SyncMarkers(Current().Focus_GetStroke(), false);
    ASSERT_FALSE(Regions().empty());
    EXPECT_EQ(Regions().front()->Get(Plot::kRegionBody).GetBrush().GetColour(),
              CSkin::GetColor(kColorMarkerRecord));
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "simple_graph_recording").empty());
    handler->SetRecordModeImporting();
    EXPECT_EQ(graph->GetRecordMode(), Plot::CPlotModel::kRecordImporting);
    handler->SetRecordModeDisabled();
    EXPECT_EQ(graph->GetRecordMode(), Plot::CPlotModel::kRecordNone);
    // Leaving the record modes releases both spans.
    EXPECT_EQ(graph->GetXSpanSelector(), kSpanXAll);
    EXPECT_EQ(graph->GetYSpanSelector(), kSpanYAll);
    Focus(b);
    EXPECT_EQ(graph->GetFrmRange(), (SFrmRange{0, 485100})) << "the record modes forget the zoom context";
}

TEST_F(SimpleGraphTest, LoopPreviewOutlinesTheFocusedStrokesRendering) {
    TestSupport::CScratchDir dir;
    // The preview is rendered from the audio file, so B needs a real file on disk and not just the
    // fake data behind the curves.
    const std::string path = GraphWindow::WriteStereoFile((dir.Path() / "long.wav").string(), 44100, kLength);
    Current().Media_Set(Current().Stroke_Get(b)->Get(EParamStroke::m_fileID).ToInt(),
                        Project::EParamMedia::m_fullName, SValue(wxString(path)));
    Focus(b);
    // Finds the outline by its place in front of the other curves. It is searched for anew each
    // time, since a curve belongs to the plot and may be replaced when the graph is updated.
    const auto outline = [this]() -> const Plot::CCurve* {
        for (const auto& curve : plot->GetCurves())
            if (curve->GetZPos() == kCurveZFront)
                return curve.get();
        return nullptr;
    };
    Current().System_Set(Project::EParamSystem::loopOut, SValue(false));
    Deliver();
    EXPECT_EQ(outline(), nullptr);
    Current().System_Set(Project::EParamSystem::loopOut, SValue(true));
    Deliver();
    ASSERT_NE(outline(), nullptr) << "loop preview on a looped stroke";
    EXPECT_EQ(outline()->GetStyle(), kCurveMergedOutline);
    // The outline has data of its own, the rendered loop, and not the file's data again.
    EXPECT_NE(outline()->GetData(), page.data);
    handler->Zoom_Loop();
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "simple_graph_loop_preview").empty());
    Focus(a);
    // The setting is still on, but a stroke without a loop has nothing to preview.
    EXPECT_EQ(outline(), nullptr) << "the loop of A is off";
}

TEST_F(SimpleGraphTest, DraggingTheWaveformMovesTheViewAndTheReleaseSelectsNothing) {
    handler->ZoomRange({150000, 290000});
    const SFrmRange before = graph->GetFrmRange();
    // The press lands on C, so a release wrongly taken for a click would move the focus from A to
    // C.
    const wxPoint from = AtFrame(220000);
    simulator.MouseMove(from);
    Settle(50);
    simulator.MouseDown();
    Deliver();
    // Pulling the waveform to the left brings later frames into view, so the first frame shown
    // must grow.
    for (int dx = 20; dx <= 120; dx += 20) {
        simulator.MouseMove(from - wxPoint(dx, 0));
        Deliver();
    }
    simulator.MouseUp();
    Deliver();
    EXPECT_GT(graph->GetFrmRange().m_first, before.m_first) << "the view follows the waveform";
    EXPECT_EQ(Current().Focus_GetStrokeId(), a) << "the release over C is no click";

    ClickAt(220000);
    EXPECT_EQ(Current().Focus_GetStrokeId(), c) << "a click without a drag focuses C";
}

TEST_F(SimpleGraphTest, ADoubleClickOnAStrokeRegionFocusesItsStroke) {
    // Sends the graph's own event directly, so the marker type can be varied while the position
    // stays at 220000, inside C.
    const auto doubleClick = [this](int markerType) {
        CGraphMouseEvent event(wxEVT_GRAPH_MOUSE, plot->GetId());
        event.action = CGraphMouseEvent::kDoubleClick;
        event.markerType = markerType;
        event.frame = 220000;
        event.mediaPos = 220000;
        event.SetEventObject(plot);
        plot->GetEventHandler()->ProcessEvent(event);
        Deliver();
    };
    // The position lies within C, but without a region under the mouse the position alone must not
    // move the focus.
    doubleClick(0);
    EXPECT_EQ(Current().Focus_GetStrokeId(), a) << "not on a region";
    doubleClick(kMarkerStroke);
    EXPECT_EQ(Current().Focus_GetStrokeId(), c);
    EXPECT_TRUE(Current().Stroke_Get(c)->Get(EParamStroke::m_isEnabled).ToBool())
        << "the zone's enabled take";
}
