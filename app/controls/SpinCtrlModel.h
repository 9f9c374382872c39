#pragma once

#include <wx/string.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

// What the spin controls with units know without a window: the value text, typed
// entry and the value with its limits and step.
namespace SpinCtrlModel {

// "%d%s", "%.0f%s" or "%0.1f%s" of the value and unit, with a blank between them when separated.
wxString GetValueText(int value, const wxString& unit, bool separated);
wxString GetValueText(float value, const wxString& unit, bool separated);
wxString GetValueText(double value, const wxString& unit, bool separated);

// The typed text without its blanks and (when there is one) every occurrence of the
// unit, read as a whole decimal number; nothing when the rest is not one.
std::optional<long> ParseWholeNumber(wxString text, const wxString& unit);

// One value between its limits, changed by a step. Whole-number steps fall back onto
// the step grid toward zero before they move.
template <class T> class TSpinValue {
public:
    T GetValue() const { return m_value; }
    T GetMinimum() const { return m_minimum; }
    T GetMaximum() const { return m_maximum; }
    T GetStep() const { return m_step; }
    void SetLimits(T minimum, T maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetStep(T step) { m_step = step; }
    void Reset(T value, T step) {
        m_value = value;
        m_step = step;
    }

    // Refuses a value outside the limits (or not a number); a value nearer to zero
    // than one step becomes zero.
    bool Accept(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value)) {
                return false;
            }
        }
        if (value < m_minimum || value > m_maximum) {
            return false;
        }
        m_value = std::abs(double(value)) < double(m_step) ? T(0) : value;
        return true;
    }

    // A typed whole number, checked against the limits before it is converted.
    bool AcceptTyped(long number) {
        if (double(number) < double(m_minimum) || double(number) > double(m_maximum)) {
            return false;
        }
        return Accept(T(number));
    }

    // One step up or down; answers whether the new value was accepted. A refused
    // whole-number step leaves the value on the grid it fell back to.
    bool Step(bool up) {
        if constexpr (std::is_integral_v<T>) {
            if (m_step != 0) {
                m_value = T(std::trunc(double(m_value) / double(m_step))) * m_step;
            }
        }
        const double next = double(m_value) + (up ? double(m_step) : -double(m_step));
        if (next < double(m_minimum) || next > double(m_maximum)) {
            return false;
        }
        return Accept(T(next));
    }

private:
    T m_value{0};
    T m_maximum{100};
    T m_minimum{-100};
    T m_step{1};
};

} // namespace SpinCtrlModel
