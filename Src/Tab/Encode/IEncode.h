#pragma once

#include "lib/filemanager/LocalFile.h"

#include <cstdint>

// Receives the start and the end of a generation (the view controller).
class IEncode {
public:
    enum EResult : int32_t { kEnded = 0, kFailed = 1 };

    virtual void OnEncodeStarted() = 0;
    // The generated file, or the empty file when nothing was generated.
    virtual void OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) = 0;
    virtual ~IEncode() = default;
};
