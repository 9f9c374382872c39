/*
 * Turns audio data into pixel points and draws them as a waveform. The level and frame ranges and
 * the strip size must be set before Render, which lays out the point buffer, fills it from the
 * data and then works out the areas without data. Segments are added after that, because they are
 * cut to the rendered points. Drawing only reads those points, either through a cached picture for
 * plain cairo contexts or as direct strokes. Points are stored with y relative to the middle line
 * of a strip, so the same buffer serves wherever the strip lies.
 */
#include "Src/Panel/Graph/Curve.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "app/controls/skin/Colour.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Plot {

// Values live here only from one read until the points are made from them. The next column or the
// next curve overwrites them, so two curves must not render at the same time.
float CCurve::s_min[2];
float CCurve::s_max[2];
float CCurve::s_smp[2];

namespace {

wxPen SolidPen(const wxColour& colour) {
    return wxPen(colour, 1, wxPENSTYLE_SOLID);
}

// Zeroing both channels before a read means that a read filling just one of them leaves the other
// at 0 instead of the value of the previous column.
void ClearScratch(float* values) {
    values[0] = 0.0f;
    values[1] = 0.0f;
}

} // namespace

CCurve::CCurve(const SCurveAttr& attr, std::shared_ptr<const VAudio::CAData> data, unsigned strips)
    : m_data(std::move(data)), m_strips(strips), m_attr(attr), m_pen(SolidPen(S_GetColor(attr.m_color))),
      m_penDark(SolidPen(G_Darker(S_GetColor(attr.m_color), 0.7))),
      m_penDark2(SolidPen(G_Darker(S_GetColor(attr.m_color2), 0.7))) {
    // A merged outline folds both channels into one envelope. With one strip only channel 0 would
    // be read, so stereo data gets a second strip here even though just the first block is drawn.
    if (m_attr.m_style == kCurveMergedOutline && m_data && m_data->GetChannelCount() == 2 && m_strips == 1)
        m_strips = 2;
}

// The default covers black as well as values outside the enumeration, so there is a colour for any
// input.
const wxColour& CCurve::S_GetColor(ECurveColor color) {
    switch (color) {
    case kCurveOrange:
        return Color::Curve_kOrange;
    case kCurveOrangeDark:
        return Color::Curve_kOrangeDark;
    case kCurveRed:
        return Color::Curve_kRed;
    case kCurveGreen:
        return Color::Curve_kGreen;
    case kCurveGrey:
        return Color::Curve_kGrey;
    default:
        return Color::Curve_kBlack;
    }
}

// The comparison is strict, as std::sort requires: two curves of equal position compare false both
// ways.
bool CCurve::S_SortByZPos(const CCurve* a, const CCurve* b) {
    return a->m_attr.m_zPos < b->m_attr.m_zPos;
}

