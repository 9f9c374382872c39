#pragma once

// The download log: one record per sound file the user asked for, fetched from the online
// library or sent from the computer to the instrument, with the state it has reached.

#include <wx/string.h>

#include <cstdint>

namespace Quarn::SoundLibrary {

enum SoundTaskStatus : int32_t {
    kSoundTaskWaitingForDownload = 0,
    kSoundTaskDownloading = 1,
    kSoundTaskDownloadFailed = 2,
    kSoundTaskDownloadDone = 3,
    kSoundTaskQueued = 4,
    kSoundTaskErasing = 5,
    kSoundTaskTransferToInstrument = 6,
    kSoundTaskTransferComplete = 7,
    kSoundTaskTransferError = 8,
    kSoundTaskAborted = 9,
};

struct SoundTaskData {
    wxString url;
    wxString name;
    wxString type;
    wxString bank;
    SoundTaskStatus status = kSoundTaskWaitingForDownload;
    int64_t size = 0;
    int64_t done = 0;
};

// 0 removes every record, 1 those with a final status.
enum ClearOperation : int32_t {
    kClearAll = 0,
    kClearFinished = 1,
};

wxString SoundTaskStatusToString(SoundTaskStatus status);
// The status that an instrument file's transfer flag (0 none to 4 completed) stands for.
SoundTaskStatus FileFlagToTaskStatus(uint32_t flag);
// Statuses 2, 3, 7, 8 and 9: nothing more will happen to the file.
bool IsFinalStatus(SoundTaskStatus status);

// Files dropped from the desktop are logged under this prefix and their names; the host
// is reserved and names no server.
extern const wxString kDroppedFileUrlPrefix;

} // namespace Quarn::SoundLibrary
