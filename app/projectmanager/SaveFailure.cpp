#include "app/projectmanager/SaveFailure.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>

namespace SaveFailure {

namespace {

constexpr const char* kElsewhere = "save the project in another place with Save As";

// The system's own words for the number.
wxString SystemReason(int error) {
    return wxString::Format("the system reports \"%s\"", wxSysErrorMsgStr(error));
}

} // namespace

wxString Reason(int error, const wxString& place) {
    switch (error) {
    case 0:
    // A file that the save was not to replace: the program's own rule, which its error text says.
    case EEXIST:
        return wxString();
    case EROFS:
        return "the place is read-only";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EISDIR:
        return "a folder stands where the file should be";
    case ENOTDIR:
        return "a file stands where a folder should be";
    case EACCES:
    case EPERM:
        return "there is no permission to write there";
    case ENOENT:
        // Said only when it is so: a dangling link in the file's place gives the same number.
        if (wxFileName::DirExists(wxFileName(place).GetPath()))
            return SystemReason(error);
        return "the folder does not exist";
    default:
        return SystemReason(error);
    }
}

wxString Advice(int error, const wxString& fallback) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return wxString("Your changes are kept. Please make room on the disk, or ") + kElsewhere +
               ", and try again";
    case EISDIR:
        return wxString("Your changes are kept. Please rename or remove that folder, or ") + kElsewhere +
               ", and try again";
    case ENOTDIR:
        return wxString("Your changes are kept. Please rename or remove that file, or ") + kElsewhere +
               ", and try again";
    // A file that appeared meanwhile where the save was not to replace one: the program's own rule.
    case 0:
    case EEXIST:
        return fallback;
    default:
        return wxString("Your changes are kept. Please ") + kElsewhere + ", and try again";
    }
}

} // namespace SaveFailure
