/*
 * Keeps a window's outer size and size limits steady while the frame around it appears, vanishes
 * or changes. Sizes set while the window is hidden go to m_startSize, which size events after the
 * show are tested against; the size hints compare the present frame with the last one seen
 * unmaximised. Corrections to the size are posted with CallAfter, so they run once the current
 * call has returned.
 */
#include "app/core/MainFrameBase.h"

#include <wx/log.h>

namespace {

// A side's limit: the given one where there is one (a side without one is -1), else the derived one.
int Limit(int given, int derived) {
    // Zero counts as no limit too.
    return given > 0 ? given : derived;
}

// A side's limit moved by the change of the frame; a side without a limit stays without.
int Moved(int limit, int frameChange) {
    return limit > 0 ? limit + frameChange : limit;
}

} // namespace

void CMainFrameBase::SetMinSize(const wxSize& size) {
    // Stored first, as the base call leads to DoSetSizeHints, which reads it.
    m_givenMinSize = size;
    wxFrame::SetMinSize(size);
}

void CMainFrameBase::SetMaxSize(const wxSize& size) {
    m_givenMaxSize = size;
    wxFrame::SetMaxSize(size);
}

wxSize CMainFrameBase::Frame() const {
    return wxSize(m_decorSize.left + m_decorSize.right, m_decorSize.top + m_decorSize.bottom);
}

void CMainFrameBase::DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH) {
    const wxSize minimum(Limit(m_givenMinSize.x, minW), Limit(m_givenMinSize.y, minH));
    const wxSize maximum(Limit(m_givenMaxSize.x, maxW), Limit(m_givenMaxSize.y, maxH));
    wxLogTrace("tlwsize",
               "limits with the window %dx%d, its frame %dx%d, shown %d, deferred %d, maximised %d",
               GetSize().x, GetSize().y, Frame().x, Frame().y, IsShown(), m_deferShow, IsMaximized());
    if (!IsMaximized() && !IsFullScreen()) {
        // Tested before m_unmaximisedFrame is updated, which would overwrite the zero frame the
        // test looks for.
        if (FrameCameAfterShow())
            KeepOuterSize();
        m_unmaximisedFrame = Frame();
    }
    // Zero unless maximised or full screen. If a 10x40 frame vanishes then, the change is -10 and
    // -40, and a minimum of 800x600 is passed on as 790x560: the same limit once the frame is
    // taken off.
    const wxSize change = Frame() - m_unmaximisedFrame;
    wxFrame::DoSetSizeHints(Moved(minimum.x, change.x), Moved(minimum.y, change.y),
                            Moved(maximum.x, change.x), Moved(maximum.y, change.y), incW, incH);
    // The window keeps the limits themselves (GetMinSize, GetMaxSize); only the manager's ones move.
    wxTopLevelWindowBase::DoSetSizeHints(minimum.x, minimum.y, maximum.x, maximum.y, incW, incH);
}

bool CMainFrameBase::TryBefore(wxEvent& event) {
    if (event.GetEventType() == wxEVT_SIZE && event.GetEventObject() == this) {
        wxLogTrace("tlwsize", "size %dx%d, inside %dx%d, frame %dx%d, deferred %d", GetSize().x, GetSize().y,
                   GetClientSize().x, GetClientSize().y, Frame().x, Frame().y, m_deferShow);
        if (IsShown() && !m_deferShow) {
            if (const auto given = m_startSize.OnSize(GetSize(), Frame(), IsMaximized() || IsFullScreen())) {
                wxLogTrace("tlwsize", "the size given, %dx%d, came as the inside: given back", given->x,
                           given->y);
                CallAfter([this, size = *given] {
                    // Checked again as this runs later: with 800x600 given and a 10x40 frame, only
                    // a window still at 810x640 is set back.
                    if (GetSize() == size + Frame())
                        SetSize(size);
                });
            }
        }
    }
    return wxFrame::TryBefore(event);
}

void CMainFrameBase::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    // A side may be -1, meaning unspecified, so only a full size is noted.
    if (!IsShown() && width > 0 && height > 0)
        m_startSize.Given(wxSize(width, height));
    wxFrame::DoSetSize(x, y, width, height, sizeFlags);
}

bool CMainFrameBase::FrameCameAfterShow() const {
    return IsShown() && !m_deferShow && m_unmaximisedFrame == wxSize() && Frame() != wxSize();
}

void CMainFrameBase::KeepOuterSize() {
    const wxSize outer = GetSize();
    wxLogTrace("tlwsize", "frame %dx%d came after the show: the window keeps its size %dx%d", Frame().x,
               Frame().y, outer.x, outer.y);
    // The size is copied now, since it may have changed by the time the call runs.
    CallAfter([this, outer] { SetSize(outer); });
}