// The offset is added in 64 bits and then clamped, so a range near the limits cannot wrap around:
// frame 2147483000 with an offset of 1000 becomes 2147483647. The points stay as they are until
// the next Render.
void CCurve::SetRange(const VAudio::SFrmRange& frames, const VAudio::SLvlRange& levels) {
    const auto shifted = [this](int32_t frame) {
        const int64_t value = int64_t{frame} + m_attr.m_frameOffset;
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    m_firstFrame = shifted(frames.m_first);
    m_lastFrame = shifted(frames.m_end);
    // An empty level range draws every value on the middle line.
    const float span = levels.m_max - levels.m_min;
    // The factor 2 / span pairs with the 0.5 used when points are made. Levels from -1 to 1 give a
    // scale of 1, so a value of 0.5 in a strip 100 pixels high lies 25 pixels above the middle. A
    // span that is not finite also gives scale 0.
    m_levelScale = (span != 0.0f && std::isfinite(span)) ? 2.0f / span : 0.0f;
}

// All three pens get the same colour without darkening, so highlighted segments no longer stand
// out. The pens are part of the picture key, so a changed colour also makes DrawPicture draw its
// picture again.
void CCurve::SetColor(const wxColour& colour) {
    m_pen = SolidPen(colour);
    m_penDark = SolidPen(colour);
    m_penDark2 = SolidPen(colour);
}

// The difference is taken in 64 bits because the two ends may lie further apart than an int32_t
// can hold. 44100 frames over 441 pixels give 100; without a width the result is 0, which callers
// must not divide by.
double CCurve::GetFramesPerPixel() const {
    if (m_area.x <= 0)
        return 0.0;
    return static_cast<double>(int64_t{m_lastFrame} - m_firstFrame) / m_area.x;
}

// The pointer is not checked here. Render enters the two paths that use this only when data is
// set.
VAudio::CAData& CCurve::Reader() const {
    // Reading moves only the reader's position; the audio itself is never changed.
    return const_cast<VAudio::CAData&>(*m_data);
}

// Each strip gets a block of two points per pixel column, so 2 strips of 300 pixels need 1200
// points. The buffer grows but never shrinks, and old points may remain in it; the length of 0 is
// what marks them as void.
void CCurve::Buffer_Allocate(int width) {
    const size_t needed = static_cast<size_t>(std::max(width, 0)) * m_strips * 2;
    if (!m_allocated || m_buffer.size() < needed)
        m_buffer.assign(needed, wxPoint(0, 0));
    m_allocated = true;
    m_blockWidth = std::max(width, 0);
    m_length = 0;
}

// The length is reset before anything is read, so a render that finds nothing to show leaves it at
// 0. RenderInvalidAreas relies on this: it returns for length 0 before it divides by the frames
// per pixel.
void CCurve::Render(IHost*) {
    Buffer_Allocate(m_area.x);
    // An empty shown range or strip has nothing to show: no frames per pixel exist.
    const double fpp = GetFramesPerPixel();
    if (m_data && m_blockWidth > 0 && m_lastFrame > m_firstFrame) {
        if (m_attr.m_style == kCurveOutline || m_attr.m_style == kCurveMergedOutline)
            RenderOutline(fpp);
        else
            RenderNormal(fpp);
    }
    RenderInvalidAreas(fpp);
}

void CCurve::RenderNormal(double fpp) {
    const ECurveStyle style = m_attr.m_style;
    int32_t format = m_strips == 1 ? VAudio::kReadCh0 : VAudio::kReadAll;
    if (style == kCurveLouder)
        format = VAudio::kReadAll;
    else if (style == kCurveFirst)
        format = VAudio::kReadCh0;
    else if (style == kCurveSecond)
        format = VAudio::kReadCh1;
    VAudio::CAData& data = Reader();
    data.InitBufferRead(format, m_firstFrame);
    const int width = m_blockWidth;
    const int height = m_area.y;
    int32_t n = 0;
    // Above two frames per pixel a column is shown by its minimum and maximum, two points with the
    // same x, which fills the block exactly at 2 * width. A column whose read fails adds no points
    // but x still advances, so later columns keep their place.
    if (fpp > 2.0) {
        for (int x = 0; x < width; ++x) {
            ClearScratch(s_min);
            ClearScratch(s_max);
            if (data.GetNextMinMax(fpp, s_min, s_max) != 0)
                continue;
            // The maxima alone decide, and the minimum follows from the same channel, so a column
            // never mixes the two channels. On a tie the first channel stays.
            if (style == kCurveLouder && std::fabs(s_max[1]) > std::fabs(s_max[0])) {
                s_min[0] = s_min[1];
                s_max[0] = s_max[1];
            }
            for (unsigned j = 0; j < m_strips; ++j) {
                const unsigned ch = style == kCurveSecond ? 1 : j;
                wxPoint* block = Block(j);
                // Pixel rows grow downwards, so the sign is turned to put positive levels above
                // the middle line.
                block[n] = wxPoint(x, -S_ToPixel(s_min[ch] * m_levelScale * height * 0.5));
                block[n + 1] = wxPoint(x, -S_ToPixel(s_max[ch] * m_levelScale * height * 0.5));
                if (style == kCurveSecond)
                    break;
            }
            n += 2;
        }
    } else {
        const double ppf = 1.0 / fpp;
        // The end frame is included so that the line reaches the right edge: 50 frames over 100
        // pixels put frame 50 at x = 100. The bound on n protects the block: 200 frames over 100
        // pixels would visit 201 frames, but the block holds 200 points. The 64-bit counter can
        // step past the largest int32_t.
        for (int64_t frame = m_firstFrame; frame <= m_lastFrame && n < 2 * width; ++frame) {
            ClearScratch(s_smp);
            if (data.GetNextBuffer(1, s_smp) != 0)
                continue;
            const int x = S_ToPixel(static_cast<double>(frame - m_firstFrame) * ppf);
            for (unsigned j = 0; j < m_strips; ++j) {
                float v = s_smp[j < 2 ? j : 1];
                if (style == kCurveLouder)
                    v = std::fabs(s_smp[1]) > std::fabs(s_smp[0]) ? s_smp[1] : s_smp[0];
                Block(j)[n] = wxPoint(x, -(S_ToPixel(v * m_levelScale * height) / 2));
            }
            n += 1;
        }
    }
    m_length = n;
    data.EndBufferRead();
}

void CCurve::RenderOutline(double fpp) {
    const int32_t first = m_attr.m_outlineFirst;
    const int32_t end = m_attr.m_outlineEnd;
    // An outline wholly outside the view draws nothing. The length is still 0 from
    // Buffer_Allocate, so the whole strip then counts as invalid.
    if ((end != 0 && end <= m_firstFrame) || (first != 0 && first >= m_lastFrame))
        return;
    const bool merge = m_attr.m_style == kCurveMergedOutline;
    const double scale = m_attr.m_frameScale;
    const int width = m_blockWidth;
    VAudio::CAData& data = Reader();
    const int32_t format = m_strips == 1 ? VAudio::kReadCh0 : VAudio::kReadAll;
    const int32_t cycle = data.GetRootKeyCycle();
    int64_t start = m_firstFrame;
    int off = 0;
    // An outline that begins inside the view is moved right to its first frame: with the view at
    // 1000, the outline at 3000 and 100 frames per pixel, it starts in column 20.
    if (first != 0 && first > m_firstFrame) {
        start = first;
        off = S_ToPixel((static_cast<double>(first) - m_firstFrame) * (1.0 / fpp));
    }
    const int64_t limit = end != 0 ? std::min(m_lastFrame, end) : m_lastFrame;
    int32_t pairs = 0;
    // When a pixel covers more than one cycle, the extremes of each column already form an
    // envelope. Closer in, single columns would trace the wave itself, so the other branch reads
    // windows longer than a cycle.
    if (fpp > cycle) {
        data.InitBufferRead(format, S_ToPixel(start * scale));
        double position = static_cast<double>(start);
        for (int c = 0; c < width && position < limit; ++c, position += fpp) {
            if (data.GetNextMinMax(fpp * scale, s_min, s_max) == 0)
                AssignMinMaxPoint(pairs++, off + c, merge);
        }
    } else {
        // A window of a little more than one cycle per pair; at least one frame, so the walk ends.
        const int32_t w = std::max(1, static_cast<int32_t>(cycle / 2 * 2.1));
        data.InitBufferRead(format, S_ToPixel((start - w) * scale));
        const int base = S_ToPixel(off - w / fpp);
        // Windows start one window before the first frame and run on past the limit, so the
        // envelope has points on both sides of the drawn part for S_ClipEnvelope to choose from.
        // With start 0, w 42 and limit 420 there are 13 windows, beginning at frames -42 to 462. A
        // failed read still advances r, so later points keep their x.
        for (int64_t r = 0; (start - 2 * w) + r <= limit && pairs < width; r += w) {
            if (data.GetNextMinMax(w * scale, s_min, s_max) == 0)
                AssignMinMaxPoint(pairs++, S_ToPixel(r * (1.0 / fpp)) + base, merge);
        }
    }
    data.EndBufferRead();
    // The length counts both envelopes, but they are not adjacent: the lower one starts at the
    // block's beginning and the upper one m_blockWidth points later.
    m_length = 2 * pairs;
}

// Writes the lower point at index and the upper one a block width further, so index must stay
// below that width. For a merged outline the 3 pixels push both sides outwards: at height 100 and
// scale 1, extremes of -0.4 and 0.6 give y = 23 and y = -33.
void CCurve::AssignMinMaxPoint(int32_t index, int x, bool merge) {
    const int height = m_area.y;
    const int width = m_blockWidth;
    if (merge) {
        float lowest = s_min[0];
        float highest = s_max[0];
        for (unsigned j = 1; j < m_strips && j < 2; ++j) {
            lowest = std::min(lowest, s_min[j]);
            highest = std::max(highest, s_max[j]);
        }
        wxPoint* block = Block(0);
        block[index] = wxPoint(x, 3 - S_ToPixel(height * lowest * m_levelScale * 0.5));
        block[index + width] = wxPoint(x, -S_ToPixel(height * highest * m_levelScale * 0.5) - 3);
        return;
    }
    for (unsigned j = 0; j < m_strips && j < 2; ++j) {
        wxPoint* block = Block(j);
        block[index] = wxPoint(x, -S_ToPixel(s_min[j] * m_levelScale * height * 0.5));
        block[index + width] = wxPoint(x, -S_ToPixel(s_max[j] * m_levelScale * height * 0.5));
    }
}

void CCurve::RenderInvalidAreas(double fpp) {
    m_invalid[0] = wxRect();
    m_invalid[1] = wxRect();
    const int width = m_blockWidth;
    const int height = m_area.y;
    // Without points the whole strip is invalid. Everything below may count on at least one point,
    // on data being present and on a positive number of frames per pixel.
    if (m_length == 0) {
        m_invalid[0] = wxRect(0, 0, width, height);
        return;
    }
    const bool outline = m_attr.m_style == kCurveOutline || m_attr.m_style == kCurveMergedOutline;
    // An outline's last point is the end of its lower envelope.
    const int32_t last = outline ? m_length / 2 - 1 : m_length - 1;
    int c = m_buffer[0].x;
    int d = m_buffer[static_cast<size_t>(last)].x;
    const double ppf = 1.0 / fpp;
    // At this zoom the edges come from the frame numbers, not from the points. With 2 pixels per
    // frame, a view starting at frame -50 has its data begin at x = 100; a view 400 pixels wide
    // that ends at frame 200 over 150 frames of data has it end at x = 300.
    if (fpp <= 2.0) {
        if (m_firstFrame < 0)
            c = S_ToPixel(-static_cast<double>(m_firstFrame) * ppf);
        const int32_t length = m_data->GetLength();
        if (length < m_lastFrame)
            d = S_ToPixel(width - (static_cast<double>(m_lastFrame) - length) * ppf);
    }
    // Half the width of a frame, so that the area stops short of the first point instead of
    // touching it. At 2 pixels per frame and data from x = 100, the left area is 99 pixels wide.
    const int h = S_ToPixel(0.5 * ppf);
    if (c >= 2)
        m_invalid[0] = wxRect(0, 0, c - h, height);
    if (d < width - 1)
        m_invalid[1] = wxRect(d + h, 0, width - d, height);
}

// Only the outline styles use this range, and they draw nothing until it has been set.
void CCurve::SetActiveRange(const SPxlRange& range) {
    m_active = range;
    m_activeSet = true;
}

// Sorts the caller's list in place, then appends it to the segments with the gaps filled by the
// rest kind. Points from 0 to 100 and one range from 20 to 40 give 0..20 rest, 20..40 as passed,
// 40..100 rest. Earlier segments stay unless ClearSelectedRange is called first, and without
// rendered points nothing is appended.
void CCurve::AddCurveRange(std::vector<SCurveRange>& ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const SCurveRange& a, const SCurveRange& b) { return a.start < b.start; });
    if (m_length == 0)
        return;
    int32_t a = m_buffer[0].x;
    const int32_t z = m_buffer[static_cast<size_t>(m_length - 1)].x;
    for (const SCurveRange& range : ranges) {
        if (a < range.start)
            m_ranges.push_back({a, std::min(range.start, z), SCurveRange::kKindRest});
        m_ranges.push_back(range);
        a = std::min(range.stop, z);
    }
    if (a < z)
        m_ranges.push_back({a, z, SCurveRange::kKindRest});
}

