/*
 * Keeps a spinner's value within its limits, steps it along a grid and formats it for its unit.
 * Inc and Dec both go through Step, which takes the step size from GetIncSize, snaps the result
 * with Quantize and stores it through SetValue. The wheel and drag functions hold no state: they
 * only turn movement into a step count, and the caller makes the steps.
 */
#include "app/controls/SpinCtrlCustomModel.h"

#include "app/project/NoteNames.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// A double as an int, held within the int range first so that no conversion overflows.
int ToInt(double value) {
    // std::clamp would pass a NaN through, and converting that to int is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

int RoundHalfAway(double value) {
    return ToInt(std::round(value));
}

int PlusHalfTruncated(double value) {
    return ToInt(value + 0.5);
}

// The bounds are exclusive: 99 steps by 5, but 100 already steps by 25.
double MsStep(double value) {
    if (value < 100) {
        return 5;
    }
    if (value < 500) {
        return 25;
    }
    if (value < 1000) {
        return 50;
    }
    if (value < 10000) {
        return 100;
    }
    if (value < 20000) {
        return 500;
    }
    return 1000;
}

} // namespace

// The current value is not held to the new limits until the next SetValue or step.
void CSpinCtrlCustomModel::Config(EType type, double minimum, double maximum, double step,
                                  EIndeterminateDisplay display) {
    m_type = type;
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    m_display = display;
}

void CSpinCtrlCustomModel::SetValue(double value) {
    if (std::isnan(value) || value < m_minimum) {
        m_value = m_minimum;
    } else {
        m_value = std::min(value, m_maximum);
    }
    // Any step ends the indeterminate state too, since Step stores through here.
    m_indeterminate = false;
}

wxString CSpinCtrlCustomModel::FormatValue() const {
    if (m_indeterminate && m_display == kShowDashes) {
        return "-----";
    }
    const wxString suffix = m_indeterminate ? " *" : "";
    switch (m_type) {
    case kTypeMs:
        // Exactly 1000 still shows as "1000 ms"; 1500 shows as "1.5 s".
        if (m_value > 1000) {
            return wxString::Format("%.1f s%s", m_value / 1000, suffix);
        }
        return wxString::Format("%d ms%s", PlusHalfTruncated(m_value), suffix);
    case kTypeSeconds:
        return wxString::Format("%d s%s", RoundHalfAway(m_value), suffix);
    case kTypedB:
        return wxString::Format("%.1f dB%s", m_value, suffix);
    case kTypeCent:
        return wxString::Format("%d cent%s", RoundHalfAway(m_value), suffix);
    case kTypeNote:
        return Utilities::GetNoteName(PlusHalfTruncated(m_value));
    case kTypeSemitone:
        return wxString::Format("%d semi%s", PlusHalfTruncated(m_value), suffix);
    case kTypePercent:
        return wxString::Format("%d %%%s", PlusHalfTruncated(m_value), suffix);
    default:
        return wxString::Format("%d%s", PlusHalfTruncated(m_value), suffix);
    }
}

double CSpinCtrlCustomModel::GetIncSize() const {
    return m_type == kTypeMs ? MsStep(m_value) : m_step;
}

void CSpinCtrlCustomModel::Inc() {
    Step(true);
}

void CSpinCtrlCustomModel::Dec() {
    Step(false);
}

// The step size comes from the value before the move, and snapping follows it: 12 ms goes up to
// 17, then to 15. SetValue clamps last, so a limit off the grid can still be reached.
void CSpinCtrlCustomModel::Step(bool up) {
    const double step = GetIncSize();
    SetValue(Quantize(up ? m_value + step : m_value - step, step));
}

double CSpinCtrlCustomModel::Quantize(double value, double step) {
    if (step == 0) {
        return value;
    }
    return std::round(value / step) * step;
}

// Two wheel notches make one step, and any event makes at least one: a rotation of 480 with a
// delta of 120 gives 2, a rotation of 120 gives 1.
int CSpinCtrlCustomModel::WheelSteps(int rotation, int delta) {
    const int quotient = delta == 0 ? 0 : std::abs(rotation / delta);
    const double half = quotient * 0.5;
    return half > 1 ? int(half) : 1;
}

// Once an axis is fixed, movement across it is dropped. With no axis yet, dx = 12, dy = 3 and a
// threshold of 5 give a distance of 12, so two steps up, and the axis becomes horizontal.
CSpinCtrlCustomModel::SDragSteps CSpinCtrlCustomModel::DragSteps(int dx, int dy, int axis, int threshold) {
    if (axis == kAxisVertical) {
        dx = 0;
    }
    if (axis == kAxisHorizontal) {
        dy = 0;
    }
    const int distance = int(std::sqrt(float(dx) * float(dx) + float(dy) * float(dy)));
    const int count = std::abs(distance) / std::max(threshold, 1);
    const bool down = double(dx) * dx > double(dy) * dy ? dx < 0 : dy < 0;
    if (count > 0 && axis == kAxisUndecided) {
        // The axis is fixed only when a full step is reached, so small jitter cannot choose it; a
        // tie goes to vertical.
        axis = std::abs(dx) <= std::abs(dy) ? kAxisVertical : kAxisHorizontal;
    }
    return {count, down, axis};
}
