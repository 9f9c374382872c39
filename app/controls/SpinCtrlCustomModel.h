#pragma once

#include <wx/string.h>

// The value of the custom spinner without a window: its unit types and their texts,
// the adaptive millisecond step, stepping with clamping, the wheel and the drag.
class CSpinCtrlCustomModel {
public:
    enum EType {
        kTypeMs = 0,
        kTypeSeconds = 1,
        kTypedB = 2,
        kTypeCent = 3,
        kTypeNote = 4,
        kTypeSemitone = 5,
        kTypePercent = 6,
        kTypeNone = 7,
    };
    enum EIndeterminateDisplay {
        kShowDashes = 0,
        kShowValueMarked = 1,
    };

    void Config(EType type, double minimum, double maximum, double step, EIndeterminateDisplay display);

    // Below the minimum it becomes the minimum, otherwise at most the maximum; a value
    // that is not a number becomes the minimum. Clears the indeterminate flag.
    void SetValue(double value);
    double GetValue() const { return m_value; }
    void SetIndeterminate() { m_indeterminate = true; }
    bool IsIndeterminate() const { return m_indeterminate; }
    EType GetType() const { return m_type; }

    wxString FormatValue() const;
    // The configured step, or for milliseconds the step of the current value.
    double GetIncSize() const;
    void Inc();
    void Dec();

    // value / step rounded half away from zero, times step; value itself for a zero step.
    static double Quantize(double value, double step);
    // How many steps one wheel event makes.
    static int WheelSteps(int rotation, int delta);

    // A drag's result: how many steps and which way, and the axis it keeps to.
    struct SDragSteps {
        int count;
        bool down;
        int axis;
    };
    static constexpr int kAxisHorizontal = 0;
    static constexpr int kAxisVertical = 1;
    static constexpr int kAxisUndecided = 2;
    // dx, dy from the drag origin (dy positive upward); threshold in pixels per step.
    static SDragSteps DragSteps(int dx, int dy, int axis, int threshold);

private:
    void Step(bool up);

    EType m_type = kTypeNone;
    EIndeterminateDisplay m_display = kShowDashes;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    double m_value = 0.0;
    bool m_indeterminate = false;
};
