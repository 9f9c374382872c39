/*
 * Runs the download chooser inside the owner's nested loop and hands it a file picker that goes
 * through the same dialogs.
 */
#include "lib/filemanager/repair/DownloadChooser.h"

#include <wx/filedlg.h>

namespace Quarn::FileManager::Util {

bool ChooseDownloadFiles(const CDialogsOf& dialogs, const ICommandEx& command, const SFileSpec& target,
                         CLocalFileCollection& files, ESelection selection,
                         const FConvertibleExts& convertible) {
    const FChooseFiles choose = [&dialogs](const wxString& title, const wxString& folder,
                                           const Widget::CWildcard& wildcard, bool multiple) {
        return dialogs
            .ChooseFiles(title, folder, wxString(), wildcard.GetFormatted(),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | (multiple ? wxFD_MULTIPLE : 0))
            .value_or(wxArrayString());
    };
    // Cancel is the preset answer. Run is evaluated first: when it returns false, the && stops
    // there and the answer does not count, even if it is wxID_OK.
    int answer = wxID_CANCEL;
    return dialogs.Run([&] {
        answer =
            ShowDownloadDialog(command, target, files, kDownloadDlgSound, selection, choose, convertible);
    }) && answer == wxID_OK;
}

} // namespace Quarn::FileManager::Util