// Expects points and ranges in ascending x, since the cursor never moves back. Each run starts on
// the point where the previous one ended, so no gap shows where the pen changes: ten points at x 0
// to 9 with ranges 0..4 and 4..10 give the runs 0..4 and 4..9.
std::vector<CCurve::SRun> CCurve::S_FindRuns(const wxPoint* points, int32_t count,
                                             const std::vector<SCurveRange>& ranges) {
    std::vector<SRun> runs;
    int32_t cursor = 0;
    for (const SCurveRange& range : ranges) {
        int32_t from = cursor;
        while (from < count && points[from].x < range.start)
            ++from;
        if (from >= count)
            continue;
        int32_t to = from + 1;
        while (to < count - 1 && points[to].x < range.stop)
            ++to;
        // When only the last point is left, from + 1 lies past the end. The clamp makes a run with
        // equal ends, which S_DrawRange does not stroke.
        to = std::min(to, count - 1);
        runs.push_back({from, to, range.kind});
        cursor = to;
    }
    return runs;
}

const wxPen& CCurve::PenFor(int32_t kind) const {
    if (kind == 2 || kind == SCurveRange::kKindActive)
        return m_pen;
    if (kind == SCurveRange::kKindSelected)
        return m_penDark;
    return m_penDark2;
}

