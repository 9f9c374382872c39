#include "Src/Tab/Encode/SampleFiles.h"

#include "app/project/Instrument.h"

namespace SampleFiles {

uint32_t FileCrc(const Quarn::FileManager::CLocalFilePtr& file) {
    if (!file->DoesExist())
        return Project::kNoCrc;
    Quarn::FileManager::CLocalFile::EResult read{};
    const uint32_t crc = file->GetMetaData(&read).GetCRC();
    return read == Quarn::FileStream::EResult_Success ? crc : Project::kNoCrc;
}

SOwnFiles OwnFiles(uint32_t target, const std::vector<uint32_t>& others,
                   const std::function<bool(uint32_t)>& known) {
    std::vector<uint32_t> files{target};
    files.insert(files.end(), others.begin(), others.end());
    // Every set of the files there are, one per format (three at most): the one the record names,
    // with the file about to be written if one does and the most files otherwise.
    SOwnFiles best;
    size_t bestCount = 0;
    for (uint32_t set = 1; set < (1u << files.size()); ++set) {
        uint32_t combined = 0;
        size_t count = 0;
        bool present = true;
        for (size_t i = 0; i < files.size(); ++i)
            if (set & (1u << i)) {
                present = present && files[i] != Project::kNoCrc;
                combined ^= files[i];
                ++count;
            }
        const bool withTarget = (set & 1u) != 0;
        if (!present || !known(combined) || (best.target && !withTarget) ||
            (best.target == withTarget && count <= bestCount))
            continue;
        best = {withTarget, withTarget ? combined ^ target : combined};
        bestCount = count;
    }
    return best;
}

} // namespace SampleFiles
