#include "tests/app/controls/ControlsFixture.h"

#include "app/controls/SpinButtons.h"
#include "app/controls/SpinCtrlCustom.h"

#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

namespace {

using SegmentPaintTest = ControlsFixture;

// Paints a widget's normal look into a bitmap of its own size for pixel probes.
template <class W> class TProbe : public W {
public:
    using W::W;
    wxImage Render() {
        const wxSize size = this->GetClientSize();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            const typename W::SColor& colors = this->GetColors(0);
            this->Paint_Background(dc, size.x, size.y, colors);
            this->Paint(dc, size.x, size.y, colors);
        }
        return bitmap.ConvertToImage();
    }
};

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST_F(SegmentPaintTest, PlusAndMinusSignsOnTheButtonBody) {
    auto* plus = new TProbe<CButtonPlus>(frame, wxID_ANY, wxDefaultPosition, wxSize(25, 25));
    auto* minus = new TProbe<CButtonMinus>(frame, wxID_ANY, wxDefaultPosition, wxSize(25, 25));
    const CWidgetBase::SColor& colors = plus->GetColors(0);
    const wxImage plusImage = plus->Render();
    const wxImage minusImage = minus->Render();
    // a = b = 23: the upright runs at x 12 from y 6 to 18, the bar at y 12 from x 6 to 18.
    EXPECT_EQ(At(plusImage, 12, 9), colors.m_text);
    EXPECT_EQ(At(plusImage, 9, 12), colors.m_text);
    EXPECT_EQ(At(plusImage, 8, 8), colors.m_body);
    EXPECT_EQ(At(minusImage, 12, 9), colors.m_body);
    EXPECT_EQ(At(minusImage, 9, 12), colors.m_text);
    EXPECT_EQ(At(minusImage, 0, 12), colors.m_background);
}

TEST_F(SegmentPaintTest, SpinnerEndsAreSquaredTowardTheText) {
    auto* left = new TProbe<CButtonSegment2>(frame, wxID_ANY, wxDefaultPosition, wxSize(22, 25));
    left->SetKind(CButtonSegment2::kLeft);
    auto* right = new TProbe<CButtonSegment2>(frame, wxID_ANY, wxDefaultPosition, wxSize(22, 25));
    right->SetKind(CButtonSegment2::kRight);
    const CWidgetBase::SColor& colors = left->GetColors(0);
    const wxImage leftImage = left->Render();
    const wxImage rightImage = right->Render();
    // The inner corner is filled by the square, the outer one stays rounded.
    EXPECT_EQ(At(leftImage, 20, 2), colors.m_body);
    EXPECT_NE(At(leftImage, 1, 1), colors.m_body);
    EXPECT_EQ(At(rightImage, 1, 2), colors.m_body);
    EXPECT_NE(At(rightImage, 21, 1), colors.m_body);
    // A = 21, B = 24: the minus at y 13, the plus also has its upright at x 11.
    EXPECT_EQ(At(leftImage, 10, 13), colors.m_outline);
    EXPECT_EQ(At(rightImage, 11, 9), colors.m_outline);
    EXPECT_EQ(At(leftImage, 11, 9), colors.m_body);
}

} // namespace
