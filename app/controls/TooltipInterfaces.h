#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxWindow;

// An open help popup.
class IToolTipPopup {
public:
    virtual void Hide() = 0;

protected:
    ~IToolTipPopup() = default;
};

// Told by each help popup when it comes into existence and when it goes away.
class IToolTipHandler {
public:
    virtual void OnCreate(IToolTipPopup* popup) = 0;
    virtual void OnDestroy(IToolTipPopup* popup) = 0;
    virtual ~IToolTipHandler() = default;
};

namespace Tooltip {

// Areas with help of their own inside one window (the keyboard, the waveform plot).
class IHelpText {
public:
    // The help identifier of the area under a point in screen coordinates; may write
    // into offset a correction to add to the popup's anchor.
    virtual int GetHelpTextId(const wxPoint& screenPos, wxPoint& offset) const = 0;

protected:
    ~IHelpText() = default;
};

// The record state that chooses the help texts: 0 idle, 1 armed, 2 recording.
class IRecordState {
public:
    virtual int GetRecordState() const = 0;

protected:
    ~IRecordState() = default;
};

// What the help tooltips ask of the desktop; the toolkit answers in the program,
// tests answer from a script.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    // The window of the program under the mouse, or null when none is or another window (of
    // another program, or one the toolkit made itself) is in front at that point; pos receives
    // the mouse position in screen coordinates.
    virtual wxWindow* FindWindowAtPointer(wxPoint& pos) const = 0;
    virtual wxPoint GetMousePosition() const = 0;
    virtual bool IsLeftDown() const = 0;
    // The option (alt) key, alone or with other modifiers.
    virtual bool IsAltDown() const = 0;
    virtual bool IsAppActive() const = 0;
    // Whether a modal window is shown other than the dialogs with the given window names.
    virtual bool IsModalDialogShown(const std::vector<wxString>& allowedNames) const = 0;

    // The toolkit's desktop.
    static IDesktop& S_Get();
};

} // namespace Tooltip
