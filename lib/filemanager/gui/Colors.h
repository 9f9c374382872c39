#pragma once

// The one set of colours from which every list of instrument files paints its rows, in
// a light and a dark variant; the set follows the system's appearance.

#include <wx/colour.h>

#include <array>

namespace Quarn::FileManager::View {

class CColors {
public:
    enum EColor {
        kTransferText = 0, // rows taking part in a running transfer (bold)
        kHighlightText = 3,
        kDisabledText = 4,
        kWaitingText = 5, // the other rows while a transfer runs
        kOddRow = 6,
        kEvenRow = 7,
        kHighlightRow = 8,
        kErrorRow = 9,
        kWarningRow = 10,
        kWindow = 11, // the system's window colour, not read by the lists
        kColorCnt = 12,
    };

    static CColors& S_Get();

    // Loads the variant of m_isDark, and the system's window colour.
    void SetColors();
    // Switches to the system's present appearance when it differs from the loaded one;
    // answers whether it switched.
    bool FollowAppearance();

    bool IsDark() const { return m_isDark; }
    const wxColour& Get(EColor index) const { return m_colors[index]; }

private:
    CColors();

    bool m_isDark;
    std::array<wxColour, kColorCnt> m_colors;
};

} // namespace Quarn::FileManager::View
