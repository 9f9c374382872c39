#pragma once

// What the sound library tells its clients. The calls come from the library's job thread
// (only the first status and progress of a batch come from the thread that enqueues its
// download): a client hands anything meant for a window over to the main thread itself,
// and never waits for the main thread inside a call, since the main thread waits for a
// call in progress when it withdraws a client.

#include <wx/string.h>

namespace Quarn::SoundLibrary {

class ISoundLibraryListener {
public:
    enum DownloadResult {
        kDownloadOk = 0,
        kDownloadFailed = 1,
    };

    virtual ~ISoundLibraryListener() = default;
    // The catalogue was refreshed (or the refresh fell back to the cached copy).
    virtual void OnSoundLibraryUpdated() = 0;
    // A download job of this listener started (empty url, kDownloadOk) or ended.
    virtual void OnDownloadResult(const wxString& url, DownloadResult result) = 0;
};

class IStatusBarDispatcher {
public:
    virtual ~IStatusBarDispatcher() = default;
    // Field 0 carries progress and completion texts, field 1 errors; an empty text
    // clears the field.
    virtual void SetStatusText(const wxString& text, int field) = 0;
};

class ISoundLibraryProgress {
public:
    virtual ~ISoundLibraryProgress() = default;
    // The batch's overall progress from 0 to 100, and the part of a combined download
    // and transfer bar that belongs to downloading, from 0 to 1.
    virtual void OnDownloadProgress(double percent, double downloadShare) = 0;
};

enum PostDownloadHint {
    kPostDownloadHintNone = 0,
    // The file goes on to the instrument after the download; its size also counts for
    // the transfer part of the progress.
    kPostDownloadHintTransfer = 1,
};

// What a download job does with the file once it is down.
enum PostDownloadAction {
    // The file stays at its destination.
    kPostDownloadActionNone = 0,
    // The file is handed to the instrument file cache and deleted.
    kPostDownloadActionAddToCache = 1,
};

} // namespace Quarn::SoundLibrary
