// The level meter beside the waveform: switched by the monitor button and by the record-trigger
// setting at the first synchronisation, fed by the recorder's and the player's level events as
// the view relays them, and carrying the record threshold's handle.
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/CheckBox.h"
#include "app/controls/VUMeter.h"
#include "tests/Src/Tab/Simple/Page/SyncFixture.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/uiaction.h>

namespace SimplePage {
namespace {

// Records the ids of the monitor requests the page sends up while it lives.
class CMonitorRequests : public wxEvtHandler {
public:
    // Requests are command events, which travel from the page up through its parents, so listening
    // at the host catches them. The host has to outlive this object, which keeps a reference to
    // it.
    explicit CMonitorRequests(wxWindow& host) : m_host(host) {
        m_host.Bind(Request(), &CMonitorRequests::On, this);
    }
    ~CMonitorRequests() override { m_host.Unbind(Request(), &CMonitorRequests::On, this); }
    std::vector<int> ids;

private:
    // Binds the event type to wxCommandEvent so that On() is accepted as its handler. Bind and
    // Unbind both go through here, since Unbind finds the handler only when given the same type,
    // method and object.
    static wxEventTypeTag<wxCommandEvent> Request() {
        return wxEventTypeTag<wxCommandEvent>(EVENT_RECORD_MOINITOR_REQUEST);
    }
    // The event is not skipped, so its handling ends here.
    void On(wxCommandEvent& event) { ids.push_back(event.GetId()); }
    wxWindow& m_host;
};

// Works for the recorder's and the player's events, which share these setters. The event is taken
// by value, so a caller can send the same one again with other peaks. The RMS lies 3 below the
// peak, so a meter that mixed the two up would show -9 where -6 is expected.
template <class TEvent> void SendLevels(CTabSimple& page, TEvent event, float peakLeft, float peakRight) {
    event.SetPeakLeft(peakLeft);
    event.SetPeakRight(peakRight);
    event.SetRMSLeft(peakLeft - 3.0f);
    event.SetRMSRight(peakRight - 3.0f);
    page.GetEventHandler()->ProcessEvent(event);
}

class PageLevelMeterTest : public PageSyncTest {
protected:
    CVUMeter& Meter() { return *Find<CVUMeter>("ID_VUMETER_V"); }
    // Waits for the meter's own timer to show the levels queued last.
    bool Shows(double left, double right) {
        // Exact comparison holds because the tests send whole numbers, which a float carries
        // unchanged. The result is false if the levels don't arrive before the wait gives up.
        return TestSupport::RunEventsUntil([&] {
            return Meter().GetLevels().GetChannel(0).m_peak == left &&
                   Meter().GetLevels().GetChannel(1).m_peak == right;
        });
    }
};

TEST_F(PageLevelMeterTest, TheMonitorButtonShowsTheMeterWhichFollowsTheRecordersAndThePlayersLevels) {
    CMonitorRequests requests(*host);
    EXPECT_FALSE(Meter().IsShown());
    Click(*Find("ID_TOGGLEBUTTON_MONITOR"));
    EXPECT_TRUE(Find<CCheckBox>("ID_TOGGLEBUTTON_MONITOR")->IsChecked());
    EXPECT_EQ(registry.GetRecordTrig(), 1);
    EXPECT_TRUE(Meter().IsActive());
    EXPECT_TRUE(Meter().IsShown());
    EXPECT_EQ(Meter().GetSize().x, 80);
    // The id tells what is asked for: 0 when the monitor goes on, 1 when it goes off.
    EXPECT_EQ(requests.ids, (std::vector<int>{0}));

    CRecordMonitorDataEvent input(EVENT_RECORD_MONITOR_DATA, 0);
    input.SetChCnt(1);
    SendLevels(*page, input, -6.0f, -12.0f);
    EXPECT_EQ(Meter().GetChCnt(), 1);
    EXPECT_FALSE(Meter().IsRecording());
    EXPECT_TRUE(Shows(-6.0, -12.0));

    SendLevels(*page, CPlayerMonitorDataEvent(EVENT_PLAYER_MONITOR_DATA, 0), -1.0f, -2.0f);
    // The player's event was given no channel count, and the meter keeps the one from the
    // recorder's event.
    EXPECT_EQ(Meter().GetChCnt(), 1);
    EXPECT_TRUE(Shows(-1.0, -2.0));

    // Once the recorder is armed the meter shows the levels as recording.
    wxCommandEvent armed(EVENT_RECORD_RESPONSE, 0);
    armed.SetInt(-1);
    page->GetEventHandler()->ProcessEvent(armed);
    // The same input event as before; only the response in between makes the meter treat it as
    // recording.
    SendLevels(*page, input, -3.0f, -3.0f);
    EXPECT_TRUE(Meter().IsRecording());

    Click(*Find("ID_TOGGLEBUTTON_MONITOR"));
    EXPECT_EQ(registry.GetRecordTrig(), 0);
    EXPECT_FALSE(Meter().IsActive());
    EXPECT_FALSE(Meter().IsShown());
    EXPECT_EQ(requests.ids, (std::vector<int>{0, 1}));
}

TEST_F(PageLevelMeterTest, DraggingTheThresholdHandleUpStoresAHigherThresholdAndAsksForAnUpdate) {
    // The click comes before the request recorder is created, so the ids collected below stem from
    // the drag alone.
    Click(*Find("ID_TOGGLEBUTTON_MONITOR"));
    ASSERT_TRUE(Meter().IsShown());
    // The handle takes its place when the meter is drawn.
    Meter().Refresh();
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return !Meter().GetHandleRect().IsEmpty(); }))
        << Meter().GetSize().x << "x" << Meter().GetSize().y;
    const wxRect handle = Meter().GetHandleRect();
    const double before = registry.GetRecordThreshold();
    CMonitorRequests requests(*host);
    // The simulator moves the pointer in screen coordinates, while the handle's rectangle is
    // relative to the meter.
    const wxPoint grip =
        Meter().ClientToScreen(wxPoint(handle.x + handle.width / 2, handle.y + handle.height / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(grip);
    // The pauses let each pointer event be handled before the next one is sent, so that the move
    // arrives as a drag of a handle already gripped.
    Settle(60);
    mouse.MouseDown();
    Settle(60);
    // Screen coordinates grow downwards, so subtracting 30 pixels drags up.
    mouse.MouseMove(grip.x, grip.y - 30);
    Settle(60);
    mouse.MouseUp();
    Settle();
    Deliver();
    EXPECT_GT(registry.GetRecordThreshold(), before);
    ASSERT_FALSE(requests.ids.empty());
    // A drag may send several requests on its way, so only the last is pinned down. The assertion
    // before it keeps back() from being called on an empty vector.
    EXPECT_EQ(requests.ids.back(), 2);
}

// Built on PageTest, because the setting has to be in the registry before the page exists and is
// synchronised.
TEST_F(PageTest, TheFirstSynchronisationSwitchesTheMeterAsTheRecordTriggerSettingSays) {
    for (int trigger : {1, 0}) {
        registry.SetRecordTrig(CRegistry::ERecordTrig(trigger));
        CreatePage();
        CMonitorRequests requests(*host);
        page->OnProjectOpen(Project());
        // Two synchronisations run, yet exactly one request is expected below: the second must not
        // switch the meter again.
        for (int sync = 0; sync < 2; ++sync) {
            page->OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
        }
        auto* meter = Find<CVUMeter>("ID_VUMETER_V");
        EXPECT_EQ(meter->IsActive(), trigger == 1) << trigger;
        EXPECT_EQ(meter->IsShown(), trigger == 1) << trigger;
        EXPECT_EQ(requests.ids, (std::vector<int>{trigger == 1 ? 0 : 1})) << trigger;
        page->OnProjectClose(Project());
        // The page goes at the end of each round while the host stays, so the next round can place
        // a fresh page in it.
        page->Destroy();
    }
}

} // namespace
} // namespace SimplePage
