/*
 * Translates the states of a download log record: into text for display, from an instrument's
 * transfer flag, and into whether the record has finished.
 */
#include "lib/soundlibrary/DownloadLog.h"

namespace Quarn::SoundLibrary {

const wxString kDroppedFileUrlPrefix = "local://dropped.invalid/dropped/";

wxString SoundTaskStatusToString(SoundTaskStatus status) {
    switch (status) {
    case kSoundTaskWaitingForDownload:
        return "Waiting For Download";
    case kSoundTaskDownloading:
        return "Downloading";
    case kSoundTaskDownloadFailed:
        return "Download Failed";
    case kSoundTaskDownloadDone:
        return "Download Done";
    case kSoundTaskQueued:
        return "Queued";
    case kSoundTaskErasing:
        return "Erasing...";
    case kSoundTaskTransferToInstrument:
        return "Transfer To Instrument";
    case kSoundTaskTransferComplete:
        return "Transfer Complete";
    case kSoundTaskTransferError:
        return "Transfer Error";
    case kSoundTaskAborted:
        return "Aborted";
    }
    // Reached by a number outside the enumeration, for example one cast from an integer; the
    // switch has no default.
    return "Unknown Status";
}

// Flags 0 and 4 both count as complete, and values above 4 become a transfer error.
SoundTaskStatus FileFlagToTaskStatus(uint32_t flag) {
    switch (flag) {
    case 0:
    case 4:
        return kSoundTaskTransferComplete;
    case 1:
        return kSoundTaskQueued;
    case 2:
        return kSoundTaskErasing;
    case 3:
        return kSoundTaskTransferToInstrument;
    default:
        return kSoundTaskTransferError;
    }
}

// A finished download is final in itself, although a transfer has statuses of its own; waiting,
// queued and running states are not.
bool IsFinalStatus(SoundTaskStatus status) {
    switch (status) {
    case kSoundTaskDownloadFailed:
    case kSoundTaskDownloadDone:
    case kSoundTaskTransferComplete:
    case kSoundTaskTransferError:
    case kSoundTaskAborted:
        return true;
    default:
        return false;
    }
}

} // namespace Quarn::SoundLibrary
