/*
 * Shows the toolkit's log messages through the dialog service, several of them joined into one OK
 * box.
 */
#include "app/core/LogBoxes.h"

#include "app/core/DialogService.h"

void CLogBoxes::DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) {
    Quarn::AppLoops().Dialogs(nullptr).MessageBox(message, title, wxOK | style);
}

void CLogBoxes::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&,
                                          const wxArrayLong&, const wxString& title, int style) {
    // The zero escape character turns off wxJoin's escaping, so line breaks inside a message stay
    // as they are.
    Quarn::AppLoops().Dialogs(nullptr).MessageBox(wxJoin(messages, '\n', '\0'), title, wxOK | style);
}
