#pragma once

#include "app/core/StartSize.h"

#include <wx/frame.h>

#include <vector>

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
    // The media files the project points to.
    virtual std::vector<wxString> GetProjectMediaFiles() const { return {}; }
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

    // The window's limits, its frame's borders and title bar included: the ones last given here.
    void SetMinSize(const wxSize& size) override;
    void SetMaxSize(const wxSize& size) override;

protected:
    // The toolkit hands the window manager limits for the window's inside, the limits less the
    // frame the manager announced last, and derives them anew each time the manager changes its
    // frame. A manager that takes the side borders and the lower edge from a maximised window
    // announces that frame only once the window is maximised, and keeps to the limits it holds
    // then as it unmaximises: an unmaximised window would come back larger by those borders, and a
    // limit the window's size equals as the frame changes would move with it. The limits handed on
    // are the given ones less the unmaximised window's frame, whatever frame the window has.
    void DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH) override;
    // Traces the window's sizes as they come (trace "tlwsize"), before the window handles them, and
    // gives back the size given before the show where a loaded manager took it as the inside.
    bool TryBefore(wxEvent& event) override;
    // Keeps the size the program gives the window before it is first shown.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    // The frame around the window as the window manager announced it last.
    wxSize Frame() const;
    // Whether the manager announced the window's first frame only after the window was shown: the
    // toolkit waits a while for the frame before it shows a window, and past that shows it with
    // the size given taken as its inside, then grows the window by the frame as it comes.
    bool FrameCameAfterShow() const;
    // Gives the window back, once the toolkit has grown it, the size it had before the frame came.
    void KeepOuterSize();

    wxSize m_givenMinSize = wxDefaultSize;
    wxSize m_givenMaxSize = wxDefaultSize;
    // The frame around the unmaximised window.
    wxSize m_unmaximisedFrame;
    CStartSize m_startSize;
};
