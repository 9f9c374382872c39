#include "app/core/DialogService.h"

#include "app/core/DialogPresenter.h"
#include "app/core/LoopRule.h"
#include "lib/foundation/widget/Wildcard.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <gtk/gtk.h>

namespace Quarn {

namespace {

// Adds one check box to a file dialog and reads it back when the dialog is accepted.
class CCheckBoxHook : public wxFileDialogCustomizeHook {
public:
    explicit CCheckBoxHook(const wxString& label) : m_label(label) {}
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        m_box = customizer.AddCheckBox(m_label);
    }
    void TransferDataFromCustomControls() override { m_checked = m_box && m_box->GetValue(); }
    bool IsChecked() const { return m_checked; }

private:
    wxString m_label;
    wxFileDialogCheckBox* m_box = nullptr;
    bool m_checked = false;
};

// The toolkit's box, made without the toolkit's owner: the toolkit brings the owner of a box to
// the front before it shows it, as a window the user chose, which would take the focus from the
// program the user works in. The presenter makes it transient for its owner as it is realized.
class CMessageBox : public wxMessageDialog {
public:
    CMessageBox(wxWindow* owner, const wxString& message, const wxString& caption, long style)
        : wxMessageDialog(owner, message, caption, WithIcon(style)), m_owner(owner) {
        m_parent = nullptr;
    }
    int ShowModal() override {
        const COwnerOfNext owner(m_owner);
        return wxMessageDialog::ShowModal();
    }

private:
    // As wxMessageBox shows a box whose style names no icon.
    static long WithIcon(long style) {
        if (!(style & wxICON_NONE) && !(style & wxICON_MASK))
            style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;
        return style;
    }

    wxWindow* m_owner;
};

// A box or chooser asked for without a window is shown over the window it belongs to.
class CToolkitDialogs : public IDialogService {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        CMessageBox box(Owner(parent), message, caption, style);
        return MessageBoxAnswer(box.ShowModal());
    }

    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override {
        CMessageBox box(Owner(parent), message, caption, style);
        box.SetYesNoLabels(yesLabel, noLabel);
        return MessageBoxAnswer(box.ShowModal());
    }

    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        wxFileDialog dialog(Owner(parent), message, defaultDir, defaultFile,
                            Widget::ChooserFilter(wildcard, style & wxFD_SAVE), style);
        wxArrayString paths;
        if (dialog.ShowModal() == wxID_OK) {
            dialog.GetPaths(paths);
        }
        return paths;
    }

    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        wxDirDialog dialog(Owner(parent), message, defaultPath);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }

    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override {
        wxFileDialog dialog(Owner(parent), message, defaultDir, defaultFile, wildcard, style);
        CCheckBoxHook hook(checkLabel);
        dialog.SetCustomizeHook(hook);
        if (dialog.ShowModal() != wxID_OK) {
            return wxString();
        }
        checked = hook.IsChecked();
        return dialog.GetPath();
    }

private:
    static wxWindow* Owner(wxWindow* parent) { return parent ? parent : DialogOwner(); }
};

CToolkitDialogs s_toolkitDialogs;
IDialogService* s_service = &s_toolkitDialogs;

std::string Utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

// The installed service behind the loop rule: each call is a nested loop that its caller must
// have been granted, and none is shown once the program is ending.
class CRuledService : public IDialogService {
public:
    std::source_location where;

    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        if (Unshown("box", caption, message))
            return SafeAnswer(style);
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kBox, Box("box", caption), where);
        return s_service->MessageBox(message, caption, style, parent);
    }

    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override {
        if (Unshown("box", caption, message))
            return SafeAnswer(style);
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kBox, Box("box", caption), where);
        return s_service->MessageBoxWithLabels(message, caption, style, yesLabel, noLabel, parent);
    }

    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        if (Unshown("chooser", message, {}))
            return {};
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kBox, Box("chooser", message), where);
        return s_service->ChooseFiles(message, defaultDir, defaultFile, wildcard, style, parent);
    }

    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        if (Unshown("chooser", message, {}))
            return {};
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kBox, Box("chooser", message), where);
        return s_service->ChooseFolder(message, defaultPath, parent);
    }

    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override {
        if (Unshown("chooser", message, {}))
            return {};
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kBox, Box("chooser", message), where);
        return s_service->ChooseSaveFile(message, defaultDir, defaultFile, wildcard, style, checkLabel,
                                         checked, parent);
    }

