#pragma once

#include <wx/log.h>

// The program's log target: what the toolkit's log would show in a box of its own goes through
// the dialog service as a loop the application owns, so that it follows the nested loop rule
// (and is not shown, only written to the standard error, once the program is ending).
class CLogBoxes : public wxLogGui {
protected:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title, int style) override;
};
