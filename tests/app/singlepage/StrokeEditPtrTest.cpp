/*
 * Checks how marker moves made through CStrokeEditPtr end up stored in a stroke, first by a table
 * of cases with exact frames, then by a random walk that checks only their order. A test puts
 * known marks into the fixture's stroke, runs one edit through the Edit helper and reads the
 * stored parameters back. Resolving and storing happen within the life of the CStrokeEditPtr, so
 * the values can be read once the helper returns. The stroke, the cross-fade percent and the undo
 * history are shared state, so the tests set them or measure from them before they edit.
 */
#include "app/singlepage/StrokeEditPtr.h"

#include "tests/app/singlepage/StrokeEditFixture.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Project::EParamStroke;
using TestSupport::SStrokeMarks;

namespace {

using Expected = std::vector<std::pair<EParamStroke, double>>;

// One row of the table: the marks to start from, the moves to make and the parameters to compare.
// A parameter that expected does not list is not checked, so a row pins down just the rule in its
// name.
struct SResolveCase {
    std::string name;
    double rate;
    int32_t length;
    SStrokeMarks marks;
    std::function<void(CStrokeMarkers&)> edit;
    Expected expected;
    // With kForceNone a marker moved by less than a frame keeps its stored value, so 50000 moved
    // to 50000.5 stays 50000; kForce stores the 50000.5.
    CStrokeMarkers::EForce force = CStrokeMarkers::kForceNone;
    // kLoopSnap rounds the loop to whole periods, but the stop may not pass the m_end stored
    // before the edit. With m_end at 110680, a stop at 110660 gives 10660 frames, or 107 periods,
    // which would end at 110700; stop and loop are cut to 110680 and 10680 instead.
    CStrokeEditPtr::ELoopMode mode = CStrokeEditPtr::kLoopExact;
};

// About 2.52 frames. The loop begin in that row leaves one frame before the stop, so the length is
// raised to this value while m_loopStart stays at 219999.
constexpr double kMinLoop44k = 2.0 * 44100.0 / 35002.0;
// About 5.49 frames: the minimum grows in proportion to the sample rate.
constexpr double kMinLoop96k = 2.0 * 96000.0 / 35002.0;

// A plain stroke at 44.1 kHz in a ten-second file: start 10000, loop 200000 to 220000 ending
// at the stop.
const SStrokeMarks kPlain{10000, 200000, 20000, 220000, false};
const SStrokeMarks kLooped{10000, 200000, 20000, 220000, true};
// A loop of 100 periods of 100 frames from 100000 to the stop at 110000.
const SStrokeMarks kTuned{50000, 100000, 10000, 110000, true};

std::vector<SResolveCase> ResolveCases() {
    using P = EParamStroke;
    // The expected m_begin lies one second before the start and m_end one second after the stop,
    // both kept inside the file: at 44.1 kHz a start at 50000 gives 5900 and a stop at 220000
    // gives 264100. Start and stop are at most 60 s apart, 480000 frames at 8 kHz, and the dragged
    // marker is the one corrected: a start dragged to 10000 with the stop at 500000 becomes 20000.
    return {
        {"start below frame 0",
         44100,
         441000,
         kPlain,
         [](auto& m) { m.SetStart(-500); },
         {{P::m_start, 0}, {P::m_begin, 0}, {P::m_stop, 220000}, {P::m_end, 264100}}},
        {"stop past the media end",
         44100,
         441000,
         kPlain,
         [](auto& m) { m.SetStop(500000); },
         {{P::m_stop, 441000}, {P::m_end, 441000}, {P::m_loopLengthLong, 241000}}},
        {"60 s with the start dragged: the start gives way",
         8000,
         560000,
         {100000, 496000, 4000, 500000, false},
         [](auto& m) { m.SetStart(10000); },
         {{P::m_start, 20000}, {P::m_begin, 12000}, {P::m_stop, 500000}}},
        {"60 s with the stop dragged: the stop gives way",
         8000,
         560000,
         {20000, 396000, 4000, 400000, false},
         [](auto& m) { m.SetStop(530000); },
         {{P::m_start, 20000}, {P::m_stop, 500000}, {P::m_end, 508000}, {P::m_loopLengthLong, 104000}}},
        {"shortest loop at 44.1 kHz",
         44100,
         441000,
         kLooped,
         [](auto& m) { m.SetLoopBegin(219999); },
         {{P::m_loopStart, 219999}, {P::m_loopLengthShort, kMinLoop44k}, {P::m_shortLoopEnabled, 1}}},
        {"shortest loop at 96 kHz",
         96000,
         960000,
         kLooped,
         [](auto& m) { m.SetLoopBegin(219999); },
         {{P::m_loopStart, 219999}, {P::m_loopLengthShort, kMinLoop96k}, {P::m_shortLoopEnabled, 1}}},
        {"a loop under a tenth of a second is short",
         44100,
         441000,
         kLooped,
         [](auto& m) {
             // The loop becomes 1000 frames, under the 4410 that make a tenth of a second here, so
             // the short length is written and the long one keeps its old 20000. The cross-fade is
             // 25 percent of the new length, 250 frames.
             m.SetLoopXFadePercent(25);
             m.SetLoopBegin(219000);
         },
         {{P::m_shortLoopEnabled, 1},
          {P::m_loopLengthShort, 1000},
          {P::m_loopXFadeShort, 25},
          {P::m_loopXFadeLengthLong, 250},
          {P::m_loopLengthLong, 20000}}},
        {"a longer loop is long",
         44100,
         441000,
         kLooped,
         [](auto& m) {
             m.SetLoopXFadePercent(25);
             m.SetLoopBegin(210000);
         },
         {{P::m_shortLoopEnabled, 0}, {P::m_loopLengthLong, 10000}, {P::m_loopXFadeLengthLong, 2500}}},
        {"the cross-fade ends at the start",
         44100,
         441000,
         kLooped,
         [](auto& m) {
             // Half of the 209000 frame loop would be 104500, but only 1000 frames lie between the
             // start and the loop begin, so the fade is cut to 1000. m_startSecondary is halfway
             // between those two markers, at 10500.
             m.SetLoopXFadePercent(50);
             m.SetLoopBegin(11000);
         },
         {{P::m_loopXFadeLengthLong, 1000}, {P::m_startSecondary, 10500}, {P::m_loopLengthLong, 209000}}},
        {"a loop begin before the start has no cross-fade",
         44100,
         441000,
         kLooped,
         [](auto& m) {
             // No frames are left between the start and the loop begin, so the fade length stops
             // at zero instead of going negative, and the start is not pushed back.
             m.SetLoopXFadePercent(50);
             m.SetLoopBegin(5000);
         },
         {{P::m_loopXFadeLengthLong, 0}, {P::m_start, 10000}}},
        {"a move under one frame still rewrites every marker",
         44100,
         441000,
         {50000, 200000, 20000, 220000, false, 0, 441000},
         [](auto& m) { m.SetStart(50000.5); },
         {{P::m_start, 50000},
          {P::m_begin, 5900},
          {P::m_end, 264100},
          {P::m_startSecondary, 125000},
          {P::m_stop, 220000}}},
        {"force takes a move under one frame",
         44100,
         441000,
         {50000, 200000, 20000, 220000, false, 0, 441000},
         [](auto& m) { m.SetStart(50000.5); },
         {{P::m_start, 50000.5}, {P::m_begin, 5900.5}},
         CStrokeMarkers::kForce},
        {"a dragged stop snaps to whole periods after the loop begin",
         44100,
         441000,
         kTuned,
         [](auto& m) { m.SetStop(112340); },
         {{P::m_stop, 112300}, {P::m_loopLengthLong, 12300}, {P::m_loopStart, 100000}},
         CStrokeMarkers::kForceNone,
         CStrokeEditPtr::kLoopSnap},
        {"the same count of periods keeps the stored loop",
         44100,
         441000,
         kTuned,
         [](auto& m) { m.SetStop(110030); },
         {{P::m_stop, 110000}, {P::m_loopLengthLong, 10000}},
         CStrokeMarkers::kForceNone,
         CStrokeEditPtr::kLoopSnap},
        {"a snapped stop never passes m_end; the loop shrinks to fit",
         44100,
         441000,
         {50000, 100000, 10000, 110000, true, -1, 111000},
         [](auto& m) { m.SetStop(112340); },
         {{P::m_stop, 111000}, {P::m_loopLengthLong, 11000}, {P::m_end, 155100}},
         CStrokeMarkers::kForceNone,
         CStrokeEditPtr::kLoopSnap},
        {"a loop longer than the span after the stop moved shrinks to the span",
         44100,
         441000,
         {100000, 100000, 10000, 110000, true, -1, 110680},
         [](auto& m) { m.SetStop(110660); },
         {{P::m_stop, 110680}, {P::m_loopLengthLong, 10680}},
         CStrokeMarkers::kForceNone,
         CStrokeEditPtr::kLoopSnap},
        {"a dragged loop keeps ending at the stop",
         44100,
         441000,
         kTuned,
         [](auto& m) { m.SetLoopBegin(101234); },
         {{P::m_loopStart, 101200}, {P::m_loopLengthLong, 8800}, {P::m_stop, 110000}},
         CStrokeMarkers::kForceNone,
         CStrokeEditPtr::kLoopSnap},
        {"exact mode does not snap",
         44100,
         441000,
         kTuned,
         [](auto& m) { m.SetLoopBegin(101234); },
         {{P::m_loopStart, 101234}, {P::m_loopLengthLong, 8766}, {P::m_stop, 110000}}},
    };
}

class StrokeEditPtr : public TestSupport::StrokeEditTest {
protected:
    // Runs one edit from construction to destruction. All moves made inside the callback are
    // resolved together, and the callers read the stored values directly after the return.
    void Edit(double rate, int32_t length, CStrokeEditPtr::ELoopMode mode, CStrokeMarkers::EForce force,
              const std::function<void(CStrokeMarkers&)>& edit,
              CStrokeEditPtr::EUndo undo = CStrokeEditPtr::kUndoNormal) {
        // Rate and length must be the ones given to PutMarks, because the limits in seconds and
        // the file end are worked out in frames from them.
        CStrokeEditPtr ptr(Current(), Stroke(), std::make_shared<TestSupport::CSilence>(rate, length), mode,
                           undo, force, &m_pitch);
        edit(ptr.GetMarkers());
    }

