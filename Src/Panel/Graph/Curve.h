#pragma once

#include "Src/Panel/Graph/PlotHost.h"
#include "app/audio/AData.h"
#include "app/audio/Types.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class wxDC;
typedef struct _cairo_surface cairo_surface_t;

// The colour of a curve.
enum ECurveColor : int32_t {
    kCurveOrange = 0,
    kCurveOrangeDark = 1,
    kCurveRed = 2,
    kCurveBlack = 3,
    kCurveGreen = 4,
    kCurveGrey = 5,
};

// How a curve shows its channels.
enum ECurveStyle : int32_t {
    kCurveNormal = 0,        // every channel in its own strip
    kCurveOutline = 1,       // per channel the upper and lower envelope
    kCurveMergedOutline = 2, // one envelope over all channels, 3 pixels wider each side
    kCurveLouder = 3,        // per pixel or frame the channel of larger magnitude
    kCurveFirst = 4,         // the first channel only
    kCurveSecond = 5,        // the second channel only
};

// The painting order of curves: lower values are drawn first.
enum ECurveZPos : int32_t {
    kCurveZBack = 0,
    kCurveZMain = 1,
    kCurveZFront = 2,
};

// How a curve is drawn.
struct SCurveAttr {
    SCurveAttr() = default;
    SCurveAttr(ECurveColor color, ECurveColor color2, ECurveZPos zPos, ECurveStyle style)
        : m_zPos(zPos), m_color(color), m_color2(color2), m_style(style) {}

    ECurveZPos m_zPos = kCurveZMain;
    ECurveColor m_color = kCurveOrange;
    ECurveColor m_color2 = kCurveGrey;
    ECurveStyle m_style = kCurveNormal;
    int32_t m_frameOffset = 0;  // added to the shown range before reading
    int32_t m_outlineFirst = 0; // first frame of an outline, 0 for no limit
    int32_t m_outlineEnd = 0;   // end frame of an outline, 0 for no limit
    double m_frameScale = 1.0;  // data frames per shown frame, for outlines
};

namespace Plot {

// One waveform of the plot: audio data turned into points for the shown frame
// and level ranges, one block of points per channel strip, drawn with pens that
// change where the plot asks for highlighted segments; it also works out where
// the view has no data. Main thread only.
class CCurve {
public:
    // A run of consecutive points drawn with one pen.
    struct SRun {
        int32_t from = 0;
        int32_t to = 0;
        int32_t kind = SCurveRange::kKindRest;

        bool operator==(const SRun&) const = default;
    };

    CCurve(const SCurveAttr& attr, std::shared_ptr<const VAudio::CAData> data, unsigned strips);

    static const wxColour& S_GetColor(ECurveColor color);
    static bool S_SortByZPos(const CCurve* a, const CCurve* b);

    void SetRange(const VAudio::SFrmRange& frames, const VAudio::SLvlRange& levels);
    void SetChannelArea(const wxSize& area) { m_area = area; }
    void SetColor(const wxColour& colour);
    void Render(IHost* host);
    void SetActiveRange(const SPxlRange& range);
    void ClearSelectedRange() { m_ranges.clear(); }
    void AddCurveRange(std::vector<SCurveRange>& ranges);
    void Draw(wxDC& dc, unsigned strip, const wxRect& stripRect);
    void DrawInvalidAreas(wxDC& dc, unsigned strip, const wxRect& stripRect) const;

    bool IsValid() const { return m_allocated; }
    const std::shared_ptr<const VAudio::CAData>& GetData() const { return m_data; }
    void Buffer_Allocate(int width);
    const wxPoint* Buffer_Get() const { return m_buffer.data(); }
    size_t Buffer_Capacity() const { return m_buffer.size(); }
    int32_t Buffer_Length() const { return m_length; }
    const wxPoint* Point_Get(unsigned i) const { return &m_buffer.at(i); }

    ECurveStyle GetStyle() const { return m_attr.m_style; }
    ECurveZPos GetZPos() const { return m_attr.m_zPos; }
    const wxPen& GetPen() const { return m_pen; }
    unsigned GetStripCount() const { return m_strips; }
    int32_t GetFirstFrame() const { return m_firstFrame; }
    int32_t GetLastFrame() const { return m_lastFrame; }
    double GetFramesPerPixel() const;
    float GetLevelScale() const { return m_levelScale; }
    const wxRect& GetInvalidArea(int side) const { return m_invalid[side]; }
    const std::vector<SCurveRange>& GetSegments() const { return m_ranges; }

    // The runs of the segment list over count points (normal styles).
    static std::vector<SRun> S_FindRuns(const wxPoint* points, int32_t count,
                                        const std::vector<SCurveRange>& ranges);
    // The points of an envelope cut to the pixels lo..hi (outline styles); fewer
    // than two points when nothing is to be drawn.
    static void S_ClipEnvelope(const wxPoint* points, int32_t count, int lo, int hi,
                               std::vector<wxPoint>& out);
    static void S_DrawRange(wxDC& dc, const wxPoint* points, int from, int to, const wxPoint& offset);

    // What the data returned for one column or frame, channel 0 and 1; all curves share them.
    static float s_min[2];
    static float s_max[2];
    static float s_smp[2];

private:
    VAudio::CAData& Reader() const;
    const wxPoint* Block(unsigned strip) const { return m_buffer.data() + size_t{strip} * 2 * m_blockWidth; }
    wxPoint* Block(unsigned strip) { return m_buffer.data() + size_t{strip} * 2 * m_blockWidth; }
    void DrawPoints(wxDC& dc, unsigned strip, const wxRect& stripRect);
    // False when the strip must be drawn directly.
    bool DrawPicture(wxDC& dc, unsigned strip, const wxRect& stripRect);
    void RenderNormal(double fpp);
    void RenderOutline(double fpp);
    void AssignMinMaxPoint(int32_t index, int x, bool merge);
    void RenderInvalidAreas(double fpp);
    void DrawLines_Limited(wxDC& dc, const wxPoint* points, int32_t count, const wxPoint& offset);
    const wxPen& PenFor(int32_t kind) const;

    std::shared_ptr<const VAudio::CAData> m_data;
    unsigned m_strips;
    std::vector<wxPoint> m_buffer;
    bool m_allocated = false;
    int m_blockWidth = 0; // the strip width the buffer was laid out for
    int32_t m_length = 0;
    wxRect m_invalid[2];
    SCurveAttr m_attr;
    wxPen m_pen;
    wxPen m_penDark;
    wxPen m_penDark2;
    int32_t m_firstFrame = 0;
    int32_t m_lastFrame = 0;
    float m_levelScale = 1.0f;
    wxSize m_area{0, 0};
    SPxlRange m_active;
    bool m_activeSet = false;
    std::vector<wxPoint> m_scratch;
    std::vector<SCurveRange> m_ranges;

    // What a strip's picture was drawn from.
    struct SPictureKey {
        wxSize size;
        int areaHeight = 0;
        std::array<wxPen, 3> pens;
        std::vector<wxPoint> points;
        std::vector<SRun> runs;
        bool operator==(const SPictureKey&) const = default;
    };
    struct SSurfaceRelease {
        void operator()(cairo_surface_t* surface) const;
    };
    struct SPicture {
        SPictureKey key;
        std::unique_ptr<cairo_surface_t, SSurfaceRelease> surface;
    };
    std::vector<SPicture> m_pictures; // per strip
};

} // namespace Plot