// The toolkit strokes a polyline as one path, and a path whose segments cross each
// other (a curve of minima and maxima zig-zags across the strip at every pixel) takes
// time that grows far faster than its length: short runs sharing their end points
// look the same and stay fast. Each run is one stroke of its own; on cairo the
// first goes through the toolkit, which sets the pen, and the others go to cairo
// directly with the toolkit's half-pixel offset, skipping the toolkit's path objects
// that cost more than the stroke of a short run.
void CCurve::S_DrawRange(wxDC& dc, const wxPoint* points, int from, int to, const wxPoint& offset) {
    // Four segments are five points, and the next run begins on the last of them: 10 segments
    // become the points 0..4, 4..8 and 8..10.
    constexpr int kSegmentsPerRun = 4;
    int start = from;
    const auto toolkitRun = [&] {
        const int end = std::min(start + kSegmentsPerRun, to);
        dc.DrawLines(end - start + 1, points + start, offset.x, offset.y);
        start = end;
    };
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        while (start < to)
            toolkitRun();
        return;
    }
    if (start < to)
        toolkitRun();
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    // The saved state confines the half-pixel shift to these strokes. Without the restore it would
    // move whatever is drawn next on the same context.
    cairo_save(cr);
    if (gc->ShouldOffset())
        cairo_translate(cr, 0.5, 0.5);
    for (; start < to; start += kSegmentsPerRun) {
        const int end = std::min(start + kSegmentsPerRun, to);
        cairo_move_to(cr, points[start].x + offset.x, points[start].y + offset.y);
        for (int i = start + 1; i <= end; ++i)
            cairo_line_to(cr, points[i].x + offset.x, points[i].y + offset.y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void CCurve::Draw(wxDC& dc, unsigned strip, const wxRect& stripRect) {
    if (m_length == 0)
        return;
    // Curves are drawn pixel by pixel, where smoothing the edges only costs time.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The mode belongs to the caller's context, so it is remembered and put back after drawing.
    const wxAntialiasMode smoothing = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
    if (gc)
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    if (!DrawPicture(dc, strip, stripRect))
        DrawPoints(dc, strip, stripRect);
    if (gc)
        gc->SetAntialiasMode(smoothing);
}

void CCurve::SSurfaceRelease::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

// A curve's strip is drawn into a picture of its own, kept while the points, runs,
// pens and strip size stay as they were (the play line or a marker drag redraws the
// plot over an unchanged curve), and laid over the strip. Only pixels a pen set are
// opaque in it and every pen is opaque, so laying it over sets exactly the pixels the
// strokes set. Outlines, translucent pens and device contexts that are not plain
// cairo ones are drawn directly.
bool CCurve::DrawPicture(wxDC& dc, unsigned strip, const wxRect& stripRect) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    const ECurveStyle style = m_attr.m_style;
    // Styles other than normal draw the first block whichever strip is asked for.
    const unsigned block = style == kCurveNormal ? strip : 0;
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || style == kCurveOutline ||
        style == kCurveMergedOutline || block >= m_strips || stripRect.IsEmpty())
        return false;
    // The picture has one pixel per device pixel. Under any scaling it would be resampled and no
    // longer match direct strokes.
    double scaleX = 0.0;
    double scaleY = 0.0;
    dc.GetUserScale(&scaleX, &scaleY);
    if (scaleX != 1.0 || scaleY != 1.0 || dc.GetContentScaleFactor() != 1.0)
        return false;
    for (const wxPen* pen : {&m_pen, &m_penDark, &m_penDark2})
        if (pen->GetColour().Alpha() != wxALPHA_OPAQUE)
            return false;

    SPictureKey key;
    key.size = stripRect.GetSize();
    key.areaHeight = m_area.y;
    key.pens = {m_pen, m_penDark, m_penDark2};
    // The key holds its own copy of the points, so a new render that yields the same points still
    // finds the picture valid.
    key.points.assign(Block(block), Block(block) + m_length);
    key.runs = S_FindRuns(key.points.data(), m_length, m_ranges);
    // Growing the list may move its elements, so this must come before the reference to the
    // strip's picture is taken.
    if (m_pictures.size() <= strip)
        m_pictures.resize(strip + 1);
    SPicture& picture = m_pictures[strip];
    if (!picture.surface || !(picture.key == key)) {
        if (!picture.surface || picture.key.size != key.size)
            picture.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.size.x, key.size.y));
        cairo_t* cr = cairo_create(picture.surface.get());
        // A surface of unchanged size is used again and still holds the old strokes, so it is
        // wiped first. The operator must then go back to over, or the strokes would erase instead
        // of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        wxGraphicsContext* own = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        // The picture takes the half-pixel setting of the target, so that lines fall on the same
        // pixels as direct strokes would.
        own->EnableOffset(gc->OffsetEnabled());
        own->SetAntialiasMode(wxANTIALIAS_NONE);
        {
            // The device context takes ownership of the graphics context and frees it at the end
            // of this block, before the cairo context is released and the surface is flushed for
            // use as a source.
            wxGCDC pictureDC(own);
            DrawPoints(pictureDC, strip, wxRect(wxPoint(0, 0), key.size));
        }
        cairo_destroy(cr);
        cairo_surface_flush(picture.surface.get());
        picture.key = std::move(key);
    }
    auto* target = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_save(target);
    cairo_set_source_surface(target, picture.surface.get(), stripRect.x, stripRect.y);
    cairo_paint(target);
    cairo_restore(target);
    return true;
}

