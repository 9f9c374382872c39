/*
 * Lets the user pick devices in a modal dialog and turns the choice into open streams. Both
 * openings read the stored spec list, fill the dialog from it and, on OK, delete the caller's
 * streams before opening new ones and writing the list back. The single-stream forms all run
 * through OpenDialogEx and differ only in the direction flags.
 */
#include "app/audio/gui/FactoryDialogs.h"

#include "app/audio/gui/DlgAudio.h"
#include "app/core/DialogService.h"

#include <wx/app.h>
#include <wx/intl.h>

namespace Quarn::Audio {

namespace {

wxWindow* TopWindow() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The dialog over the top window, created the same way for every opening.
std::unique_ptr<CDlgAudio> NewDialog(int maxSelections) {
    return std::make_unique<CDlgAudio>(TopWindow(), maxSelections, wxID_ANY, _("Audio Interfaces"),
                                       wxDefaultPosition, wxSize(500, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

// Whether the library accepts the choice; says so when it does not.
bool Supported(const CStreamDuplexSpec& spec) {
    if (CFactory::Get().IsSupported(spec) == paNoError)
        return true;
    // The box may yield no answer, so SafeAnswer fills in; the result is dropped either way.
    Quarn::AppLoops()
        .Dialogs(TopWindow())
        .MessageBox("Failed to open specified device!", "Failure", wxOK | wxICON_ERROR)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
    return false;
}

} // namespace

CStreamDuplex* OpenDialogEx(CStreamDuplex* stream, int flags, wxEvtHandler*, int) {
    const std::unique_ptr<CDlgAudio> dialog = NewDialog(1);
    if (!(flags & kDialogInput))
        dialog->EnableInputSelections(false);
    if (!(flags & kDialogOutput))
        dialog->EnableOutputSelections(false);
    CStreamDuplexSpecList list;
    list.ConfigRead();
    dialog->Spec_Clear();
    // The dialog was made for one selection, so only the first stored spec is preselected.
    if (list.GetCount() > 0)
        dialog->Spec_Add(list.GetSpec(0));
    if (AppLoops().Dialogs(nullptr).ShowModal(*dialog) != wxID_OK)
        return stream;

    // The old stream goes before Supported and Open run, so it cannot still hold a device that was
    // chosen again. From here the caller's old pointer is dead, even when null is returned.
    delete stream;
    list.Clear();
    CStreamDuplex* opened = nullptr;
    CStreamDuplexSpec spec;
    if (dialog->Spec_Get(&spec, 0) && Supported(spec)) {
        // Added before Open, so a supported choice is stored even if opening it gives null.
        list.Add(spec);
        opened = CFactory::Get().Open(spec);
    }
    list.ConfigWrite();
    return opened;
}

CStreamDuplex* OpenDialogInput(CStreamDuplex* stream, wxEvtHandler* handler, int id) {
    return OpenDialogEx(stream, kDialogInput, handler, id);
}

CStreamDuplex* OpenDialogOutput(CStreamDuplex* stream, wxEvtHandler* handler, int id) {
    return OpenDialogEx(stream, kDialogOutput, handler, id);
}

CStreamDuplex* OpenDialog(CStreamDuplex* stream, wxEvtHandler* handler, int id) {
    return OpenDialogEx(stream, kDialogInput | kDialogOutput, handler, id);
}

bool OpenDialog(std::vector<CStreamDuplex*>& streams, int maxSelections, wxEvtHandler*) {
    const std::unique_ptr<CDlgAudio> dialog = NewDialog(maxSelections);
    CStreamDuplexSpecList list;
    list.ConfigRead();
    dialog->Spec_Clear();
    for (int i = 0; i < list.GetCount(); ++i)
        dialog->Spec_Add(list.GetSpec(i));
    if (AppLoops().Dialogs(nullptr).ShowModal(*dialog) != wxID_OK)
        return false;

    for (CStreamDuplex* stream : streams)
        delete stream;
    streams.clear();
    list.Clear();
    for (int i = 0; i < dialog->Spec_GetCount(); ++i) {
        CStreamDuplexSpec spec;
        dialog->Spec_Get(&spec, i);
        // A refused choice is skipped and the rest go on: of three choices with the second
        // refused, the first and third are stored.
        if (!Supported(spec))
            continue;
        list.Add(spec);
        if (CStreamDuplex* stream = CFactory::Get().Open(spec))
            streams.push_back(stream);
    }
    list.ConfigWrite();
    // True means the dialog was confirmed; streams may still be empty.
    return true;
}

} // namespace Quarn::Audio
