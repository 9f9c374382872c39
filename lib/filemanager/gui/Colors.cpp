/*
 * Fills the shared colour table from paired light and dark values, chosen by the appearance read
 * at construction. FollowAppearance reloads the table when that appearance has changed; attributes
 * that hold copied colours have to be rebuilt by their owners.
 */
#include "lib/filemanager/gui/Colors.h"

#include "lib/widget/Appearance.h"

#include <wx/settings.h>

namespace Quarn::FileManager::View {

namespace {

struct SVariants {
    CColors::EColor index;
    wxColour light;
    wxColour dark;
};

// Each entry carries its own index, so the order here is free; kWindow is absent because SetColors
// asks the system for it.
const SVariants s_kVariants[] = {
    {CColors::kTransferText, wxColour(0, 0, 0), wxColour(200, 200, 200)},
    {CColors::kHighlightText, wxColour(255, 255, 255), wxColour(255, 255, 255)},
    {CColors::kDisabledText, wxColour(200, 200, 200), wxColour(200, 200, 200)},
    {CColors::kWaitingText, wxColour(0, 0, 0), wxColour(200, 200, 200)},
    {CColors::kOddRow, wxColour(255, 255, 255), wxColour(38, 38, 38)},
    {CColors::kEvenRow, wxColour(245, 245, 245), wxColour(27, 27, 27)},
    {CColors::kHighlightRow, wxColour(56, 117, 216), wxColour(34, 77, 127)},
    {CColors::kErrorRow, wxColour(255, 118, 118), wxColour(59, 28, 28)},
    {CColors::kWarningRow, wxColour(255, 224, 139), wxColour(50, 57, 74)},
};

} // namespace

// Created at the first call, which is also when the appearance is first read.
CColors& CColors::S_Get() {
    static CColors s_colors;
    return s_colors;
}

CColors::CColors() : m_isDark(Widget::IsDarkAppearance()) {
    SetColors();
}

void CColors::SetColors() {
    for (const SVariants& variant : s_kVariants)
        m_colors[variant.index] = m_isDark ? variant.dark : variant.light;
    m_colors[kWindow] = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

bool CColors::FollowAppearance() {
    const bool dark = Widget::IsDarkAppearance();
    if (dark == m_isDark)
        return false;
    m_isDark = dark;
    SetColors();
    return true;
}

} // namespace Quarn::FileManager::View
