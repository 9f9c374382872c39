/*
 * Maps the stored format setting to a codec and back, lets Preferred adapt it to the sample
 * library, and decides when overwriting needs a question. The functions keep no state.
 */
#include "Src/View/OutputChoice.h"

#include "lib/product/Partition.h"

namespace OutputChoice {

Project::EOutputCodec FormatFromSetting(int32_t setting) {
    switch (setting) {
    case 2:
        return kCodecVsmp4;
    case 1:
        return kCodecVsmp;
    // Setting 0 and unknown numbers both give vsmp3.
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
    // The order decides: with vsmp4 refused and vsmp3 accepted, vsmp3 is returned even if the
    // setting asks for vsmp.
    for (const auto& [extension, format] : kByPreference)
        if (sampLib->GetFileExtensionSupported(Quarn::FileSystem::CFileExtension(extension)) ==
            Quarn::Product::kSupportOk)
            return format;
    return fromSetting;
}

bool AskBeforeOverwrite(uint32_t crcProj, uint32_t fileCrc, bool recordCoversFile) {
    return crcProj != kNoCrc && fileCrc != crcProj && !recordCoversFile;
}

} // namespace OutputChoice