private:
    static std::string Box(const char* kind, const wxString& title) {
        return std::string("the ") + kind + " \"" + Utf8(title) + "\"";
    }

    static bool Unshown(const char* kind, const wxString& title, const wxString& text) {
        if (!LoopRule::IsEnding())
            return false;
        LoopRule::LogUnshown(Box(kind, title) + (text.empty() ? std::string() : ": " + Utf8(text)));
        return true;
    }
};

CRuledService s_ruledService;

// For as long as it lives, ends what runs at each idle time the handler hears at which over()
// answers true.
class CEndAtIdle {
public:
    CEndAtIdle(wxEvtHandler& handler, std::function<bool()> over, std::function<void()> end)
        : m_handler(handler), m_onIdle([over = std::move(over), end = std::move(end)](wxIdleEvent& event) {
              event.Skip();
              if (over())
                  end();
          }) {
        m_handler.Bind(wxEVT_IDLE, m_onIdle);
    }
    ~CEndAtIdle() { m_handler.Unbind(wxEVT_IDLE, m_onIdle); }
    CEndAtIdle(const CEndAtIdle&) = delete;
    CEndAtIdle& operator=(const CEndAtIdle&) = delete;

private:
    wxEvtHandler& m_handler;
    std::function<void(wxIdleEvent&)> m_onIdle;
};

// The answer of a dialog shown for an owner, none when the owner went meanwhile.
template <class T, class F> std::optional<T> AnswerOf(const CDialogsOf& dialogs, F&& show) {
    T answer{};
    if (!dialogs.Run([&] { answer = show(); }))
        return std::nullopt;
    return answer;
}

} // namespace

int MessageBoxAnswer(int modalResult) {
    switch (modalResult) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    default:
        return wxOK;
    }
}

int SafeAnswer(long style) {
    if (style & wxCANCEL)
        return wxCANCEL;
    return (style & wxYES_NO) ? wxNO : wxOK;
}

IDialogService& GetToolkitDialogs() {
    return s_toolkitDialogs;
}

IDialogService& GetDialogService(std::source_location where) {
    s_ruledService.where = where;
    return s_ruledService;
}

IDialogService& GetInstalledDialogService() {
    return *s_service;
}

void SetDialogService(IDialogService* service) {
    s_service = service ? service : &s_toolkitDialogs;
}

CLoopOwner::CLoopOwner() : m_state(std::make_shared<SState>()) {}

// A loop still running for the owner sees it gone when it returns.
CLoopOwner::~CLoopOwner() {
    m_state->gone = true;
}

bool CLoopOwner::IsInNestedLoop() const {
    return m_state->running > 0;
}

void CLoopOwner::Dispose() {
    m_state->gone = true;
}

bool CLoopOwner::IsGone() const {
    return m_state->gone;
}

CDialogsOf CLoopOwner::Dialogs(wxWindow* parent) const {
    return CDialogsOf(m_state, parent);
}

const CLoopOwner& AppLoops() {
    static const CLoopOwner s_owner;
    return s_owner;
}

bool CDialogsOf::Run(const std::function<void()>& loops) const {
    // Nothing more is asked for an owner that has gone, nor while the program ends.
    if (m_owner->gone || LoopRule::IsEnding())
        return false;
    const LoopRule::CGrant grant;
    const CPresentDialogs present;
    struct SCount {
        explicit SCount(int& running) : m_running(++running) {}
        ~SCount() { --m_running; }
        int& m_running;
    } const count(m_owner->running);
    loops();
    return !m_owner->gone && !LoopRule::IsEnding();
}

