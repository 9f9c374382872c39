/*
 * Each call is first recorded in boxes or choosers and then answered from the front of the
 * matching queue, so a test fills the queues beforehand and inspects the records afterwards. The
 * object registers itself as the dialog service on construction and clears the service on
 * destruction. No real dialog is shown.
 */
#include "tests/support/ScriptedDialogs.h"

#include <wx/defs.h>

namespace TestSupport {

namespace {

// An empty queue gives a default value, which the choosers pass on as an empty choice, that is, a
// cancel.
template <typename T> T TakeFirst(std::deque<T>& queue) {
    if (queue.empty()) {
        return T();
    }
    T first = queue.front();
    queue.pop_front();
    return first;
}

} // namespace

CScriptedDialogs::CScriptedDialogs() {
    Quarn::SetDialogService(this);
}

CScriptedDialogs::~CScriptedDialogs() {
    Quarn::SetDialogService(nullptr);
}

int CScriptedDialogs::MessageBox(const wxString& message, const wxString& caption, long style,
                                 wxWindow* parent) {
    boxes.push_back({message, caption, style, parent});
    // Tested here because TakeFirst would answer 0 for an empty queue, which is neither wxYES nor
    // wxOK.
    if (answers.empty()) {
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
    return TakeFirst(answers);
}

int CScriptedDialogs::MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                                           const wxString& yesLabel, const wxString& noLabel,
                                           wxWindow* parent) {
    // The call is virtual, so a derived class that overrides MessageBox handles labelled boxes
    // too.
    const int answer = MessageBox(message, caption, style, parent);
    boxes.back().yesLabel = yesLabel;
    boxes.back().noLabel = noLabel;
    return answer;
}

wxArrayString CScriptedDialogs::ChooseFiles(const wxString& message, const wxString& defaultDir,
                                            const wxString& defaultFile, const wxString& wildcard, long style,
                                            wxWindow*) {
    choosers.push_back({message, defaultDir, defaultFile, wildcard, style});
    return TakeFirst(files);
}

wxString CScriptedDialogs::ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow*) {
    choosers.push_back({message, defaultPath, wxString(), wxString(), 0});
    return TakeFirst(folders);
}

wxString CScriptedDialogs::ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                          const wxString& defaultFile, const wxString& wildcard, long style,
                                          const wxString&, bool& checked, wxWindow*) {
    choosers.push_back({message, defaultDir, defaultFile, wildcard, style});
    const wxArrayString chosen = TakeFirst(files);
    // A cancelled chooser leaves both checked and the checks queue untouched, so the next tick
    // waits for a chooser that gets a path.
    if (chosen.empty()) {
        return wxString();
    }
    // With no tick scripted this sets checked to false, whatever the caller had passed in.
    checked = !checks.empty() && TakeFirst(checks);
    return chosen[0];
}

} // namespace TestSupport
