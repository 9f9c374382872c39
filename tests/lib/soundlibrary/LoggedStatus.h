#pragma once

// The status the download log holds for a URL, or -1 when it holds no record of it.

#include "lib/soundlibrary/SoundLibrary.h"

namespace SoundLibraryTest {

inline Quarn::SoundLibrary::SoundTaskStatus LoggedStatus(Quarn::SoundLibrary::CSoundLibrary& library,
                                                         const wxString& url) {
    std::vector<Quarn::SoundLibrary::SoundTaskData> log;
    library.GetDownloadLog(log);
    for (const Quarn::SoundLibrary::SoundTaskData& record : log)
        if (record.url == url)
            return record.status;
    return static_cast<Quarn::SoundLibrary::SoundTaskStatus>(-1);
}

} // namespace SoundLibraryTest
