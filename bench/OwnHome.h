#pragma once

// A home folder of its own for a benchmark of the names file, so that the user's names
// file is neither read nor written; the toolkit is set up for as long as it lives.
#include "lib/filemanager/InstrumentList.h"

#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Bench {

struct SOwnHome {
    SOwnHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        wxSetEnv("HOME", folder.string());
    }
    ~SOwnHome() {
        Quarn::CInstrumentList::S_Destroy();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    SOwnHome(const SOwnHome&) = delete;
    SOwnHome& operator=(const SOwnHome&) = delete;

    std::filesystem::path folder;
    wxInitializer wx;
};

inline SOwnHome& OwnHome() {
    static SOwnHome home;
    return home;
}

// A new instrument list with no names file: the list writes its names file at its end, so the
// next one would start from it.
inline Quarn::CInstrumentList& FreshInstrumentList() {
    Quarn::CInstrumentList::S_Destroy();
    std::filesystem::remove(Quarn::GetFileName().ToStdString());
    return Quarn::CInstrumentList::S_Get();
}

} // namespace Bench