    // A constant period of 100 frames makes snapping predictable. Rounding is to the nearest
    // period: a loop begin dragged to 101234 leaves 8766 frames before the stop, which become 88
    // periods, so the loop begins at 101200.
    TestSupport::CFixedPitch m_pitch{100.0};
};

TEST_F(StrokeEditPtr, ResolvesEachCaseByTheMarkerRules) {
    for (const SResolveCase& c : ResolveCases()) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same stroke, so the marks left by the case before must be replaced
        // first.
        TestSupport::PutMarks(Stroke(), c.marks, c.rate, c.length);
        // The percent lives in a singleton and not in the marks, so it is reset separately.
        CXFadeHandler::S_Get()->SetXFadePercent(0);
        Edit(c.rate, c.length, c.mode, c.force, c.edit);
        for (const auto& [p, value] : c.expected)
            EXPECT_NEAR(Stored(p), value, 1e-9) << Project::CStroke::S_GetName(p);
    }
}

TEST_F(StrokeEditPtr, MarkersRememberWhatMovedByAtLeastOneFrame) {
    TestSupport::PutMarks(Stroke(), kLooped, 44100, 441000);
    CStrokeMarkers markers(Stroke(), CStrokeMarkers::kForceNone);
    EXPECT_EQ(markers.GetStop(), 220000);
    EXPECT_EQ(markers.GetLoopLength(), 20000);
    // A move of 0.9 frames does not count as a change, and neither does switching on a loop that
    // is already on.
    markers.SetStart(10000.9);
    markers.SetLoopEnabled(true);
    EXPECT_FALSE(markers.IsChanged(TabSimple::kEditStart));
    EXPECT_FALSE(markers.IsChanged(TabSimple::kEditLoop));
    // Exactly one frame is enough to count.
    markers.SetStop(220001);
    markers.SetLoopEnabled(false);
    EXPECT_TRUE(markers.IsChanged(TabSimple::kEditStop));
    EXPECT_TRUE(markers.IsChanged(TabSimple::kEditLoop));
    EXPECT_FALSE(markers.IsChanged(TabSimple::kEditStart));
    EXPECT_FALSE(markers.IsFrameDiff(1.0, 1.5));
    EXPECT_TRUE(CStrokeMarkers(Stroke(), CStrokeMarkers::kForce).IsFrameDiff(1.0, 1.5));
}

