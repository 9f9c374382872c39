#pragma once

#include "app/audio/Types.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Where a span is hung on the time axis: the anchor frame lies at the anchor
// fraction of the span (0.0 the left edge).
struct SAnchor {
    SAnchor() = default;
    SAnchor(int frame, double fraction) : m_frame(frame), m_fraction(fraction) {}
    bool operator==(const SAnchor&) const = default;

    int m_frame = 0;
    double m_fraction = 0.0;
};

// The horizontal spans a graph offers: the user's, all data, then 50 s down to 1 ms.
enum ESpanX : int {
    kSpanXUser = 0,
    kSpanXAll = 1,
    kSpanX50s = 2,
    kSpanX20s = 3,
    kSpanX10s = 4,
    kSpanX5s = 5,
    kSpanX2s = 6,
    kSpanX1s = 7,
    kSpanX500ms = 8,
    kSpanX200ms = 9,
    kSpanX100ms = 10,
    kSpanX50ms = 11,
    kSpanX20ms = 12,
    kSpanX10ms = 13,
    kSpanX1ms = 14,
};

// The vertical spans: the user's, the whole data's peak, the shown range's peak, fixed.
enum ESpanY : int {
    kSpanYUser = 0,
    kSpanYAll = 1,
    kSpanYVisible = 2,
    kSpanY1 = 3,
    kSpanY05 = 4,
    kSpanY01 = 5,
    kSpanY001 = 6,
};

// The arithmetic of a waveform graph's view: spans, zoom, the shown range and the
// grid lines with their labels. Every result is a whole number of frames, and no
// quotient is taken of a zero length.
namespace GraphSpan {

struct SGridLine {
    double value = 0.0; // a frame, or a level
    wxString label;
};

// The span in frames of a horizontal selector; stored is the user's span.
int S_SpanX(int selector, double rate, int dataLength, int stored);
// The span of a vertical selector for a data peak (negative: no data).
double S_SpanY(int selector, double stored, float peak);
// The range r zoomed by f around frame p (f > 1 zooms out), at most limit frames long.
VAudio::SFrmRange S_ZoomFactor(const VAudio::SFrmRange& r, int p, double f, int dataLength);

// What showing a frame range asks of the view: nothing, or the anchor and span to set.
struct SRangeRequest {
    bool change = false;
    SAnchor anchor;
    int span = 0;
};
SRangeRequest S_RangeRequest(const VAudio::SFrmRange& range, bool recordMode, double rate);

// The shown range for the anchor and span; the anchor's fraction is corrected when
// the anchor lies in the range and the fraction outside 0..1.
VAudio::SFrmRange S_ResolveRange(SAnchor& anchor, int span, bool preRoll);

// The frame grid of a shown range: the spacing and the lines with labels.
struct SFrameGrid {
    double spacing = 0.0;
    std::vector<SGridLine> lines;
};
SFrameGrid S_FrameGrid(const VAudio::SFrmRange& shown, double rate);

// The level grid between low and high for a vertical span.
std::vector<SGridLine> S_LevelGrid(double span, float low, float high);

// The scroll position of a line step from the thumb at t towards p, within the data.
int S_LineStep(int t, int p, int span, int dataLength);
// The X slider's value for a span and the span for a value.
int S_XSliderValue(int span);
int S_XSliderSpan(int value);
// The Y slider's value for a span and the span for a value.
int S_YSliderValue(double span);
double S_YSliderSpan(int value);
// The text of the zoom hint for a vertical zoom factor; empty at 1.0.
wxString S_ZoomHint(double zoom);
// A pinch factor held within 0.01 .. 100.
double S_PinchFactor(double factor);

} // namespace GraphSpan
