/*
 * Drives a level meter with hand-made timer, mouse, wheel and monitor events, so no test waits for
 * real time or real audio. Levels enter through AddMeterData or the feed, wait in a queue and
 * reach the channels on the next tick. Thresholds are read from the registry and leave as slider
 * events, which the test meter collects. Painting also places the threshold handle, so a meter
 * must have been painted before the mouse is aimed at that handle.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/LoadLayout.h"

#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/VUMeter.h"
#include "app/controls/VUMeterFeed.h"
#include "app/core/Registry.h"
#include "tests/support/Screenshot.h"

#include <wx/dcmemory.h>
#include <wx/memconf.h>
#include <wx/panel.h>

#include <vector>

namespace {

// A meter that paints into a bitmap on request and lets the test fire its timer.
class CTestMeter : public CVUMeter {
public:
    CTestMeter() = default;
    CTestMeter(wxWindow* parent, wxSize size) : CVUMeter(parent, 4242, wxPoint(0, 0), size) {
        // The event is not skipped, so it ends here. Its integer is the threshold in tenths of a
        // dB: -403 means -40.3 dB.
        Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { thresholds.push_back(event.GetInt()); });
    }

    wxImage PaintNow() {
        const wxSize size = GetClientSize();
        wxBitmap bitmap(size);
        {
            // The inner block ends the DC's life, which releases the bitmap before ConvertToImage
            // reads it.
            wxMemoryDC dc(bitmap);
            Paint_Background(dc, size.x, size.y, GetColors(0));
            Paint(dc, size.x, size.y, GetColors(0));
        }
        return bitmap.ConvertToImage();
    }
    void Tick(int count = 1, int id = kTimerId) {
        for (int i = 0; i < count; ++i) {
            // wxTimerEvent wants a non-const timer, hence the cast. The event is handed straight
            // to the window, so a tick works even when the timer was never started.
            wxTimerEvent event(const_cast<wxTimer&>(GetTimer()));
            // Replaces the id taken from the timer, which lets a test pose as a different timer.
            event.SetId(id);
            ProcessWindowEvent(event);
        }
    }
    void Mouse(wxEventType type, wxPoint pos, bool leftDown = false) {
        wxMouseEvent event(type);
        event.SetPosition(pos);
        // wxWidgets treats a motion event as dragging only if a button flag is set, so a drag
        // needs leftDown as well as the motion type.
        event.m_leftDown = leftDown;
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    void Wheel(int rotation) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        // With a delta of 120, a rotation of 120 is one wheel notch and 480 is four.
        event.m_wheelDelta = 120;
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    // Delivers the queued threshold events and answers them.
    std::vector<int> TakeThresholds() {
        // Thresholds are posted rather than sent at once; without this call the list would still
        // be empty after a mouse or wheel event.
        wxTheApp->ProcessPendingEvents();
        std::vector<int> taken;
        taken.swap(thresholds);
        return taken;
    }
    // A meter 466 high has its scale bottom at 426. The tests take 66 as the top of the scale,
    // which leaves a height of 360.
    int ScaleBottom() const { return GetClientSize().y - 40; }

    std::vector<int> thresholds;
};

class VUMeterTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // Both settings must be in place before the first paint, because with trigger value 0 the
        // handle is not positioned.
        registry.SetRecordTrig(CRegistry::ERecordTrig(1));
        registry.SetRecordThreshold(-40.0f);
    }
    CTestMeter* MakeMeter(wxSize size = wxSize(90, 466)) {
        auto* meter = new CTestMeter(frame, size);
        meter->UseRegistry(&registry);
        // This first paint gives the handle the rectangle that the mouse tests aim at.
        meter->PaintNow();
        return meter;
    }

    // Members are built in declaration order, so config has to stand before the registry that is
    // constructed from it.
    wxMemoryConfig config;
    CRegistry registry{config};
};

TEST_F(VUMeterTest, ActivationRunsTheFiftyMillisecondTimerAndDeactivationResets) {
    CTestMeter* meter = MakeMeter();
    EXPECT_FALSE(meter->IsActive());
    EXPECT_FALSE(meter->GetTimer().IsRunning());
    meter->Activate(true);
    EXPECT_TRUE(meter->IsActive());
    ASSERT_TRUE(meter->GetTimer().IsRunning());
    EXPECT_EQ(meter->GetTimer().GetInterval(), 50);
    EXPECT_FALSE(meter->GetTimer().IsOneShot());

    meter->AddMeterData(-20.0f, -20.0f, -3.0f, -4.0f);
    meter->Tick(1, wxID_ANY - 7); // some other timer: nothing happens
    EXPECT_EQ(meter->GetLevels().GetQueued(), 1u);
    meter->Tick();
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(0).m_peak, -3.0);
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(1).m_peak, -4.0);

    meter->SetRecording(true);
    meter->SetRecording(false);
    // Passing false does not end the recording state at once; here it is the deactivation below
    // that clears it.
    EXPECT_TRUE(meter->IsRecording());
    meter->Activate(false);
    EXPECT_FALSE(meter->GetTimer().IsRunning());
    EXPECT_FALSE(meter->IsRecording());
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(0).m_peak, VUMeter::kResetLevel);
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(0).m_hold, VUMeter::kResetLevel);
}

TEST_F(VUMeterTest, MonitorEventsFeedTheMeterThroughTheFeed) {
    CTestMeter* meter = MakeMeter();
    wxEvtHandler view;
    {
        CVUMeterFeed feed(view, *meter);
        CRecordMonitorDataEvent record(EVENT_RECORD_MONITOR_DATA, 0);
        record.SetChCnt(1);
        record.SetPeakLeft(-7.0f);
        record.SetPeakRight(-8.0f);
        view.ProcessEvent(record);
        CPlayerMonitorDataEvent player(EVENT_PLAYER_MONITOR_DATA, 0);
        player.SetPeakLeft(-2.0f);
        player.SetPeakRight(-9.0f);
        view.ProcessEvent(player);
    }
    EXPECT_EQ(meter->GetChCnt(), 1);
    ASSERT_EQ(meter->GetLevels().GetQueued(), 2u);
    meter->Tick();
    // One tick merges both queued entries and keeps the higher peak per channel: the left has -7
    // and -2, giving -2, and the right has -8 and -9, giving -8.
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(0).m_peak, -2.0);
    EXPECT_DOUBLE_EQ(meter->GetLevels().GetChannel(1).m_peak, -8.0);

    // Once the feed is gone the view's events no longer reach the meter.
    CPlayerMonitorDataEvent late(EVENT_PLAYER_MONITOR_DATA, 0);
    view.ProcessEvent(late);
    EXPECT_EQ(meter->GetLevels().GetQueued(), 0u);
}

TEST_F(VUMeterTest, PumpedUpdatesPaintTheBarInItsZoneColours) {
    frame->SetClientSize(wxSize(160, 480));
    CTestMeter* meter = MakeMeter();
    meter->Activate(true);
    const int barX = 21 + 5;
    const wxColour red = CSkin::GetColor(kColorMeterHigh);
    const wxColour orange = CSkin::GetColor(kColorMeterMid);
    const wxColour green = CSkin::GetColor(kColorMeterLow);
    const int bottom = meter->ScaleBottom();
    const int height = bottom - 66;
    auto at = [&](const wxImage& image, double dB) {
        // Samples two pixels below the line of the given level, so the probe lies inside the bar
        // rather than on a zone border.
        const int y = bottom - CVUMeter::GetPixelPosFromDB(dB, height) + 2;
        return wxColour(image.GetRed(barX, y), image.GetGreen(barX, y), image.GetBlue(barX, y));
    };

    meter->AddMeterData(-20.0f, -20.0f, 1.5f, 1.5f);
    meter->Tick();
    wxImage image = meter->PaintNow();
    for (double dB : {-0.5, -3.0, -30.0, -59.0}) {
        EXPECT_EQ(at(image, dB), red) << "a peak above full scale paints the whole bar red, at " << dB;
    }

    meter->Reset();
    meter->AddMeterData(-20.0f, -20.0f, -3.0f, -3.0f);
    meter->Tick(3); // without further data the level stands
    image = meter->PaintNow();
    EXPECT_EQ(at(image, -4.0), orange);
    EXPECT_EQ(at(image, -30.0), green);
    EXPECT_NE(at(image, -0.5), red);
    TestSupport::SaveScreenshot(*frame, "vumeter_orange");
}

TEST_F(VUMeterTest, ThresholdTextAndHandleFollowTheSettingAndAreClampedToTheFloor) {
    CTestMeter* meter = MakeMeter();
    const int bottom = meter->ScaleBottom();
    const int height = bottom - 66;
    const int y40 = bottom - CVUMeter::GetPixelPosFromDB(-40.0, height);
    // The corner form of wxRect includes both corners, so the handle is 69 wide and 13 high, with
    // the threshold line in its middle row.
    EXPECT_EQ(meter->GetHandleRect(), wxRect(wxPoint(6, y40 - 6), wxPoint(2 * 15 + 44, y40 + 6)));

    registry.SetRecordThreshold(-75.0f);
    meter->PaintNow();
    EXPECT_EQ(meter->GetHandleRect().GetTop(), bottom - 6) << "drawn at -60 dB";

    // Without the threshold trigger nothing is drawn and the handle stays where it was.
    registry.SetRecordTrig(CRegistry::ERecordTrig(0));
    registry.SetRecordThreshold(-10.0f);
    meter->PaintNow();
    EXPECT_EQ(meter->GetHandleRect().GetTop(), bottom - 6);
}

TEST_F(VUMeterTest, DraggingTheHandleSendsThresholdsInTenthsOfADb) {
    CTestMeter* meter = MakeMeter(); // scale height 360
    const int bottom = meter->ScaleBottom();
    // Six pixels below the top is the handle's middle row, the threshold line itself.
    const wxPoint handle = meter->GetHandleRect().GetPosition() + wxSize(10, 6);

    // A press outside the handle does not drag.
    meter->Mouse(wxEVT_LEFT_DOWN, wxPoint(60, 10));
    meter->Mouse(wxEVT_MOTION, wxPoint(60, 200), true);
    meter->Mouse(wxEVT_LEFT_UP, wxPoint(60, 200));
    EXPECT_TRUE(meter->TakeThresholds().empty());

    meter->Mouse(wxEVT_LEFT_DOWN, handle);
    struct SCase {
        int y;
        int tenths;
    };
    // 67 px above the bottom is -40.25 dB: rounded half away from zero.
    const std::vector<SCase> cases = {
        {bottom - 67, -403}, {66, 0}, {0, 0}, {bottom, -600}, {bottom + 50, -600}};
    // Each move must send exactly one event, even when the clamped value repeats, as with y 66 and
    // y 0, which both give 0.
    for (const SCase& c : cases) {
        meter->Mouse(wxEVT_MOTION, wxPoint(handle.x, c.y), true);
        EXPECT_TRUE(meter->IsDragging());
        EXPECT_EQ(meter->TakeThresholds(), std::vector<int>{c.tenths}) << "y " << c.y;
    }
    meter->Mouse(wxEVT_LEFT_UP, wxPoint(handle.x, bottom));
    EXPECT_FALSE(meter->IsDragging());
}

TEST_F(VUMeterTest, WheelStepsTheThresholdAndStopsAtTheEnds) {
    CTestMeter* meter = MakeMeter();
    struct SCase {
        float threshold;
        int rotation;
        int tenths;
    };
    // Turning the wheel forward lowers the threshold. One notch moves it 1 dB, four move it 2 dB
    // and six move it 3 dB; a rotation of 0 acts like one forward notch. At a limit the event is
    // still sent with the clamped value: -59.5 dB less 1 dB gives -600.
    const std::vector<SCase> cases = {
        {-40.0f, 120, -410},  {-40.0f, -120, -390}, {-40.0f, 0, -410}, {-40.0f, 480, -420},
        {-40.0f, -720, -370}, {-60.0f, 120, -600},  {0.0f, -120, 0},   {-59.5f, 120, -600},
    };
    for (const SCase& c : cases) {
        // Nothing writes the sent thresholds back, so each case sets its own start. No paint is
        // needed, as the wheel reads the registry directly.
        registry.SetRecordThreshold(c.threshold);
        meter->Wheel(c.rotation);
        EXPECT_EQ(meter->TakeThresholds(), std::vector<int>{c.tenths}) << c.threshold << " " << c.rotation;
    }
    meter->Enable(false);
    meter->Wheel(120);
    EXPECT_TRUE(meter->TakeThresholds().empty());
}

TEST_F(VUMeterTest, HoveringTheHandleHighlightsIt) {
    CTestMeter* meter = MakeMeter();
    const wxPoint handle = meter->GetHandleRect().GetPosition() + wxSize(10, 6);
    meter->Mouse(wxEVT_MOTION, handle);
    EXPECT_TRUE(meter->IsHighlighted());
    meter->Mouse(wxEVT_MOTION, wxPoint(60, 10));
    EXPECT_FALSE(meter->IsHighlighted());
    meter->Mouse(wxEVT_MOTION, handle);
    meter->Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    EXPECT_FALSE(meter->IsHighlighted());
}

TEST_F(VUMeterTest, LayoutsCreateTheMeterByClassName) {
    wxPanel* panel = LoadLayoutPanel(frame, "meter", R"(<?xml version="1.0"?>
<resource version="2.5.3.0"><object class="wxPanel" name="ID_METER_PANEL">
  <object class="CWidgetBase" name="ID_VUMETER_V" subclass="CVUMeter"><size>90,300</size></object>
</object></resource>)",
                                     "ID_METER_PANEL");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<CVUMeter*>(panel->FindWindow(XRCID("ID_VUMETER_V"))), nullptr);
    // The resource store is shared by the whole process, so the layout is removed to keep it from
    // other tests.
    wxXmlResource::Get()->Unload("meter");
}

} // namespace
