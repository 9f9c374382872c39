#include "app/kbd/KeyScale.h"
#include "app/project/Note.h"
#include "tests/Src/Panel/Keyboard/PnlKeyboardFixture.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>

using namespace Kbd;
using Project::EParamZone;
using TestSupport::PumpFor;

namespace {

// A picture of a display's painting, read back pixel by pixel.
template <typename TDisplay> wxImage Render(TDisplay& display, const wxSize& size) {
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        display.Paint(dc, size);
    }
    return bitmap.ConvertToImage();
}

bool IsDark(const wxImage& image, int x, int y, int limit = 110) {
    return image.GetRed(x, y) < limit && image.GetGreen(x, y) < limit && image.GetBlue(x, y) < limit;
}

bool IsBlack(const wxImage& image, int x, int y) {
    return IsDark(image, x, y, 30);
}

// Dark pixels in the rows, left of the column.
int DarkPixels(const wxImage& image, int right, int top, int bottom) {
    int count = 0;
    for (int y = std::max(0, top); y < std::min(image.GetHeight(), bottom); ++y)
        for (int x = 0; x < right; ++x)
            count += IsDark(image, x, y);
    return count;
}

double Gain(double dB) {
    return std::pow(10.0, dB / 20.0);
}

} // namespace

class DisplaysTest : public TestSupport::PnlKeyboardTest {
protected:
    CKeyboardPanelBase& Base() { return keyboard->GetBase(); }
    int X0() { return Base().GetCoord_ZoneBegin(Base().GetLowestKey()); }
    int X1() { return Base().GetCoord_ZoneEnd(Base().GetHighestKey()); }
    // The gain graph's segment of a key.
    SSegment Segment(int key) {
        return DivideEvenly(X0(), X1(),
                            Base().GetHighestKey() - Base().GetLowestKey() + 1)[key - Base().GetLowestKey()];
    }
    void SetNoteGain(int key, double gain) {
        project.Note_Set(key, Project::EParamNote::m_gain, Project::SValue(gain));
        Delivered();
    }
    void Click(wxWindow& window, const wxPoint& point) {
        simulator.MouseMove(window.ClientToScreen(point));
        PumpFor(40);
        simulator.MouseClick();
        PumpFor(60);
        Delivered();
    }
    int FocusedRoot() { return project.Focus_GetZone()->Get(EParamZone::m_rootKey).ToInt(); }

    const wxSize kGraphSize{kWidth, 50};
    const wxSize kMapSize{kWidth, 68};
};

TEST_F(DisplaysTest, TheGainGraphDrawsEachKeyAtItsGain) {
    const int h = kGraphSize.y;
    SetNoteGain(60, Gain(9.0));
    SetNoteGain(62, Gain(4.5));
    SetNoteGain(Base().GetHighestKey(), Gain(-4.5));
    const wxImage image = Render(*gainGraph, kGraphSize);

    const SSegment c4 = Segment(60);
    EXPECT_TRUE(IsDark(image, (c4.xs + c4.xe) / 2, GainToY(Gain(9.0), 9, h))) << "+9 dB at the top edge";
    EXPECT_EQ(GainToY(Gain(9.0), 9, h), 0);
    const SSegment d4 = Segment(62);
    EXPECT_EQ(GainToY(Gain(4.5), 9, h), 12);
    EXPECT_TRUE(IsDark(image, (d4.xs + d4.xe) / 2, 12));
    const SSegment b3 = Segment(59);
    EXPECT_TRUE(IsDark(image, (b3.xs + b3.xe) / 2, h / 2)) << "0 dB on the centre line";
    EXPECT_FALSE(IsDark(image, (b3.xs + b3.xe) / 2, 12));
    // The connector from the neighbour's height.
    EXPECT_TRUE(IsDark(image, c4.xs, 10));
    // The last key's segment ends at the keyboard's right edge.
    const SSegment last = Segment(Base().GetHighestKey());
    EXPECT_EQ(last.xe, X1());
    EXPECT_TRUE(IsDark(image, X1() - 1, 37));
    EXPECT_EQ(GainToY(Gain(-4.5), 9, h), 37);
    EXPECT_EQ(Segment(Base().GetLowestKey()).xs, X0());

    // The legend, right-aligned left of the keys: "+9 dB" at the top, "0 dB" in the middle, "-9 dB" at the
    // bottom.
    EXPECT_GT(DarkPixels(image, X0() - 1, 1, 10), 5);
    EXPECT_GT(DarkPixels(image, X0() - 1, h / 2 - 4, h / 2 + 4), 5);
    EXPECT_GT(DarkPixels(image, X0() - 1, h - 9, h), 5);
    EXPECT_EQ(DarkPixels(image, X0() - 1, 13, h / 2 - 6), 0) << "nothing between the labels";
}

TEST_F(DisplaysTest, TheGainGraphDrawsNothingBeforeItsInit) {
    auto* fresh = new CPnlNoteAttrGraph(frame, wxID_ANY);
    EXPECT_EQ(fresh->GetMode(), CPnlNoteAttrGraph::kModeNotInit);
    const wxImage image = Render(*fresh, kGraphSize);
    const wxColour background = CSkin::GetColor(kColorGrey224);
    int others = 0;
    for (int y = 0; y < kGraphSize.y; ++y)
        for (int x = 0; x < kGraphSize.x; ++x)
            others += image.GetRed(x, y) != background.Red();
    EXPECT_EQ(others, 0);
    fresh->Init(CPnlNoteAttrGraph::kModeBlank, &Base());
    EXPECT_EQ(Render(*fresh, kGraphSize).GetRed(X0() + 5, kGraphSize.y / 2), background.Red());
    fresh->Destroy();
}