namespace {

// A box asked for while the program ends is not shown; its text goes to the log.
bool LogIfEnding(const wxString& message, const wxString& caption) {
    if (!LoopRule::IsEnding())
        return false;
    LoopRule::LogUnshown("the box \"" + Utf8(caption) + "\": " + Utf8(message));
    return true;
}

} // namespace

std::optional<int> CDialogsOf::MessageBox(const wxString& message, const wxString& caption,
                                          long style) const {
    if (LogIfEnding(message, caption))
        return std::nullopt;
    return AnswerOf<int>(*this,
                         [&] { return GetDialogService().MessageBox(message, caption, style, m_parent); });
}

std::optional<int> CDialogsOf::MessageBoxWithLabels(const wxString& message, const wxString& caption,
                                                    long style, const wxString& yesLabel,
                                                    const wxString& noLabel) const {
    if (LogIfEnding(message, caption))
        return std::nullopt;
    return AnswerOf<int>(*this, [&] {
        return GetDialogService().MessageBoxWithLabels(message, caption, style, yesLabel, noLabel, m_parent);
    });
}

std::optional<wxArrayString> CDialogsOf::ChooseFiles(const wxString& message, const wxString& defaultDir,
                                                     const wxString& defaultFile, const wxString& wildcard,
                                                     long style) const {
    return AnswerOf<wxArrayString>(*this, [&] {
        return GetDialogService().ChooseFiles(message, defaultDir, defaultFile, wildcard, style, m_parent);
    });
}

std::optional<wxString> CDialogsOf::ChooseFolder(const wxString& message, const wxString& defaultPath) const {
    return AnswerOf<wxString>(
        *this, [&] { return GetDialogService().ChooseFolder(message, defaultPath, m_parent); });
}

std::optional<wxString> CDialogsOf::ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                                   const wxString& defaultFile, const wxString& wildcard,
                                                   long style, const wxString& checkLabel,
                                                   bool& checked) const {
    return AnswerOf<wxString>(*this, [&] {
        return GetDialogService().ChooseSaveFile(message, defaultDir, defaultFile, wildcard, style,
                                                 checkLabel, checked, m_parent);
    });
}

// A dialog whose owner goes while it is open ends at the next idle time: what it would
// change is no longer there.
std::optional<int> CDialogsOf::ShowModal(wxDialog& dialog) const {
    const CEndAtIdle end(
        dialog, [owner = m_owner] { return owner->gone; },
        [&dialog] {
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
    return AnswerOf<int>(*this, [&] { return dialog.ShowModal(); });
}

// A menu or a drag closes at the next idle time once its owner goes, or once the program's end
// begins, which ends no menu or drag itself.
bool CDialogsOf::PopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& at,
                           std::source_location where) const {
    const CEndAtIdle close(
        window, [owner = m_owner] { return owner->gone || LoopRule::IsEnding(); },
        [&menu] { gtk_menu_popdown(GTK_MENU(menu.m_menu)); });
    return Run([&] {
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kMenu, "the pop-up menu", where);
        window.PopupMenu(&menu, at);
    });
}

std::optional<wxDragResult> CDialogsOf::DoDragDrop(wxDropSource& source, int flags,
                                                   std::source_location where) const {
    // The application hears the idle times of every window. The drag is cancelled once only: its
    // context may be gone after its end.
    const CEndAtIdle cancel(
        *wxTheApp, [owner = m_owner] { return owner->gone || LoopRule::IsEnding(); },
        [&source, cancelled = false]() mutable {
            if (!std::exchange(cancelled, true))
                gtk_drag_cancel(source.m_dragContext);
        });
    return AnswerOf<wxDragResult>(*this, [&] {
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kDrag, "the drag and drop", where);
        return source.DoDragDrop(flags);
    });
}

bool CDialogsOf::Yield(std::source_location where) const {
    return Run([&] {
        const LoopRule::CEntry entry(LoopRule::CEntry::EKind::kYield, "a yield", where);
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->Yield(true);
    });
}

} // namespace Quarn
