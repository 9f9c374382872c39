#pragma once

#include <cstdint>

namespace Project {
class CStroke;
}

// The loop cross-fade percentage that a new marker edit starts from; the single page keeps it equal
// to the focused stroke's cross-fade. One instance, made and destroyed by the single page.
class CXFadeHandler {
public:
    static void S_Create();
    // Null before S_Create and after S_Destroy.
    static CXFadeHandler* S_Get() { return s_self; }
    static void S_Destroy();

    void SetXFadePercent(int32_t percent) { m_percent = percent; }
    // A short loop's cross-fade percentage, or a long loop's cross-fade length as a share of the
    // loop's length (0 for a loop without length).
    void SetXFadePercent(const Project::CStroke& stroke);
    int32_t GetXFadePercent() const { return m_percent; }

private:
    static CXFadeHandler* s_self;

    int32_t m_percent = 0;
};
