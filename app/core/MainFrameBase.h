#pragma once

#include <wx/frame.h>

class CView;

// What the application object asks of the main window. The main frame, which sits
// in a layer above the application object, derives from it.
class CMainFrameBase : public wxFrame {
public:
    using wxFrame::wxFrame;

    // Opens a path handed over at start.
    virtual void OnCommandLineArgument(const wxString& path) = 0;
    // Finishes the frame once its size limits are set (restores the window placement).
    virtual void PostCreateInit() = 0;
    virtual void StealFocus() = 0;
    // The desktop session ends (a signal): a window with nothing to finish goes at once.
    virtual void EndSession() { Destroy(); }
    virtual void EnableUserInput(bool enable) = 0;
    virtual bool IsUserInputEnabled() const = 0;
    virtual void EnableRecModeInput(bool enable) = 0;
    virtual bool IsRecModeInputEnabled() const = 0;
    // The item of the menu with that title whose label is itemLabel; false when there is none.
    virtual bool EnableMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool enable) = 0;
    virtual bool CheckMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool check) = 0;
    virtual CView* GetMainView() const = 0;
    // The main view as a window, to which dialogs hand the keys typed in them; none
    // while there is no main view.
    virtual wxWindow* GetMainViewWindow() const { return nullptr; }
};