void CCurve::DrawPoints(wxDC& dc, unsigned strip, const wxRect& stripRect) {
    dc.SetPen(m_pen);
    // Moves the middle line into place: a strip at y = 100 that is 80 pixels high has its middle
    // at 140, so a point at y = -25 is drawn at 115.
    const wxPoint offset(stripRect.x, stripRect.y + m_area.y / 2);
    const ECurveStyle style = m_attr.m_style;
    if (style == kCurveOutline || style == kCurveMergedOutline) {
        // A merged outline keeps its one envelope in the first block.
        const unsigned block = style == kCurveMergedOutline ? 0 : strip;
        if (block >= m_strips)
            return;
        const wxPoint* lower = Block(block);
        DrawLines_Limited(dc, lower, m_length / 2, offset);
        DrawLines_Limited(dc, lower + m_blockWidth, m_length / 2, offset);
        return;
    }
    const unsigned block = style == kCurveNormal ? strip : 0;
    if (block >= m_strips)
        return;
    const wxPoint* points = Block(block);
    for (const SRun& run : S_FindRuns(points, m_length, m_ranges)) {
        dc.SetPen(PenFor(run.kind));
        S_DrawRange(dc, points, run.from, run.to, offset);
    }
}

// Cuts an envelope of ascending x to lo..hi and sets an end point on each border with the height
// of the nearer neighbour, the earlier one on a tie. Points at x 0, 10, 20, 30 cut to 12..25 give
// 12 with the height of 10, then 20, then 25 with the height of 20. If all points lie left of lo,
// the result is empty.
void CCurve::S_ClipEnvelope(const wxPoint* points, int32_t count, int lo, int hi, std::vector<wxPoint>& out) {
    out.clear();
    int32_t i = 0;
    while (i < count && points[i].x < lo)
        ++i;
    if (i >= count)
        return;
    const auto nearer = [](const wxPoint& earlier, const wxPoint& later, int x) {
        return std::abs(later.x - x) < std::abs(earlier.x - x) ? later : earlier;
    };
    out.push_back(wxPoint(lo, (i > 0 ? nearer(points[i - 1], points[i], lo) : points[i]).y));
    int32_t k = i;
    for (; k < count; ++k) {
        if (points[k].x == hi) {
            out.push_back(points[k]);
            return;
        }
        if (points[k].x > hi)
            break;
        out.push_back(points[k]);
    }
    // The walk ended past hi or ran out of points: the end point takes the nearer of the last two.
    const int32_t later = std::min(k, count - 1);
    const wxPoint& end = later > 0 ? nearer(points[later - 1], points[later], hi) : points[later];
    out.push_back(wxPoint(hi, end.y));
}

void CCurve::DrawLines_Limited(wxDC& dc, const wxPoint* points, int32_t count, const wxPoint& offset) {
    if (!m_activeSet || m_active.start == m_active.stop)
        return;
    // The active range may reach beyond the strip, so both ends are held to its pixels before the
    // cut.
    const int lo = std::max(m_active.start, 0);
    const int hi = std::min(m_area.x, m_active.stop);
    S_ClipEnvelope(points, count, lo, hi, m_scratch);
    if (m_scratch.size() >= 2)
        dc.DrawLines(static_cast<int>(m_scratch.size()), m_scratch.data(), offset.x, offset.y);
}

// The strip number is ignored, because the areas are the same for all channels; they are stored
// relative to a strip and moved to its place here.
void CCurve::DrawInvalidAreas(wxDC& dc, unsigned, const wxRect& stripRect) const {
    dc.SetPen(SolidPen(Color::Curve_kInvalid));
    dc.SetBrush(wxBrush(Color::Curve_kInvalid, wxBRUSHSTYLE_SOLID));
    for (const wxRect& area : m_invalid) {
        if (!area.IsEmpty())
            dc.DrawRectangle(area.x + stripRect.x, area.y + stripRect.y, area.width, area.height);
    }
}

} // namespace Plot
