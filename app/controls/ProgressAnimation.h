#pragma once

#include <wx/colour.h>

namespace Widget {

// Blends two colours: each channel is a × x + b × (1 − x), rounded; x = 0 gives b, 1 gives a.
wxColour S_Fade(const wxColour& a, const wxColour& b, double x);

// The steps of the thin progress bar, apart from its window and timer: the bar glides
// toward the percentage it was given in steps of kStepMs, holds full for kHoldMs and
// then fades into the background in kFadeSteps repaints. Each operation answers the
// delay of the one-shot timer to start, 0 for none.
class CProgressAnimation {
public:
    static constexpr int kStepMs = 100;
    static constexpr int kHoldMs = 3000;
    static constexpr int kFadeSteps = 10;

    int SetProgress(int percent);
    int OnTimer();

    struct SFrame {
        int shown;
        // How far the colours have faded into the background: 0 full colours, 1 gone.
        float fade;
        int timerMs;
    };
    // A repaint. While the bar is fading and the timer is idle, the repaint takes the next fade step.
    SFrame OnPaint(bool timerRunning);

    int GetTarget() const { return m_target; }
    int GetShown() const { return m_shown; }
    bool IsFading() const { return m_fading; }

private:
    int m_target = 0;
    int m_shown = 0;
    int m_lastShown = 0;
    int m_stepSize = 0;
    bool m_fading = true;
    int m_fadeCount = kFadeSteps;
    // The fade of the last fade step, kept for repaints between steps.
    float m_fade = 1.0f;
};

} // namespace Widget
