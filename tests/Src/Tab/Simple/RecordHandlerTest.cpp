/*
 * Tests the record handler between a page that sends requests and a view that answers them. A
 * button press only sends request events, whose identifiers collect in sent: 0 arms, 1 starts and
 * 2 stops. The recorded state changes when Answer passes the view's reply to SetRecordState, and
 * each reply reaches RecordStateUpdated, which fills updates. The graph's record mode and the
 * project's focus are checked along the way.
 */
#include "Src/Tab/Simple/RecordHandler.h"

#include "tests/Src/Tab/Simple/SimpleGraphFixture.h"

#include "app/audiohandler/MonitorEvents.h"

#include <vector>

using SimpleGraph::SimpleGraphTest;
using TabSimple::CRecordHandler;

namespace {

// The page's side of recording: the requests that travel up from its event handler, and the
// state updates it is told of.
class RecordHandlerTest : public SimpleGraphTest, public TabSimple::IRecordHandlerNotify {
protected:
    void SetUp() override {
        // The base must run first, because it creates the graph handler that the record handler is
        // given.
        SimpleGraphTest::SetUp();
        requests.Bind(wxEventTypeTag<wxCommandEvent>(EVENT_RECORD_REQUEST),
                      [this](wxCommandEvent& e) { sent.push_back(e.GetId()); });
        record = std::make_unique<CRecordHandler>(*this, requests, *handler);
    }
    // Reads the state back during the callback, so the list shows that the new state is already in
    // place when the page is told.
    void RecordStateUpdated() override { updates.push_back(record->GetRecordState()); }

    Plot::CPlotModel::EGraphRecordMode Mode() const { return graph->GetRecordMode(); }
    // The view's answer, relayed by the page.
    void Answer(int32_t state, int32_t value) {
        record->SetRecordState(state, value);
        // Runs the queued events, so the focus and the graph have settled before a test looks at
        // them.
        Deliver();
    }

    static constexpr CRegistry::ERecordTrig kAtOnce{0};
    static constexpr CRegistry::ERecordTrig kThreshold{1};

    wxEvtHandler requests;
    std::vector<int> sent;
    std::vector<int> updates;
    std::unique_ptr<CRecordHandler> record;
};

TEST_F(RecordHandlerTest, RequestsGoUpAndOnlyTheAnswersChangeTheState) {
    record->RequestRecordState(TabSimple::kRecordIdle);
    EXPECT_TRUE(sent.empty()) << "already idle";

    record->HandleRecordButton(kAtOnce);
    EXPECT_EQ(sent, (std::vector<int>{0, 1})) << "arm and start one after the other";
    EXPECT_EQ(record->GetRecordState(), TabSimple::kRecordIdle);
    EXPECT_TRUE(updates.empty());

    Answer(TabSimple::kRecordArmed, 62);
    EXPECT_EQ(Mode(), Plot::CPlotModel::kRecordArmed);
    EXPECT_FALSE(Current().Focus_IsValid()) << "the focus is parked while recording";
    EXPECT_TRUE(Regions().empty()) << "no stroke is shown";
    EXPECT_EQ(Marker(kMarkerStartStop), nullptr);
    Answer(TabSimple::kRecordRecording, -1);
    EXPECT_EQ(Mode(), Plot::CPlotModel::kRecording);
    EXPECT_EQ(graph->GetXSpanSelector(), kSpanX20s);
    // The tooltips read the state through this interface as a plain number, where 2 means
    // recording.
    const Tooltip::IRecordState& forHelp = *record;
    EXPECT_EQ(forHelp.GetRecordState(), 2);
    EXPECT_TRUE(record->IsArmedOrRecording());

    // Drops the arm and start requests, so the comparison below sees the stop alone.
    sent.clear();
    record->HandleRecordButton(kAtOnce);
    EXPECT_EQ(sent, std::vector<int>{2});
    EXPECT_EQ(Mode(), Plot::CPlotModel::kRecordImporting) << "a stop while recording imports first";
    // With the value 1 the idle answer brings the earlier focus back, here to the stroke on key
    // 60. With 0, as in the test of the abandoned arm, the focus is left as it is.
    Answer(TabSimple::kRecordIdle, 1);
    EXPECT_EQ(Mode(), Plot::CPlotModel::kRecordNone);
    EXPECT_TRUE(Current().Focus_IsValid()) << "no new stroke: the focus comes back";
    EXPECT_EQ(Current().Focus_GetNoteId(), 60);
    // One update per answer, in order: armed, recording, idle. The requests added none.
    EXPECT_EQ(updates, (std::vector<int>{1, 2, 0}));
}

TEST_F(RecordHandlerTest, WithTheThresholdTriggerAPressArmsAndTheNextStarts) {
    record->HandleRecordButton(kThreshold);
    EXPECT_EQ(sent, std::vector<int>{0});
    Answer(TabSimple::kRecordArmed, -1);
    // The same call now sends the start, because the answer in between made the state armed.
    record->HandleRecordButton(kThreshold);
    EXPECT_EQ(sent, (std::vector<int>{0, 1}));
}

TEST_F(RecordHandlerTest, AStopWhileArmedLeavesTheGraphAndAStopWithAStrokeTheFocus) {
    record->HandleRecordButton(kThreshold);
    Answer(TabSimple::kRecordArmed, -1);
    record->RequestRecordState(TabSimple::kRecordIdle);
    EXPECT_EQ(sent, (std::vector<int>{0, 2}));
    EXPECT_EQ(Mode(), Plot::CPlotModel::kRecordArmed) << "no importing mode for an abandoned arm";
    Answer(TabSimple::kRecordIdle, 0);
    EXPECT_FALSE(Current().Focus_IsValid()) << "the view put the focus on the recording";
    EXPECT_FALSE(record->IsArmedOrRecording());
}

TEST_F(RecordHandlerTest, OnlyArmedAndRecordingCountAsArmedOrRecording) {
    // States outside the known range, here 3 and -1, must count as neither armed nor recording.
    for (const auto& [state, armedOrRecording] :
         {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}}) {
        record->SetRecordState(state, 0);
        EXPECT_EQ(record->IsArmedOrRecording(), armedOrRecording) << state;
    }
}

} // namespace
