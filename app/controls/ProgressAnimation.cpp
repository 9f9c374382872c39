/*
 * Works out the bar's length and fade without a clock of its own. SetProgress sets the target and
 * step, OnTimer glides up to it and begins the hold at 100, and OnPaint counts the fade once the
 * hold has run out. A new object starts fully faded, so the bar stays invisible until a first
 * nonzero percentage arrives.
 */
#include "app/controls/ProgressAnimation.h"

#include <algorithm>

namespace Widget {

wxColour S_Fade(const wxColour& a, const wxColour& b, double x) {
    const auto channel = [x](unsigned char from, unsigned char to) {
        return static_cast<unsigned char>(from * x + to * (1 - x) + 0.5);
    };
    return wxColour(channel(a.Red(), b.Red()), channel(a.Green(), b.Green()), channel(a.Blue(), b.Blue()),
                    wxALPHA_OPAQUE);
}

int CProgressAnimation::SetProgress(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // Repeating the current target leaves a running glide, hold or fade undisturbed.
    if (p == m_target) {
        return 0;
    }
    m_fading = false;
    int a = m_shown;
    int b = m_lastShown;
    // The bar does not glide backwards: a lower percentage restarts it from 0.
    if (p < a) {
        m_shown = a = b = 0;
    }
    m_target = p;
    // A fifth of the distance, at least 1. Going from 0 to 60 uses steps of 12; from 0 to 3 it
    // uses steps of 1.
    m_stepSize = p - a < 5 ? 1 : (p - a) / 5;
    if (p >= 1 && p <= 99 && a == b) {
        // The bar has not moved since the previous call: it moves at once.
        a = std::min(b + m_stepSize, p);
        m_shown = a;
    }
    m_lastShown = a;
    return kStepMs;
}

int CProgressAnimation::OnTimer() {
    const int next = m_shown + m_stepSize;
    m_shown = std::min(next, m_target);
    // Tests the unclipped sum, so the step that reaches or passes the target ends the glide
    // without another tick.
    if (next < m_target) {
        return kStepMs;
    }
    if (!m_fading && m_shown == 100) {
        m_fading = true;
        m_fadeCount = 0;
        m_fade = 0.0f;
        return kHoldMs;
    }
    return 0;
}

CProgressAnimation::SFrame CProgressAnimation::OnPaint(bool timerRunning) {
    if (!m_fading) {
        return {m_shown, 0.0f, 0};
    }
    if (timerRunning) {
        return {m_shown, m_fade, 0};
    }
    // Step 0 still shows full colours, step 4 gives 0.4 and asks for another 100 ms, and step 10
    // gives 1.0 and asks for none.
    const int step = m_fadeCount;
    m_fadeCount = std::min(step + 1, kFadeSteps + 1);
    m_fade = std::min(static_cast<float>(step) / kFadeSteps, 1.0f);
    return {m_shown, m_fade, step < kFadeSteps ? kStepMs : 0};
}

} // namespace Widget
