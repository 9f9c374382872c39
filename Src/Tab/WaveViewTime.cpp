#include "Src/Tab/WaveViewBase.h"

namespace {

// Reads what is left of text without the unit and the blanks as a number.
bool ParseWithout(const wxString& text, const wxString& unit, double& number) {
    wxString rest = text;
    rest.Replace(unit, "");
    rest.Replace(" ", "");
    return rest.ToDouble(&number);
}

// The fixed spans from the shortest up, each with its length in seconds.
struct SSpanLength {
    double m_seconds;
    ESpanX m_span;
};
constexpr SSpanLength kSpanLengths[] = {
    {0.01, kSpanX10ms}, {0.02, kSpanX20ms}, {0.05, kSpanX50ms}, {0.1, kSpanX100ms},
    {0.2, kSpanX200ms}, {0.5, kSpanX500ms}, {1.0, kSpanX1s},    {2.0, kSpanX2s},
    {5.0, kSpanX5s},    {10.0, kSpanX10s},  {20.0, kSpanX20s},  {50.0, kSpanX50s},
};

} // namespace

wxString CWaveViewBase::GetTimeString(double seconds) {
    if (seconds < 1.0) {
        return wxString::Format("%.2fms", seconds * 1000.0);
    }
    return wxString::Format("%.5fs", seconds);
}

bool CWaveViewBase::GetTimeValue(const wxString& text, double& seconds) {
    return text.Contains("ms") ? ParseMilliSeconds(text, seconds) : ParseSeconds(text, seconds);
}

bool CWaveViewBase::ParseMilliSeconds(const wxString& text, double& seconds) {
    double milliseconds = 0.0;
    if (!ParseWithout(text, "ms", milliseconds)) {
        return false;
    }
    seconds = milliseconds / 1000.0;
    return true;
}

bool CWaveViewBase::ParseSeconds(const wxString& text, double& seconds) {
    double number = 0.0;
    if (!ParseWithout(text, "s", number)) {
        return false;
    }
    seconds = number;
    return true;
}

ESpanX CWaveViewBase::S_GetMinSpan(double frames, double rate) {
    for (const SSpanLength& length : kSpanLengths) {
        if (frames < length.m_seconds * rate) {
            return length.m_span;
        }
    }
    return kSpanXAll;
}