// The loop ends at 100000 + 5000 = 105000, before the stored stop at 200000, and the earlier one
// is returned even though the loop is off.
TEST_F(StrokeEditPtr, TheStopIsReadNoLaterThanTheLoopEnd) {
    TestSupport::PutMarks(Stroke(), {10000, 100000, 5000, 200000, false}, 44100, 441000);
    CXFadeHandler::S_Get()->SetXFadePercent(30);
    const CStrokeMarkers markers(Stroke(), CStrokeMarkers::kForceNone);
    EXPECT_EQ(markers.GetStop(), 105000);
    EXPECT_EQ(markers.GetLoopXFadePercent(), 30);
}

TEST_F(StrokeEditPtr, WithoutAValidFocusNothingIsWritten) {
    TestSupport::PutMarks(Stroke(), kPlain, 44100, 441000);
    // With a valid focus the start of -500 would be stored as 0, so an unchanged 10000 shows that
    // the edit was dropped entirely.
    Current().Focus().SetFocusInvalid();
    Edit(44100, 441000, CStrokeEditPtr::kLoopExact, CStrokeMarkers::kForceNone,
         [](auto& m) { m.SetStart(-500); });
    EXPECT_EQ(Stored(EParamStroke::m_start), 10000);
}

TEST_F(StrokeEditPtr, AnInhibitedEditAddsNoUndoPointAndInhibitionsDoNotAccumulate) {
    TestSupport::PutMarks(Stroke(), kPlain, 44100, 441000);
    CUndoHandler& undo = *CUndoHandler::S_Get();
    // Sizes are compared with this one, so points already in the history do not matter.
    const uint32_t before = undo.GetUndoSize();
    const auto moveStart = [this](double start, CStrokeEditPtr::EUndo mode) {
        Edit(
            44100, 441000, CStrokeEditPtr::kLoopExact, CStrokeMarkers::kForceNone,
            [start](auto& m) { m.SetStart(start); }, mode);
        TestSupport::CEditor::RunEventLoop();
    };
    moveStart(12000, CStrokeEditPtr::kUndoInhibit);
    EXPECT_EQ(Stored(EParamStroke::m_start), 12000);
    EXPECT_EQ(undo.GetUndoSize(), before);
    {
        // Two inhibited edits in one change set leave nothing pending for the next.
        Project::CScopedAccess access(Current());
        moveStart(13000, CStrokeEditPtr::kUndoInhibit);
        moveStart(14000, CStrokeEditPtr::kUndoInhibit);
    }
    // The change set stays open until the block ends, so the event loop has to run once more
    // before the size is read.
    TestSupport::CEditor::RunEventLoop();
    EXPECT_EQ(undo.GetUndoSize(), before);
    // An inhibition left over from the two edits above would swallow this point and leave the size
    // at its old value.
    moveStart(15000, CStrokeEditPtr::kUndoNormal);
    EXPECT_EQ(undo.GetUndoSize(), before + 1);
}

