// "Show file": the desktop's file browser shows the media file. No shell is involved; every
// path travels as one argument, percent-encoded inside the file URI.

#include "Src/Tab/Simple/TabSimple.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <vector>

wxString CTabSimple::S_FileUri(const wxString& path) {
    static const char kHex[] = "0123456789ABCDEF";
    wxString uri = "file://";
    // Works on the UTF-8 bytes, not on characters, so an é becomes %C3%A9 and a space %20. The
    // bytes are unsigned so that the shift below gives an index from 0 to 15.
    for (unsigned char c : std::string(path.utf8_str())) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += wxUniChar(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

namespace {

// Starts the program without waiting; false when it could not be started.
bool Spawn(const std::vector<wxString>& arguments) {
    // Holds pointers into the caller's strings, which must live until wxExecute returns. The list
    // has to end with a null pointer.
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments) {
        argv.push_back(argument.wc_str());
    }
    argv.push_back(nullptr);
    // An asynchronous wxExecute returns the process id, or 0 on failure. Success means that the
    // program started, not that it did its work.
    return wxExecute(argv.data(), wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE) > 0;
}

} // namespace

void CTabSimple::RevealFile(const wxString& path) {
    std::error_code error;
    // Does not follow links, so a link whose target is gone still counts as present and can be
    // shown.
    const auto status = std::filesystem::symlink_status(std::filesystem::path(path.utf8_string()), error);
    if (path.empty() || error || status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    // The URI stands between apostrophes in the argument; one inside the path arrives as %27 and
    // cannot end the text early.
    const std::vector<wxString> showItems{"gdbus",
                                          "call",
                                          "--session",
                                          "--dest",
                                          "org.freedesktop.FileManager1",
                                          "--object-path",
                                          "/org/freedesktop/FileManager1",
                                          "--method",
                                          "org.freedesktop.FileManager1.ShowItems",
                                          "['" + S_FileUri(path) + "']",
                                          ""};
    // The fallback opens the folder of the file, and only when gdbus itself could not be started.
    if (!Spawn(showItems)) {
        Spawn({"xdg-open", wxFileName(path).GetPath()});
    }
}
