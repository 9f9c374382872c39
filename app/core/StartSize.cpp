/*
 * Compares each reported window size with the given one, bare and with the frame added, until a
 * mismatch or maximising drops it.
 */
#include "app/core/StartSize.h"

#include <cstdlib>

namespace {

// The relayout nudges the window by two pixels each way and back.
constexpr int kNudge = 2;

bool Near(const wxSize& a, const wxSize& b) {
    return std::abs(a.x - b.x) <= kNudge && std::abs(a.y - b.y) <= kNudge;
}

} // namespace

std::optional<wxSize> CStartSize::OnSize(const wxSize& outer, const wxSize& frame, bool maximised) {
    if (!m_given || frame == wxSize())
        return std::nullopt;
    const wxSize insideAsGiven = *m_given + frame;
    if (maximised || !(Near(outer, *m_given) || Near(outer, insideAsGiven))) {
        m_given.reset();
        return std::nullopt;
    }
    // Exact, not near: given 800x600 and frame 10x30, 810x630 returns 800x600, while 811x630
    // returns nothing but keeps m_given.
    if (outer == insideAsGiven)
        return m_given;
    return std::nullopt;
}
