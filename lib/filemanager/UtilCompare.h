#pragma once

// Which local files the instrument already holds, which differ from its copy, and what
// a download does with each: add it, replace the instrument's copy, or skip it. The
// answers come from the cached partition, the local file's header and, where the
// partition carries them, dates and checksums.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Command.h"
#include "lib/protocol/filetransfer/File.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Quarn::FileManager {

class CLocalFileCollection;
class CPartition;

namespace Util {

// Shows a modal message box without parent, as the application's dialog service does:
// the message, the title and the toolkit's style flags; answers the toolkit's code
// (wxYES, wxNO, wxCANCEL), or nothing when the connection went while it was open: the
// partition compared against is gone then, and the comparison ends at once.
using FMessageBox =
    std::function<std::optional<int>(const wxString& message, const wxString& title, long style)>;

struct SCmpFileResult {
    enum EFlag : uint32_t {
        kExists = 1, // the instrument holds the file
        kContentDiffers = 2,
        kLocalOlder = 4,
        kLocalNewer = 8,
        kDiffers = kContentDiffers | kLocalOlder | kLocalNewer,
    };

    uint32_t flags = 0;
    SFileSpec address; // the instrument's copy
    wxString text;     // why the comparison failed
};

struct SDownloadActionResult {
    enum EAction : uint32_t {
        kSkip = 0,
        kReplace = 1,
        kDownload = 2,
    };

    uint32_t action = kSkip;
    SCmpFileResult comparison;
    wxString name; // the name the file was compared under
};

struct SCmpRes {
    wxString message;
    bool dialogShown = false;
};

// Whether an instrument file that was found counts as a match.
class ICmpFilesEx {
public:
    virtual bool IsCmpFile(const SFileSpec& address) const = 0;
    virtual ~ICmpFilesEx() = default;
};

enum EDate : uint32_t {
    kDateEqual = 0,
    kDateLocalNewer = 1,
    kDateLocalOlder = 2,
    kDateNotCompared = 3,
};

// 0 compared, 1 the local file does not exist, 2 the comparison failed (text set).
int CmpFile(const CPartition& partition, const CLocalFilePtr& file, SCmpFileResult& result,
            wxString* name = nullptr);
bool S_GetLocalCRC(const CLocalFilePtr& file, uint32_t& crc, SCmpFileResult& result);
bool IsDateEqual(const Protocol::FileTransfer::CFile& instrumentFile, const CLocalFilePtr& file,
                 EDate* date = nullptr);
// Equal but for whole hours within a day: time zone and daylight saving do not count.
bool IsDateEqual_TZ_DST_Hack(const Protocol::FileTransfer::CFile& instrumentFile, const CLocalFilePtr& file);
bool IsDateComparable(uint32_t partition);

// 0, 2 (the user declined), 3 (the user cancelled), 7 (the comparison failed) or 19 (the
// connection went inside the question).
ICommand::EResult GetDownloadAction(const CPartition& partition, const CLocalFilePtr& file,
                                    const wxString& title, ICommand::EReplace replace,
                                    SDownloadActionResult& result, const FMessageBox& ask);
ICommand::EResult GetDownloadAction_ReplaceDlg_(const wxString& message, const wxString& title,
                                                uint32_t& action, const FMessageBox& ask);

// Sorts the files into those to download and those that differ from the instrument's
// copy: 0 something to download, 2 nothing, 3 cancelled, 7 failed, 19 the connection went
// inside a question (the partition is not read after it).
ICommand::EResult CmpFilesEx(const ICmpFilesEx& policy, const CPartition& partition,
                             const CLocalFileCollection& files, CLocalFileCollection& download,
                             CLocalFileCollection& changed, ICommand::EReplace replace, SCmpRes& result,
                             const FMessageBox& ask);
ICommand::EResult CmpFiles(const CPartition& partition, const CLocalFileCollection& files,
                           CLocalFileCollection& download, CLocalFileCollection& changed,
                           ICommand::EReplace replace, SCmpRes& result, const FMessageBox& ask);

// The replace questions shown since the last CmpFilesEx began.
uint32_t GetReplaceDialogCnt();

} // namespace Util

} // namespace Quarn::FileManager
