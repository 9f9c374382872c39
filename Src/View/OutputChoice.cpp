#include "Src/View/OutputChoice.h"

#include "lib/product/Partition.h"

namespace OutputChoice {

Project::EOutputCodec FormatFromSetting(int32_t setting) {
    switch (setting) {
    case 2:
        return kCodecVsmp4;
    case 1:
        return kCodecVsmp;
    default:
        return kCodecVsmp3;
    }
}

int32_t SettingFromFormat(Project::EOutputCodec format) {
    if (format == kCodecVsmp4)
        return 2;
    if (format == kCodecVsmp)
        return 1;
    return 0;
}

Project::EOutputCodec Preferred(int32_t setting, bool instrumentReady,
                                const Quarn::Product::SPartition* sampLib) {
    const Project::EOutputCodec fromSetting = FormatFromSetting(setting);
    if (!instrumentReady || !sampLib)
        return fromSetting;
    const std::pair<const char*, Project::EOutputCodec> kByPreference[] = {
        {"vsmp4", kCodecVsmp4}, {"vsmp3", kCodecVsmp3}, {"vsmp", kCodecVsmp}};
    for (const auto& [extension, format] : kByPreference)
        if (sampLib->GetFileExtensionSupported(Quarn::FileSystem::CFileExtension(extension)) ==
            Quarn::Product::kSupportOk)
            return format;
    return fromSetting;
}

bool AskBeforeOverwrite(uint32_t crcProj, uint32_t fileCrc, bool recordCoversFile) {
    return crcProj != kNoCrc && fileCrc != crcProj && !recordCoversFile;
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
                present = present && files[i] != kNoCrc;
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

} // namespace OutputChoice
