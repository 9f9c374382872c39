#pragma once

#include "app/core/DialogService.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace TestSupport {

// Answers the program's message boxes and file choosers from a script and records
// what was asked. Installed as the dialog service while it lives.
class CScriptedDialogs : public Quarn::IDialogService {
public:
    struct SBox {
        wxString message, caption;
        long style;
        wxWindow* parent;
        // The labels of the Yes and No buttons, when the box gave its own.
        wxString yesLabel = {}, noLabel = {};
    };
    struct SChooser {
        wxString message, defaultDir, defaultFile, wildcard;
        long style; // 0 for a folder chooser
    };

    CScriptedDialogs();
    ~CScriptedDialogs() override;

    // Answers in order; with none left a box answers wxYES for a yes/no question and wxOK
    // otherwise, and a chooser cancels.
    std::deque<int> answers;
    std::deque<wxArrayString> files;
    std::deque<wxString> folders;
    // The state of the check box of a save chooser that was answered with a path (default unticked).
    std::deque<bool> checks;

    std::vector<SBox> boxes;
    std::vector<SChooser> choosers;

    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override;
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override;
    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override;
    // Recorded as a chooser; answered with the first of the next files entry.
    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override;
};

// Boxes and choosers answered from the script, the one numbered at (from 0, boxes and
// choosers counted together) once something has been done inside it, as if events had come
// while it was open.
class CBoxesDoingMeanwhile : public CScriptedDialogs {
public:
    explicit CBoxesDoingMeanwhile(std::function<void()> meanwhile, size_t at = 0)
        : m_meanwhile(std::move(meanwhile)), m_at(at) {}
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        const int answer = CScriptedDialogs::MessageBox(message, caption, style, parent);
        Meanwhile();
        return answer;
    }
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        wxArrayString chosen =
            CScriptedDialogs::ChooseFiles(message, defaultDir, defaultFile, wildcard, style, parent);
        Meanwhile();
        return chosen;
    }

private:
    void Meanwhile() {
        if (m_shown++ == m_at && m_meanwhile)
            std::exchange(m_meanwhile, {})();
    }

    std::function<void()> m_meanwhile;
    size_t m_at;
    size_t m_shown = 0;
};

} // namespace TestSupport
