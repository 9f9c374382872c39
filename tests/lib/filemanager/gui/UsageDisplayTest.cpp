// The usage bar and circle painted into a bitmap: the pixel columns of each segment, the
// circle's grey in the light and the dark appearance, and the outline alone without data.
#include "lib/filemanager/gui/UsageBase.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <array>
#include <string>

namespace {

using Quarn::FileManager::View::CUsageBar;
using Quarn::FileManager::View::CUsageCircle;

class UsageDisplayTest : public testing::Test {
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "usage"); }
    void TearDown() override { m_frame->Destroy(); }

    // The colour of each pixel column of the bar's middle row, one letter each: U used,
    // D deleted, F free, B background, K frame; runs are written once with their length.
    static std::string Columns(const wxImage& image) {
        std::string runs;
        char last = 0;
        int count = 0;
        const auto flush = [&] {
            if (count)
                runs += std::string(1, last) + std::to_string(count) + " ";
        };
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour c(image.GetRed(x, 4), image.GetGreen(x, 4), image.GetBlue(x, 4));
            char letter = '?';
            if (c == wxColour(224, 116, 116) || c == wxColour(255, 0, 0))
                letter = 'U';
            else if (c == wxColour(224, 224, 116) || c == wxColour(255, 255, 0))
                letter = 'D';
            else if (c == wxColour(116, 224, 116) || c == wxColour(0, 255, 0))
                letter = 'F';
            else if (c == wxColour(10, 20, 30))
                letter = 'B';
            else if (c == wxColour(30, 30, 30))
                letter = 'K';
            if (letter != last) {
                flush();
                last = letter;
                count = 0;
            }
            ++count;
        }
        flush();
        return runs;
    }
    wxImage PaintBar(double free, double deleted, double used, bool deletedApart, bool bright = false) {
        auto* bar = new CUsageBar(m_frame, wxID_ANY, wxDefaultPosition, wxSize(350, 8));
        bar->SetUsage(free, deleted, used);
        bar->SetInterpretDeletedAsFree(!deletedApart);
        bar->SetBrightColors(bright);
        wxBitmap bitmap(350, 8, 24);
        {
            wxMemoryDC dc(bitmap);
            bar->Paint(dc, 350, 8, wxColour(10, 20, 30));
        }
        bar->Destroy();
        return bitmap.ConvertToImage();
    }
    wxImage PaintCircle(double free, double deleted, double used, bool dark, int size = 29) {
        auto* circle = new CUsageCircle(m_frame, wxID_ANY, wxDefaultPosition, wxSize(size, size));
        circle->SetUsage(free, deleted, used);
        wxBitmap bitmap(size, size, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDC dc(memory);
            circle->Paint(dc, size, size, dark);
        }
        circle->Destroy();
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* m_frame = nullptr;
};

TEST_F(UsageDisplayTest, BarSegmentsTakeTheirShareOfTheColumns) {
    struct SCase {
        double free, deleted, used;
        bool deletedApart, bright;
        const char* columns;
    } cases[] = {
        {30, 20, 50, true, false, "K1 U174 D70 F104 K1 "},
        {30, 20, 50, false, false, "K1 U174 F174 K1 "},
        {30, 20, 50, true, true, "K1 U174 D70 F104 K1 "},
        // One used column leaves the second in the background colour.
        {99.7, 0, 0.3, false, false, "K1 B1 F347 K1 "},
        // Nothing known: the frame around the background.
        {0, 0, 0, true, false, "K1 B348 K1 "},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Columns(PaintBar(c.free, c.deleted, c.used, c.deletedApart, c.bright)), c.columns)
            << c.free << " " << c.deleted << " " << c.used;
}

TEST_F(UsageDisplayTest, CircleFillsTheUsedSectorInTheGreyOfTheAppearance) {
    for (const bool dark : {false, true}) {
        const wxColour grey = dark ? wxColour(172, 172, 172) : wxColour(156, 156, 156);
        // All used: a full grey disc.
        EXPECT_EQ(At(PaintCircle(0, 0, 100, dark), 14, 14), grey) << dark;
        // Half used: the free half (twelve o'clock counter-clockwise to six, the left half)
        // stays open, the right half is filled.
        const wxImage half = PaintCircle(50, 0, 50, dark);
        EXPECT_EQ(At(half, 7, 14), *wxWHITE) << dark;
        EXPECT_EQ(At(half, 21, 14), grey) << dark;
        // The outline's left edge, drawn smooth.
        EXPECT_NE(At(half, 1, 14), *wxWHITE) << dark;
    }
}

TEST_F(UsageDisplayTest, CircleWithoutDataShowsItsOutlineOnly) {
    // No shares, shares below one percent that give no angle, all free, or too small to draw.
    for (const auto& shares : {std::array<double, 3>{0, 0, 0}, std::array<double, 3>{0.3, 0.3, 0.3},
                               std::array<double, 3>{80, 20, 0}}) {
        const wxImage image = PaintCircle(shares[0], shares[1], shares[2], false);
        EXPECT_EQ(At(image, 10, 14), *wxWHITE) << shares[0] << " " << shares[1] << " " << shares[2];
        EXPECT_EQ(At(image, 20, 14), *wxWHITE);
        EXPECT_NE(At(image, 27, 14), *wxWHITE) << "the outline";
    }
    const wxImage tiny = PaintCircle(0, 0, 100, false, 4);
    const wxImage tinyEmpty = PaintCircle(0, 0, 0, false, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tiny.GetData()), 4 * 4 * 3),
              std::string(reinterpret_cast<const char*>(tinyEmpty.GetData()), 4 * 4 * 3));
}

} // namespace