// Random marker moves over generated strokes: every resolve stores the markers in order.
TEST_F(StrokeEditPtr, ARandomWalkOfMovesKeepsTheMarkersInOrder) {
    // The fixed seed repeats the same walk on each run with the same standard library.
    std::mt19937 random(20261215);
    const double rates[] = {8000.0, 44100.0, 96000.0};
    for (int strokeNo = 0; strokeNo < 40; ++strokeNo) {
        const double rate = rates[random() % 3];
        // Lengths up to 80 s let some strokes exceed the 60 s limit between start and stop.
        const auto length = static_cast<int32_t>(rate * std::uniform_real_distribution<>(1.0, 80.0)(random));
        std::uniform_real_distribution<> inFile(0.0, length);
        double points[3] = {inFile(random), inFile(random), inFile(random)};
        // Sorting gives a valid beginning: start, loop begin and stop in order, with the loop
        // ending at the stop.
        std::sort(points, points + 3);
        TestSupport::PutMarks(Stroke(),
                              {points[0], points[1], points[2] - points[1], points[2], random() % 2 == 0},
                              rate, length);
        // Targets reach a tenth of the length beyond both ends of the file, so clamping is
        // exercised too.
        std::uniform_real_distribution<> anywhere(-0.1 * length, 1.1 * length);
        // The marks are not put back between moves; each move starts from what the one before
        // stored.
        for (int move = 0; move < 50; ++move) {
            const auto mode = random() % 2 ? CStrokeEditPtr::kLoopSnap : CStrokeEditPtr::kLoopExact;
            const auto force = random() % 2 ? CStrokeMarkers::kForce : CStrokeMarkers::kForceNone;
            const unsigned which = random() % 4;
            // Drawn even when the move only toggles the loop, so the kind of move does not shift
            // the later draws.
            const double to = anywhere(random);
            Edit(rate, length, mode, force, [&](CStrokeMarkers& m) {
                if (which == 0)
                    m.SetStart(to);
                else if (which == 1)
                    m.SetStop(to);
                else if (which == 2)
                    m.SetLoopBegin(to);
                else
                    m.SetLoopEnabled(!m.IsLoopEnabled());
            });
            // Equal neighbours are allowed. The file's limits stand at both ends, so a marker
            // outside the file fails as well as two in the wrong order.
            const double stored[] = {0.0,
                                     Stored(EParamStroke::m_begin),
                                     Stored(EParamStroke::m_start),
                                     Stored(EParamStroke::m_loopStart),
                                     Stored(EParamStroke::m_stop),
                                     Stored(EParamStroke::m_end),
                                     static_cast<double>(length)};
            ASSERT_TRUE(std::is_sorted(std::begin(stored), std::end(stored)))
                << "stroke " << strokeNo << " move " << move << ": begin " << stored[1] << " start "
                << stored[2] << " loop " << stored[3] << " stop " << stored[4] << " end " << stored[5]
                << " length " << length;
        }
    }
}

} // namespace