TEST_F(DisplaysTest, AClickOnTheGainGraphFocusesTheKeyUnderIt) {
    Click(*gainGraph, wxPoint(Base().GetKeyCentreX(76), 20));
    EXPECT_EQ(project.Focus_GetNoteId(), 76);
    EXPECT_EQ(FocusedRoot(), 72);
    const auto before = Snapshot();
    Click(*gainGraph, wxPoint(X0() - 5, 20));
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "left of the keyboard";
}

TEST_F(DisplaysTest, TheMapViewDrawsEachZonesLevelAgainstTheLoudestSample) {
    const int h = kMapSize.y;
    EXPECT_NEAR(mapView->GetGlobalPeakLevel(), 0.5, 1e-3);
    const wxImage image = Render(*mapView, kMapSize);
    const std::array<int, 6> lines = MapLevelLines(h);
    const int zeroDb = lines[2];
    // The zone at 36 holds the loudest sample: its line on 0 dB.
    EXPECT_TRUE(IsBlack(image, Base().GetKeyCentreX(40), zeroDb));
    // The last take of the zone at 84 is four times quieter: -12 dB.
    const int quietY = MapLevelToY(20.0 * std::log10(0.125 / 0.5), h);
    EXPECT_TRUE(IsBlack(image, Base().GetKeyCentreX(88), quietY));
    EXPECT_FALSE(IsBlack(image, Base().GetKeyCentreX(88), zeroDb));
    // The frame and the scale's labels left of the keys, none starting left of 0.
    EXPECT_GT(DarkPixels(image, X0() - 1, lines[0] - 4, lines[0] + 4), 5);
    EXPECT_GT(DarkPixels(image, X0() - 1, lines[5] - 4, lines[5] + 4), 5);
    EXPECT_TRUE(IsDark(image, X0(), h / 2, 140));

    // A disabled zone is not drawn at all.
    project.Zone_Set(Zone(84), EParamZone::m_isEnabled, Project::SValue(false));
    Delivered();
    mapView->OnSynchronize(project, Project::CSync());
    EXPECT_FALSE(IsBlack(Render(*mapView, kMapSize), Base().GetKeyCentreX(88), quietY));
}

TEST_F(DisplaysTest, SilenceHasNoLevelLine) {
    // Every stroke disabled: no global peak, so no zone has a level.
    for (int root : {36, 48, 60, 72, 84})
        for (int32_t id : StrokeIds(root))
            project.Stroke_Enable(id, false);
    Delivered();
    mapView->OnSynchronize(project, Project::CSync());
    EXPECT_EQ(mapView->GetGlobalPeakLevel(), 0.0);
    const wxImage none = Render(*mapView, kMapSize);
    for (int y = 2; y < kMapSize.y - 2; ++y)
        EXPECT_FALSE(IsBlack(none, Base().GetKeyCentreX(40), y)) << y;

    // A silent sample beside a loud one: only the silent one has no line.
    project.Stroke_Enable(StrokeIds(36)[0], true);
    const int silent = AddMedia(TestSupport::WriteSine(dir, "silent.wav", 0.0).c_str());
    project.Stroke_Remove(StrokeIds(48)[0], Project::CProject::kFocusNone);
    AddWholeTake(48, silent);
    Delivered();
    mapView->OnSynchronize(project, Project::CSync());
    const wxImage silence = Render(*mapView, kMapSize);
    EXPECT_TRUE(IsBlack(silence, Base().GetKeyCentreX(40), MapLevelLines(kMapSize.y)[2]));
    for (int y = 2; y < kMapSize.y - 2; ++y)
        EXPECT_FALSE(IsBlack(silence, Base().GetKeyCentreX(50), y)) << y;
}

TEST_F(DisplaysTest, AClickOnTheMapViewFocusesTheZoneUnderIt) {
    const int band = size.takeRowHeight + 10;
    Click(*mapView, wxPoint(Base().GetKeyCentreX(74), band));
    EXPECT_EQ(FocusedRoot(), 72);

    // Outside the keyboard's key band (the take row) and on a key of no zone nothing changes.
    project.Zone_Set(Zone(36), EParamZone::m_btmNote, Project::SValue(30));
    Delivered();
    const auto before = Snapshot();
    Click(*mapView, wxPoint(Base().GetKeyCentreX(50), 3));
    Click(*mapView, wxPoint(Base().GetKeyCentreX(24), band));
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
}

TEST_F(DisplaysTest, ScreenshotOfTheDisplaysUnderTheKeyboard) {
    SetNoteGain(60, Gain(6.0));
    SetNoteGain(61, Gain(3.0));
    SetNoteGain(72, Gain(-6.0));
    mapView->OnSynchronize(project, Project::CSync());
    gainGraph->Refresh();
    PumpFor(50);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "kbdpanel-displays").empty());
}
