#pragma once

#include <wx/arrstr.h>
#include <wx/dnd.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <utility>

class wxDialog;
class wxMenu;
class wxWindow;

namespace Quarn {

// Every modal message box and file chooser of the program goes through this one
// service, so that tests can answer them instead of a user. By default it shows the
// toolkit's dialogs.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Style and answer as the toolkit's wxMessageBox (wxOK, wxICON_ERROR, ...).
    virtual int MessageBox(const wxString& message, const wxString& caption, long style,
                           wxWindow* parent) = 0;
    // A message box whose Yes and No buttons carry the labels given; style and answer as
    // MessageBox, which answers it unless a service shows the labels.
    virtual int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                                     const wxString& /*yesLabel*/, const wxString& /*noLabel*/,
                                     wxWindow* parent) {
        return MessageBox(message, caption, style, parent);
    }
    // Style as wxFileDialog (wxFD_OPEN, wxFD_SAVE, wxFD_MULTIPLE, ...); the chosen
    // paths, none when the user cancelled.
    virtual wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                                      const wxString& defaultFile, const wxString& wildcard, long style,
                                      wxWindow* parent) = 0;
    // The chosen folder, empty when the user cancelled.
    virtual wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) = 0;
    // A save chooser with one check box labelled checkLabel beneath it: the chosen path,
    // empty when the user cancelled; checked holds the box's state when a path was chosen.
    virtual wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                    const wxString& defaultFile, const wxString& wildcard, long style,
                                    const wxString& checkLabel, bool& checked, wxWindow* parent) = 0;
};

// The answer of a message dialog's modal result in the toolkit's message-box values
// (wxYES, wxNO, wxCANCEL, wxOK), as wxMessageBox gives it.
int MessageBoxAnswer(int modalResult);
// The answer of a message box of this style that changes nothing: Cancel, else No, else OK.
int SafeAnswer(long style);

// The installed service, through the loop rule: each call is one nested loop, which the
// caller must have been granted (through CDialogsOf); once the program is ending, each call
// answers at once with its safe answer (Cancel, No, OK or nothing chosen) and logs its text.
IDialogService& GetDialogService(std::source_location where = std::source_location::current());
// The installed service itself, for tests that look at what their scripted service recorded.
IDialogService& GetInstalledDialogService();
// The toolkit's own dialogs, for services that show only some dialogs themselves.
IDialogService& GetToolkitDialogs();
// Installs a service (not owned); null goes back to the toolkit's dialogs.
void SetDialogService(IDialogService* service);

class CDialogsOf;

// What runs nested event loops (boxes, choosers, modal dialogs, yields) and may be torn down
// inside one: an unplug handled in the loop disposes of a view or destroys a feature. Its
// loops all go through Dialogs(), which counts them while they run; once the owner has been
// disposed of or destroyed, each of its loops tells its caller so on return, and the caller
// leaves at once without touching the owner. Main thread only.
class CLoopOwner {
public:
    CLoopOwner();
    ~CLoopOwner();
    CLoopOwner(const CLoopOwner&) = delete;
    CLoopOwner& operator=(const CLoopOwner&) = delete;

    bool IsInNestedLoop() const;
    // The owner's connection has gone: what follows its running loops is left undone.
    void Dispose();
    bool IsGone() const;
    // The nested loops of this owner, shown over the window (null: over the main window).
    CDialogsOf Dialogs(wxWindow* parent) const;

private:
    struct SState {
        int running = 0;
        bool gone = false;
    };
    friend class CDialogsOf;

    std::shared_ptr<SState> m_state;
};

// The owner of the loops that have no pane or connection under them: the application's own
// boxes, its windows' questions and the instrument chooser. It never goes.
const CLoopOwner& AppLoops();

// The dialog service on behalf of one owner. Every box, chooser, modal dialog, pop-up menu,
// drag and yield through it counts as a nested loop of the owner while it runs, and answers
// nothing (an empty optional, or false) when the owner was disposed of or destroyed meanwhile,
// or when the program is ending.
class CDialogsOf {
public:
    std::optional<int> MessageBox(const wxString& message, const wxString& caption, long style) const;
    std::optional<int> MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                                            const wxString& yesLabel, const wxString& noLabel) const;
    std::optional<wxArrayString> ChooseFiles(const wxString& message, const wxString& defaultDir,
                                             const wxString& defaultFile, const wxString& wildcard,
                                             long style) const;
    std::optional<wxString> ChooseFolder(const wxString& message, const wxString& defaultPath) const;
    std::optional<wxString> ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                           const wxString& defaultFile, const wxString& wildcard, long style,
                                           const wxString& checkLabel, bool& checked) const;
    std::optional<int> ShowModal(wxDialog& dialog) const;
    // The window's pop-up menu at a point of its client area (by default the pointer's), until
    // an entry is chosen, which the menu's events tell, or the menu is closed.
    bool PopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& at = wxDefaultPosition,
                   std::source_location where = std::source_location::current()) const;
    // The drag of the source's data until it is dropped or given up (flags as
    // wxDropSource::DoDragDrop): where it was dropped.
    std::optional<wxDragResult>
    DoDragDrop(wxDropSource& source, int flags,
               std::source_location where = std::source_location::current()) const;
    // Lets the pending events run, as long work does between its steps.
    bool Yield(std::source_location where = std::source_location::current()) const;
    // Code that runs nested loops of its own (another object's boxes, a progress sink's
    // error box, a wizard), counted as one loop: false when the owner went meanwhile.
    bool Run(const std::function<void()>& loops) const;
    wxWindow* GetParent() const { return m_parent; }

private:
    friend class CLoopOwner;
    CDialogsOf(std::shared_ptr<CLoopOwner::SState> owner, wxWindow* parent)
        : m_owner(std::move(owner)), m_parent(parent) {}

    std::shared_ptr<CLoopOwner::SState> m_owner;
    wxWindow* m_parent;
};

} // namespace Quarn
