#include "Src/Panel/Graph/GraphSpan.h"

#include "Src/Panel/Graph/PlotHost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace GraphSpan {

namespace {

constexpr std::array<double, 13> kSpanSeconds = {50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.001};
constexpr std::array<double, 20> kTimeDivisions = {
    300, 120, 60, 30, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002};
constexpr std::array<int, 5> kSampleDivisions = {20, 10, 5, 2, 1};
constexpr std::array<double, 8> kLevelDivisions = {0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr double kSpanYFull = 2.1;

int ToInt(double value) {
    return Plot::S_ToPixel(value);
}

int Rounded(double value) {
    return ToInt(std::round(value));
}

wxString FrameLabel(double frame, double rate, size_t division) {
    const double seconds = frame / rate;
    if (division < 3)
        return wxString::Format("%d min", Rounded(seconds) / 60);
    if (division < 9)
        return wxString::Format("%d s", Rounded(seconds));
    if (division == 9)
        return wxString::Format("%.1f s", seconds);
    if (division < 18)
        return wxString::Format("%d ms", Rounded(frame * 1000 / rate));
    return wxString::Format("%.1f ms", frame * 1000 / rate);
}

} // namespace

int S_SpanX(int selector, double rate, int dataLength, int stored) {
    if (selector == kSpanXUser)
        return stored;
    if (selector == kSpanXAll)
        return dataLength;
    if (selector >= kSpanX50s && selector <= kSpanX1ms)
        return ToInt(std::trunc(rate * kSpanSeconds[static_cast<size_t>(selector - kSpanX50s)]));
    return 10;
}

double S_SpanY(int selector, double stored, float peak) {
    switch (selector) {
    case kSpanYUser:
        return stored;
    case kSpanYAll:
    case kSpanYVisible:
        return peak < 0.0f ? kSpanYFull : kSpanYFull * std::max(0.001, static_cast<double>(peak));
    case kSpanY05:
        return 1.05;
    case kSpanY01:
        return 0.21;
    case kSpanY001:
        return 0.1;
    default:
        return kSpanYFull;
    }
}

VAudio::SFrmRange S_ZoomFactor(const VAudio::SFrmRange& r, int p, double f, int dataLength) {
    const double first = r.m_first;
    const double end = r.m_end;
    const double length = end - first;
    const double limit = 4.0 * dataLength;
    if ((f > 1.0 && length >= limit) || length <= 0.0 || !(f > 0.0))
        return r;
    const double at = std::clamp(static_cast<double>(p), first, end);
    const double left = at - first;
    const double right = end - at;
    double newFirst = 0.0;
    double newEnd = 0.0;
    double newLength = 0.0;
    if (left < right) {
        const double newRight = std::trunc(f * right + 0.5);
        newLength = std::trunc(newRight / (right / length) + 0.5);
        newEnd = at + newRight;
        newFirst = newEnd - newLength;
    } else {
        const double newLeft = std::trunc(f * left + 0.5);
        newLength = std::trunc(newLeft / (left / length) + 0.5);
        newFirst = at - newLeft;
        newEnd = newFirst + newLength;
    }
    if (newLength > limit) {
        const double excess = newLength - limit;
        const double ratio = left / length;
        newFirst = std::trunc(newFirst + excess * ratio);
        newEnd = std::trunc(newEnd - (1.0 - ratio) * excess);
    }
    return {ToInt(newFirst), ToInt(newEnd)};
}

SRangeRequest S_RangeRequest(const VAudio::SFrmRange& range, bool recordMode, double rate) {
    double lo = std::min(range.m_first, range.m_end);
    const double hi = std::max(range.m_first, range.m_end);
    double length = hi - lo;
    if (hi - lo <= 9) {
        const double pad = (10 - (hi - lo)) * 0.5 + 0.5;
        lo = std::trunc(lo - pad);
        length = std::trunc(hi + pad) - lo;
    }
    const int n = std::abs(ToInt(length));
    if (recordMode) {
        if (n <= ToInt(std::trunc(rate * 20)))
            return {};
        return {true, SAnchor(0, 0.0), ToInt(std::trunc(static_cast<float>(n) * 1.3f))};
    }
    return {true, SAnchor(ToInt(lo), 0.0), n};
}

VAudio::SFrmRange S_ResolveRange(SAnchor& anchor, int span, bool preRoll) {
    const double s = span;
    double first = std::trunc(anchor.m_frame - anchor.m_fraction * s);
    if (!preRoll && first < 0)
        first = 0;
    const double end = first + s;
    const bool inside = anchor.m_frame >= first && anchor.m_frame <= end;
    if (inside && (anchor.m_fraction < 0.0 || anchor.m_fraction > 1.0) && s > 0)
        anchor.m_fraction = (anchor.m_frame - first) / s;
    return {ToInt(first), ToInt(end)};
}

SFrameGrid S_FrameGrid(const VAudio::SFrmRange& shown, double rate) {
    SFrameGrid grid;
    const double length = static_cast<double>(shown.m_end) - shown.m_first;
    size_t division = kTimeDivisions.size();
    if (rate > 0.0) {
        for (size_t i = 0; i < kTimeDivisions.size(); ++i) {
            if (length > 5 * kTimeDivisions[i] * rate) {
                division = i;
                grid.spacing = kTimeDivisions[i] * rate;
                break;
            }
        }
    }
    const bool samples = division == kTimeDivisions.size() || !(grid.spacing >= 1.0);
    if (samples) {
        grid.spacing = kSampleDivisions.back();
        for (int s : kSampleDivisions) {
            if (length > 5.0 * s) {
                grid.spacing = s;
                break;
            }
        }
    }
    const double first = shown.m_first;
    double u = (std::trunc(first / grid.spacing) + (first >= 0 ? 1 : 0)) * grid.spacing;
    for (; u < shown.m_end; u += grid.spacing) {
        const double frame = std::round(u);
        grid.lines.push_back(
            {frame, samples ? wxString::Format("%d smp", ToInt(frame)) : FrameLabel(frame, rate, division)});
    }
    return grid;
}

std::vector<SGridLine> S_LevelGrid(double span, float low, float high) {
    double d = kLevelDivisions.back();
    for (double step : kLevelDivisions) {
        if (span > 4 * step) {
            d = step;
            break;
        }
    }
    std::vector<SGridLine> lines;
    for (double v = std::trunc(low / d) * d; v < high; v += d)
        lines.push_back({v, wxString::Format("%.1f", v)});
    return lines;
}

int S_LineStep(int t, int p, int span, int dataLength) {
    const int64_t step = static_cast<int64_t>(std::trunc(span / 100.0));
    const int64_t q = t + (static_cast<int64_t>(p) - t) * step;
    return static_cast<int>(std::clamp<int64_t>(q, 0, std::max(dataLength, 0)));
}

int S_XSliderValue(int span) {
    // Spans under 20 frames have no cube root on the slider: its lowest value.
    if (span < 20)
        return 0;
    return ToInt(std::pow(span - 20, 0.333333333)) + 1;
}

int S_XSliderSpan(int value) {
    const int64_t v = value;
    return static_cast<int>(std::min<int64_t>(v * v * v + 20, 1'000'000'000));
}

int S_YSliderValue(double span) {
    return ToInt((span - 0.01) / 0.0219);
}

double S_YSliderSpan(int value) {
    return value * 0.0219 + 0.01;
}

wxString S_ZoomHint(double zoom) {
    if (zoom == 1.0 || !(zoom > 0.0))
        return wxString();
    return wxString::Format("%.1fx", 1.0 / zoom);
}

double S_PinchFactor(double factor) {
    if (!(factor >= 0.01))
        return 0.01;
    return std::min(factor, 100.0);
}

} // namespace GraphSpan
